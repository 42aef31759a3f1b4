// One whole run with seed 0.22 on a fresh generator, for instruction counting:
// `performOneRun` is the function that callgrind is told to count.
#include <cstdio>

#include "problems/cec2006/g01.h"
#include "random/subtractive_generator.h"
#include "swarm/swarm.h"

namespace hybrid {

[[gnu::noinline]] int performOneRun(Swarm<cec2006::G01>& swarm) {
  swarm.initializeSwarm();
  for (int g = 0; g < experimentGenerations; ++g) swarm.performGeneration();
  return swarm.bestOfPbest();
}

}  // namespace hybrid

int main() {
  hybrid::SubtractiveGenerator generator;
  hybrid::Swarm<hybrid::cec2006::G01> swarm(generator);
  swarm.setBounds(hybrid::cec2006::G01::lowerBound, hybrid::cec2006::G01::upperBound);
  generator.seedGenerator(0.22);
  const int best = hybrid::performOneRun(swarm);
  std::printf("best fitness %.17g, violation %.17g\n", swarm.pbest()[best].fitness,
              swarm.pbest()[best].violation);
  return 0;
}
