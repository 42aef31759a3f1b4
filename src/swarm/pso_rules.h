#pragma once

// The PSO phase as its rules read: one particle, one coordinate and one draw at a time.
// swarm/pso_kernels.h computes the same bits from the same draws, faster; the tests run the two
// side by side (tests/generic_swarm_test.cpp, tests/pso_phase_test.cpp).

#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "random/subtractive_generator.h"
#include "swarm/constants.h"
#include "swarm/particle.h"

namespace hybrid {

// Population indices, best first.
using Ranking = std::array<int, swarmSize>;

// Ascending by violation, then by fitness, by the pairwise exchange procedure: the order it
// leaves among ties is the one the moves depend on.
template <Problem P>
Ranking rankPopulation(const Particles<P>& population) {
  Ranking ranking;
  std::iota(ranking.begin(), ranking.end(), 0);
  const auto ranksBefore = [&](int b, int a) {
    const Particle<P>& pb = population[b];
    const Particle<P>& pa = population[a];
    return pb.violation < pa.violation || (pb.violation == pa.violation && pb.fitness < pa.fitness);
  };
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = i + 1; j < swarmSize; ++j) {
      if (ranksBefore(ranking[j], ranking[i])) std::swap(ranking[i], ranking[j]);
    }
  }
  return ranking;
}

namespace rules {

// The bound rule: halved back towards a crossed bound, then replaced by a uniform draw in the
// bounds if still outside.
inline double repairedCoordinate(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo) v = lo + (v - lo) * 0.5;
  if (v > hi) v = v + (hi - v) * 0.5;
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

// Coordinate by coordinate: two normal deviates, the own best's weight first, their absolute
// values weighting the pulls towards the own best and the swarm's best; the moved coordinate
// is repaired before the next one draws.
template <Problem P>
void moveParticle(Particle<P>& particle, const Particle<P>& ownBest, const Particle<P>& swarmBest,
                  const Bounds<P>& lower, const Bounds<P>& upper, SubtractiveGenerator& generator) {
  for (int d = 0; d < dimensionOf(particle.x); ++d) {
    const double ownWeight = std::fabs(generator.normalPolar());
    const double bestWeight = std::fabs(generator.normalPolar());
    const double x = particle.x[d];
    const double step = (ownBest.x[d] - x) * ownWeight + (swarmBest.x[d] - x) * bestWeight;
    particle.x[d] = repairedCoordinate(x + step, lower[d], upper[d], generator);
  }
}

// The whole phase: the population ranked, then the particles at ranking positions 99 down to
// 51 moved, worst first, towards their own pbest entry and the entry best at the start (read
// as it stands, so an improvement of it shows in later moves); each is evaluate(particle)-d
// and replaces its pbest entry if it beats it by the feasibility rule.
template <Problem P, typename Evaluate>
void psoPhase(Particles<P>& population, Particles<P>& pbest, const Bounds<P>& lower,
              const Bounds<P>& upper, SubtractiveGenerator& generator, Evaluate evaluate) {
  const Ranking ranking = rankPopulation(population);
  const Particle<P>& swarmBest = pbest[bestByFeasibilityRule(pbest)];
  for (int r = swarmSize - 1; r >= keptCount; --r) {
    const int p = ranking[r];
    moveParticle(population[p], pbest[p], swarmBest, lower, upper, generator);
    evaluate(population[p]);
    if (beatsByFeasibilityRule(population[p], pbest[p])) pbest[p] = population[p];
  }
}

}  // namespace rules
}  // namespace hybrid
