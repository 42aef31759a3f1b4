#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "random/subtractive_generator.h"
#include "swarm/particle.h"

namespace hybrid {

// Population indices, best first.
using Ranking = std::array<int, swarmSize>;

inline constexpr int keptCount = 51;                      // ranking positions 0..50 stay
inline constexpr int movedCount = swarmSize - keptCount;  // 49 particles move

// Ranking positions 51..99, the particles that move, in ranking order.
using MovedParticles = std::array<int, movedCount>;

namespace detail {

// What the ranking compares, copied out so the sort does not touch whole records.
struct RankKey {
  double violation;
  double fitness;
  int index;
};

using RankKeys = std::array<RankKey, swarmSize>;

// A function object rather than a function, so that the library sorts inline it.
inline constexpr auto ranksBefore = [](const RankKey& b, const RankKey& a) {
  return b.violation < a.violation || (b.violation == a.violation && b.fitness < a.fitness);
};

template <Problem P>
RankKeys keysOf(const Particles<P>& population) {
  RankKeys keys;
  for (int i = 0; i < swarmSize; ++i) {
    keys[i] = {population[i].violation, population[i].fitness, i};
  }
  return keys;
}

// False when a NaN fitness may make ranksBefore no strict weak order, which a
// library sort needs and only the exchange procedure does without. A sum is
// NaN whenever a term is (and rarely otherwise, which costs only speed).
inline bool fitnessesAreNumbers(const RankKeys& keys) {
  double sum = 0.0;
  for (const RankKey& key : keys) sum += key.fitness;
  return !std::isnan(sum);
}

// The pairwise exchange procedure whose tie order the moves depend on.
inline void exchangeSort(RankKeys& keys) {
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = i + 1; j < swarmSize; ++j) {
      if (ranksBefore(keys[j], keys[i])) std::swap(keys[i], keys[j]);
    }
  }
}

// Sorts positions keptCount - 1 .. 99 into place; false when two of them tie.
inline bool sortTailWithoutTies(RankKeys& keys) {
  const auto tail = keys.begin() + (keptCount - 1);
  std::nth_element(keys.begin(), tail, keys.end(), ranksBefore);
  std::sort(tail + 1, keys.end(), ranksBefore);
  return std::adjacent_find(tail, keys.end(), [](const RankKey& a, const RankKey& b) {
           return !ranksBefore(a, b);
         }) == keys.end();
}

}  // namespace detail

// Ascending by violation, then by fitness, with the ties in the order that the
// pairwise exchange sort leaves them; another sort would move other particles.
template <Problem P>
Ranking rankPopulation(const Particles<P>& population) {
  detail::RankKeys keys = detail::keysOf<P>(population);
  detail::exchangeSort(keys);
  Ranking ranking;
  for (int i = 0; i < swarmSize; ++i) ranking[i] = keys[i].index;
  return ranking;
}

// Equal to positions 51..99 of rankPopulation, found by a fast sort whenever no
// two keys from position 50 on tie (then every correct sort places them alike).
template <Problem P>
MovedParticles rankMovedParticles(const Particles<P>& population) {
  detail::RankKeys keys = detail::keysOf<P>(population);
  if (!detail::fitnessesAreNumbers(keys) || !detail::sortTailWithoutTies(keys)) {
    keys = detail::keysOf<P>(population);
    detail::exchangeSort(keys);
  }
  MovedParticles moved;
  for (int m = 0; m < movedCount; ++m) moved[m] = keys[keptCount + m].index;
  return moved;
}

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

// Moves every coordinate towards the particle's own best and the swarm's best,
// repairing it before the next coordinate draws its weights.
template <Problem P>
void moveTowardsBests(Particle<P>& particle, const Particle<P>& ownBest,
                      const Particle<P>& swarmBest, const Bounds<P>& lower, const Bounds<P>& upper,
                      SubtractiveGenerator& generator) {
  for (int d = 0; d < P::dimension; ++d) {
    const NormalPair weights = generator.normalPolarPair();
    const double ownWeight = std::fabs(weights.first);
    const double bestWeight = std::fabs(weights.second);
    const double step =
        (ownBest.x[d] - particle.x[d]) * ownWeight + (swarmBest.x[d] - particle.x[d]) * bestWeight;
    const double moved = particle.x[d] + step;  // stored once, after a repair draw that may refill
    particle.x[d] = repairPsoCoordinate(moved, lower[d], upper[d], generator);
  }
}

}  // namespace hybrid
