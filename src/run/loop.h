#pragma once

#include <cstdint>

namespace hybrid {

// The one loop of a run: the initialisation, then generations until stopAfter(generation),
// asked after the initialisation (generation 0) and after every generation, says so. Returns
// the generations performed.
template <typename SwarmType, typename StopAfter>
std::int64_t runGenerations(SwarmType& swarm, StopAfter stopAfter) {
  swarm.initializeSwarm();
  std::int64_t generation = 0;
  while (!stopAfter(generation)) {
    swarm.performGeneration();
    ++generation;
  }
  return generation;
}

}  // namespace hybrid
