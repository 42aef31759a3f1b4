#include "swarm/de_phase.h"

#include <utility>

namespace g01 {
namespace {

constexpr double minScaleFactor = 0.9;
constexpr double maxScaleFactor = 1.0;
constexpr double minCrossoverRate = 0.95;
constexpr double maxCrossoverRate = 1.0;

Donors drawDonors(SubtractiveGenerator& generator) {
  Donors donors;
  for (int& donor : donors) donor = generator.uniformInt(0, swarmSize - 1);
  return donors;
}

// Mutant value of variable j under the strategy, before the bound repair.
double mutantValue(Strategy strategy, const TrialInputs& inputs, int j) {
  const auto donor = [&](int n) { return inputs.pbest[inputs.donors[n]].x[j]; };
  const double f = inputs.scaleFactor;
  if (strategy == Strategy::rand1) {
    const double t = donor(1) - donor(2);
    return f * t + donor(0);
  }
  if (strategy == Strategy::currentToBest1) {
    const double xi = inputs.pbest[inputs.current].x[j];
    const double xb = inputs.pbest[inputs.best].x[j];
    return (f * (xb - xi) + xi) + f * (donor(0) - donor(1));
  }
  return (f * (donor(1) - donor(2)) + donor(0)) + f * (donor(3) - donor(4));
}

}  // namespace

void sortDonorsByViolation(Donors& donors, const Particles& pbest) {
  for (int a = 0; a < donorCount; ++a) {
    for (int b = a + 1; b < donorCount; ++b) {
      if (pbest[donors[b]].violation < pbest[donors[a]].violation) std::swap(donors[a], donors[b]);
    }
  }
}

double reflectIntoBounds(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo) v = 2.0 * lo - v;
  if (v > hi) v = 2.0 * hi - v;
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

void buildTrial(Strategy strategy, const TrialInputs& inputs, SubtractiveGenerator& generator,
                Particle& trial) {
  const Particle& current = inputs.pbest[inputs.current];
  const int forcedIndex = generator.uniformInt(0, variableCount - 1);
  for (int j = 0; j < variableCount; ++j) {
    const double u = generator.uniform01();
    if (u >= inputs.crossoverRate && j != forcedIndex) {
      trial.x[j] = current.x[j];
    } else {
      trial.x[j] = reflectIntoBounds(mutantValue(strategy, inputs, j), inputs.lower[j],
                                     inputs.upper[j], generator);
    }
  }
}

bool replacesEntry(const Particle& trial, const Particle& entry) {
  return trial.fitness < entry.fitness && trial.violation <= entry.violation;
}

void replaceByPassingTrials(Particle& entry, const Trials& trials) {
  for (const Particle& trial : trials) {
    if (replacesEntry(trial, entry)) entry = trial;
  }
}

void Swarm::dePhase() {
  const int bestIndex = bestOfPbest();
  const double scaleFactor = generator_.uniformReal(minScaleFactor, maxScaleFactor);
  const double crossoverRate = generator_.uniformReal(minCrossoverRate, maxCrossoverRate);
  Trials trials;
  for (int i = 0; i < swarmSize; ++i) {
    Donors donors = drawDonors(generator_);
    sortDonorsByViolation(donors, pbest_);
    const TrialInputs inputs{.pbest = pbest_,
                             .current = i,
                             .best = bestIndex,
                             .donors = donors,
                             .scaleFactor = scaleFactor,
                             .crossoverRate = crossoverRate,
                             .lower = lowerBound_,
                             .upper = upperBound_};
    for (int k = 0; k < trialCount; ++k) {
      buildTrial(static_cast<Strategy>(k), inputs, generator_, trials[k]);
    }
    // Offered only once all three are built: each crosses over with the entry as it was.
    for (Particle& trial : trials) evaluate(trial);
    replaceByPassingTrials(pbest_[i], trials);
  }
}

}  // namespace g01
