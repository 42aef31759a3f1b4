#pragma once

#include <array>

#include "random/subtractive_generator.h"
#include "swarm/swarm.h"

namespace g01 {

// Population indices, best first.
using Ranking = std::array<int, swarmSize>;

// Ascending by violation, then by fitness, with the ties in the order that the
// pairwise exchange sort leaves them; another sort would move other particles.
Ranking rankPopulation(const Particles& population);

inline constexpr int keptCount = 51;                      // ranking positions 0..50 stay
inline constexpr int movedCount = swarmSize - keptCount;  // 49 particles move

// Ranking positions 51..99, the particles that move, in ranking order: equal
// to those positions of rankPopulation, found by a fast sort whenever no two
// keys from position 50 on tie (then every correct sort places them alike).
using MovedParticles = std::array<int, movedCount>;
MovedParticles rankMovedParticles(const Particles& population);

// Brings a moved coordinate back into [lo, hi]: halving towards the crossed
// bound, then one fresh uniform draw if it is still outside. Halving leaves
// the value on that bound's side (lo <= hi), so only that bound is tested
// again; a value that lands exactly on it costs no draw. Inline: it runs for
// every coordinate that moves.
inline double repairPsoCoordinate(double v, double lo, double hi, SubtractiveGenerator& generator) {
  const auto redrawn = [&] { return lo + generator.uniform01() * (hi - lo); };
  if (v < lo) {
    v = lo + (v - lo) * 0.5;
    if (v < lo) v = redrawn();
  } else if (v > hi) {
    v = v + (hi - v) * 0.5;
    if (v > hi) v = redrawn();
  }
  return v;
}

}  // namespace g01
