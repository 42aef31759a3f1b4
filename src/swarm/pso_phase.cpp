#include "swarm/pso_phase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace g01 {
namespace {

// What the ranking compares, copied out so the sort does not touch whole records.
struct RankKey {
  double violation;
  double fitness;
  int index;
};

using RankKeys = std::array<RankKey, swarmSize>;

bool ranksBefore(const RankKey& b, const RankKey& a) {
  return b.violation < a.violation || (b.violation == a.violation && b.fitness < a.fitness);
}

RankKeys keysOf(const Particles& population) {
  RankKeys keys;
  for (int i = 0; i < swarmSize; ++i) {
    keys[i] = {population[i].violation, population[i].fitness, i};
  }
  return keys;
}

// The pairwise exchange procedure whose tie order the moves depend on.
void exchangeSort(RankKeys& keys) {
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = i + 1; j < swarmSize; ++j) {
      if (ranksBefore(keys[j], keys[i])) std::swap(keys[i], keys[j]);
    }
  }
}

// Sorts positions keptCount - 1 .. 99 into place; false when two of them tie.
bool sortTailWithoutTies(RankKeys& keys) {
  const auto tail = keys.begin() + (keptCount - 1);
  std::nth_element(keys.begin(), tail, keys.end(), ranksBefore);
  std::sort(tail + 1, keys.end(), ranksBefore);
  return std::adjacent_find(tail, keys.end(), [](const RankKey& a, const RankKey& b) {
           return !ranksBefore(a, b);
         }) == keys.end();
}

// Moves every coordinate towards the particle's own best and the swarm's best,
// repairing it before the next coordinate draws its weights.
void moveTowardsBests(Particle& particle, const Particle& ownBest, const Particle& swarmBest,
                      const Bounds& lower, const Bounds& upper, SubtractiveGenerator& generator) {
  for (int d = 0; d < variableCount; ++d) {
    const NormalPair weights = generator.normalPolarPair();
    const double ownWeight = std::fabs(weights.first);
    const double bestWeight = std::fabs(weights.second);
    const double step =
        (ownBest.x[d] - particle.x[d]) * ownWeight + (swarmBest.x[d] - particle.x[d]) * bestWeight;
    const double moved = particle.x[d] + step;  // stored once, after a repair draw that may refill
    particle.x[d] = repairPsoCoordinate(moved, lower[d], upper[d], generator);
  }
}

}  // namespace

Ranking rankPopulation(const Particles& population) {
  RankKeys keys = keysOf(population);
  exchangeSort(keys);
  Ranking ranking;
  for (int i = 0; i < swarmSize; ++i) ranking[i] = keys[i].index;
  return ranking;
}

MovedParticles rankMovedParticles(const Particles& population) {
  RankKeys keys = keysOf(population);
  if (!sortTailWithoutTies(keys)) {
    keys = keysOf(population);
    exchangeSort(keys);
  }
  MovedParticles moved;
  for (int m = 0; m < movedCount; ++m) moved[m] = keys[keptCount + m].index;
  return moved;
}

void Swarm::psoPhase() {
  const MovedParticles moved = rankMovedParticles(population_);
  const int bestIndex = bestOfPbest();
  // Held by reference: if that entry improves during the phase, later moves follow it.
  const Particle& swarmBest = pbest_[bestIndex];
  for (int m = movedCount - 1; m >= 0; --m) {  // the worst-ranked first
    const int p = moved[m];
    Particle& particle = population_[p];
    moveTowardsBests(particle, pbest_[p], swarmBest, lowerBound_, upperBound_, generator_);
    evaluate(particle);
    if (beatsByFeasibilityRule(particle, pbest_[p])) pbest_[p] = particle;
  }
}

}  // namespace g01
