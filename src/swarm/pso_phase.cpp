#include "swarm/pso_phase.h"

#include <cmath>
#include <utility>

namespace g01 {
namespace {

constexpr int firstMovedPosition = swarmSize - 1;
constexpr int lastKeptPosition = 50;  // positions 0..50 keep their particles

// What the ranking compares, copied out so the sort does not touch whole records.
struct RankKey {
  double violation;
  double fitness;
  int index;
};

bool ranksBefore(const RankKey& b, const RankKey& a) {
  return b.violation < a.violation || (b.violation == a.violation && b.fitness < a.fitness);
}

// Moves every coordinate towards the particle's own best and the swarm's best,
// repairing it before the next coordinate draws its weights.
void moveTowardsBests(Particle& particle, const Particle& ownBest, const Particle& swarmBest,
                      const Bounds& lower, const Bounds& upper, SubtractiveGenerator& generator) {
  for (int d = 0; d < variableCount; ++d) {
    const double ownWeight = std::fabs(generator.normalPolar());
    const double bestWeight = std::fabs(generator.normalPolar());
    const double step =
        (ownBest.x[d] - particle.x[d]) * ownWeight + (swarmBest.x[d] - particle.x[d]) * bestWeight;
    particle.x[d] = particle.x[d] + step;
    particle.x[d] = repairPsoCoordinate(particle.x[d], lower[d], upper[d], generator);
  }
}

}  // namespace

Ranking rankPopulation(const Particles& population) {
  std::array<RankKey, swarmSize> keys;
  for (int i = 0; i < swarmSize; ++i) {
    keys[i] = {population[i].violation, population[i].fitness, i};
  }
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = i + 1; j < swarmSize; ++j) {
      if (ranksBefore(keys[j], keys[i])) std::swap(keys[i], keys[j]);
    }
  }
  Ranking ranking;
  for (int i = 0; i < swarmSize; ++i) ranking[i] = keys[i].index;
  return ranking;
}

double repairPsoCoordinate(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo) v = lo + (v - lo) * 0.5;
  if (v > hi) v = v + (hi - v) * 0.5;
  // Halving can land exactly on the bound, and then no draw is made.
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

void Swarm::psoPhase() {
  const Ranking ranking = rankPopulation(population_);
  const int bestIndex = bestOfPbest();
  // Held by reference: if that entry improves during the phase, later moves follow it.
  const Particle& swarmBest = pbest_[bestIndex];
  for (int k = firstMovedPosition; k > lastKeptPosition; --k) {
    const int p = ranking[k];
    Particle& particle = population_[p];
    moveTowardsBests(particle, pbest_[p], swarmBest, lowerBound_, upperBound_, generator_);
    evaluate(particle);
    if (beatsByFeasibilityRule(particle, pbest_[p])) pbest_[p] = particle;
  }
}

}  // namespace g01
