#pragma once

// The PSO phase's fast kernels, which compute the bits of the rules in swarm/pso_rules.h from the
// same draws: the ranking's movers by a library sort where no tie can tell it from the exchange
// procedure, each coordinate's two weights as one polar pair, and for a compiled problem of up
// to 16 variables the coordinates' moves expanded one after the other.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

#include "random/subtractive_generator.h"
#include "swarm/constants.h"
#include "swarm/particle.h"
#include "swarm/pso_rules.h"

namespace hybrid {

// 0, 1, .., 99: a start for rankMovedParticles when there is no previous ranking.
inline Ranking identityRanking() {
  Ranking ranking;
  std::iota(ranking.begin(), ranking.end(), 0);
  return ranking;
}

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

// The pairwise exchange procedure whose tie order the moves depend on.
inline void exchangeSort(RankKeys& keys) {
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = i + 1; j < swarmSize; ++j) {
      if (ranksBefore(keys[j], keys[i])) std::swap(keys[i], keys[j]);
    }
  }
}

// Sorts keys given in the order of a previous ranking: when the first
// keptCount are still in order, as a PSO phase leaves them by moving only the
// others, it sorts the moved ones alone and merges the two runs (mostly, all
// moved ones rank behind the kept ones and there is nothing to merge). False
// when two keys from position keptCount - 1 on tie.
inline bool sortFromPreviousOrderWithoutTies(RankKeys& keys) {
  const auto moved = keys.begin() + keptCount;
  if (std::is_sorted(keys.begin(), moved, ranksBefore)) {
    std::sort(moved, keys.end(), ranksBefore);
    if (!ranksBefore(keys[keptCount - 1], keys[keptCount])) {
      RankKeys merged;
      std::merge(keys.begin(), moved, moved, keys.end(), merged.begin(), ranksBefore);
      keys = merged;
    }
  } else {
    std::sort(keys.begin(), keys.end(), ranksBefore);
  }
  return std::adjacent_find(
             keys.begin() + (keptCount - 1), keys.end(),
             [](const RankKey& a, const RankKey& b) { return !ranksBefore(a, b); }) == keys.end();
}

}  // namespace detail

// Equal to positions 51..99 of rankPopulation. It starts from order, the
// ranking that the previous call left, and replaces it by this one's. Without
// a NaN key, ranksBefore is a strict weak order and the exchange procedure
// leaves the keys sorted, as a library sort does, but for the order among
// ties; so where no two keys from position 50 on tie, both put the same
// particle at each of positions 51..99. A NaN or a tie falls back on the
// exchange procedure. Any order of the indices will do as a start: it is
// checked, not trusted, and one that no longer fits the population (after
// initializeSwarm, or records written in between) costs only a full sort.
template <Problem P>
MovedParticles rankMovedParticles(const Particles<P>& population, Ranking& order) {
  detail::RankKeys keys;
  // NaN when a key is (and rarely otherwise, which costs only speed): a NaN key
  // may make ranksBefore no strict weak order, which a library sort needs and
  // only the exchange procedure does without.
  double sumOfKeys = 0.0;
  for (int r = 0; r < swarmSize; ++r) {
    const Particle<P>& particle = population[order[r]];
    keys[r] = {particle.violation, particle.fitness, order[r]};
    sumOfKeys += particle.fitness + particle.violation;
  }
  if (std::isnan(sumOfKeys) || !detail::sortFromPreviousOrderWithoutTies(keys)) {
    keys = detail::keysOf<P>(population);
    detail::exchangeSort(keys);
  }
  for (int r = 0; r < swarmSize; ++r) order[r] = keys[r].index;
  MovedParticles moved;
  for (int m = 0; m < movedCount; ++m) moved[m] = order[keptCount + m];
  return moved;
}

// The same without a previous ranking.
template <Problem P>
MovedParticles rankMovedParticles(const Particles<P>& population) {
  Ranking order = identityRanking();
  return rankMovedParticles(population, order);
}

// rules::repairedCoordinate. Halving leaves the value on the crossed bound's
// side (lo <= hi), so only that bound is tested again; a value that lands
// exactly on it costs no draw. Inline: it runs for every coordinate that moves.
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

namespace detail {

inline constexpr std::size_t expandedMoveDimension = 16;

// The moves of moveTowardsBests, with drawWeights() giving each coordinate's
// two normal deviates: rules::moveParticle's bits, expanded or in a loop.
template <Problem P, typename DrawWeights>
void moveCoordinates(Particle<P>& particle, const Particle<P>& ownBest,
                     const Particle<P>& swarmBest, const Bounds<P>& lower, const Bounds<P>& upper,
                     SubtractiveGenerator& generator, DrawWeights drawWeights) {
  const auto move = [&](int d) {
    const NormalPair weights = drawWeights();
    const double ownWeight = std::fabs(weights.first);
    const double bestWeight = std::fabs(weights.second);
    const double step =
        (ownBest.x[d] - particle.x[d]) * ownWeight + (swarmBest.x[d] - particle.x[d]) * bestWeight;
    const double moved = particle.x[d] + step;  // stored once, after a repair draw that may refill
    particle.x[d] = repairPsoCoordinate(moved, lower[d], upper[d], generator);
  };
  // Expanded for a small compiled dimension: each coordinate's repair then has
  // branches of its own, which predict far better than one shared by all the
  // coordinates, and no loop exit mispredicts once a particle.
  constexpr std::size_t extent = extentOf<P>();
  if constexpr (extent <= expandedMoveDimension) {
    [&]<std::size_t... d>(std::index_sequence<d...>) {
      (move(static_cast<int>(d)), ...);
    }
    (std::make_index_sequence<extent>{});
  } else {
    for (int d = 0; d < dimensionOf(particle.x); ++d) move(d);
  }
}

}  // namespace detail

// rules::moveParticle: every coordinate towards the particle's own best and the
// swarm's best, repaired before the next coordinate draws its weights. Without a normal
// deviate pending at the start none is pending at any coordinate (a pair
// leaves none, a repair draws a uniform), so the weights are fresh polar pairs
// with no test of the cache.
template <Problem P>
void moveTowardsBests(Particle<P>& particle, const Particle<P>& ownBest,
                      const Particle<P>& swarmBest, const Bounds<P>& lower, const Bounds<P>& upper,
                      SubtractiveGenerator& generator) {
  if (generator.hasCachedNormal()) [[unlikely]] {
    detail::moveCoordinates(particle, ownBest, swarmBest, lower, upper, generator,
                            [&] { return generator.normalPolarPair(); });
  } else {
    detail::moveCoordinates(particle, ownBest, swarmBest, lower, upper, generator,
                            [&] { return generator.freshNormalPolarPair(); });
  }
}

}  // namespace hybrid
