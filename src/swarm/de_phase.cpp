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

// The variables that one entry's mutants read, looked up once per trial.
struct MutantSources {
  std::array<const double*, donorCount> donor;
  const double* current;
  const double* best;
};

MutantSources sourcesOf(const TrialInputs& inputs) {
  MutantSources sources{};
  for (int n = 0; n < donorCount; ++n) sources.donor[n] = inputs.pbest[inputs.donors[n]].x.data();
  sources.current = inputs.pbest[inputs.current].x.data();
  sources.best = inputs.pbest[inputs.best].x.data();
  return sources;
}

// Mutant value of variable j under the strategy, before the bound repair.
template <Strategy strategy>
double mutantValue(const MutantSources& s, double f, int j) {
  const auto& d = s.donor;
  if constexpr (strategy == Strategy::rand1) {
    const double t = d[1][j] - d[2][j];
    return f * t + d[0][j];
  } else if constexpr (strategy == Strategy::currentToBest1) {
    const double xi = s.current[j];
    return (f * (s.best[j] - xi) + xi) + f * (d[0][j] - d[1][j]);
  } else {
    return (f * (d[1][j] - d[2][j]) + d[0][j]) + f * (d[3][j] - d[4][j]);
  }
}

// One loop per strategy, so the inner loop carries no strategy test. The
// mutant values draw nothing, so they are computed up front, in a loop the
// compiler can vectorise; the draws then follow in their order.
template <Strategy strategy>
void crossOver(const TrialInputs& inputs, SubtractiveGenerator& generator, Particle& trial) {
  const MutantSources sources = sourcesOf(inputs);
  const double scaleFactor = inputs.scaleFactor;
  const double crossoverRate = inputs.crossoverRate;
  const double* const lower = inputs.lower.data();
  const double* const upper = inputs.upper.data();
  std::array<double, variableCount> mutant;
  for (int j = 0; j < variableCount; ++j)
    mutant[j] = mutantValue<strategy>(sources, scaleFactor, j);

  const int forcedIndex = generator.uniformInt(0, variableCount - 1);
  for (int j = 0; j < variableCount; ++j) {
    const double u = generator.uniform01();
    trial.x[j] = (u >= crossoverRate && j != forcedIndex)
                     ? sources.current[j]
                     : reflectIntoBounds(mutant[j], lower[j], upper[j], generator);
  }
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
  switch (strategy) {
    case Strategy::rand1:
      return crossOver<Strategy::rand1>(inputs, generator, trial);
    case Strategy::currentToBest1:
      return crossOver<Strategy::currentToBest1>(inputs, generator, trial);
    case Strategy::rand2:
      return crossOver<Strategy::rand2>(inputs, generator, trial);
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
