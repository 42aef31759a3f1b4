#include "swarm/de_phase.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "random/double_pair.h"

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

// Both reflections, each as a selection between two values computed in full:
// 2 lo - v exceeds v exactly when v < lo, and 2 hi - v is below v exactly when
// v > hi. Written once for a double and for a pair of lanes.
template <typename Value>
Value reflectAtBounds(Value v, Value twiceLo, Value twiceHi) {
  const Value fromLower = twiceLo - v;
  v = v < fromLower ? fromLower : v;
  const Value fromUpper = twiceHi - v;
  return fromUpper < v ? fromUpper : v;
}

// What both reflections leave outside is replaced by a fresh uniform value.
double redrawIfOutside(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

// The variables of one trial taken two at a time; the last pair overlaps the
// one before it, so variable 11 is computed twice, identically.
constexpr std::array<int, 7> pairStarts = {0, 2, 4, 6, 8, 10, variableCount - 2};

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

// Mutant values of variables j and j + 1 under the strategy, before the bound repair.
template <Strategy strategy>
DoublePair mutantPair(const MutantSources& s, double f, int j) {
  const auto d = [&](int n) { return loadPair(s.donor[n] + j); };
  if constexpr (strategy == Strategy::rand1) {
    const DoublePair t = d(1) - d(2);
    return f * t + d(0);
  } else if constexpr (strategy == Strategy::currentToBest1) {
    const DoublePair xi = loadPair(s.current + j);
    return (f * (loadPair(s.best + j) - xi) + xi) + f * (d(0) - d(1));
  } else {
    return (f * (d(1) - d(2)) + d(0)) + f * (d(3) - d(4));
  }
}

// The reflected mutant of every variable, written into the trial; true when
// some of them may still be outside its bounds and so need a redraw. None of
// this draws.
template <Strategy strategy>
bool reflectedMutants(const MutantSources& sources, double scaleFactor,
                      const ReflectionBounds& bounds,
                      std::array<double, variableCount>& reflected) {
  // The first reflection leaves v >= lo and the second v <= hi (both rounded
  // monotonically towards the bound), so only the second can leave v outside,
  // below lo, and then v is below the highest lower bound too. With equal
  // lower bounds, as in g01, the test is exact; else it may send a trial
  // without a redraw down the path that tests every variable.
  DoublePair lowest = {std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::infinity()};
  for (const int j : pairStarts) {
    const DoublePair v =
        reflectAtBounds(mutantPair<strategy>(sources, scaleFactor, j),
                        loadPair(&bounds.twiceLower[j]), loadPair(&bounds.twiceUpper[j]));
    lowest = lowest < v ? lowest : v;
    storePair(&reflected[j], v);
  }
  return lowest[0] < bounds.highestLower || lowest[1] < bounds.highestLower;
}

// One loop per strategy, so the inner loop carries no strategy test. The
// mutants and their reflections draw nothing, so they are computed up front
// for all variables; the draws then follow in their order.
template <Strategy strategy>
void crossOver(const TrialInputs& inputs, SubtractiveGenerator& generator, Particle& trial) {
  const MutantSources sources = sourcesOf(inputs);
  const double crossoverRate = inputs.crossoverRate;
  const bool mayRedraw =
      reflectedMutants<strategy>(sources, inputs.scaleFactor, inputs.bounds, trial.x);

  if (!mayRedraw) {
    // No redraw can occur, so the forced index and the 13 crossover draws come
    // in a row, and as most variables take the mutant, only the inherited ones
    // are rewritten.
    std::array<double, 1 + variableCount> scratch;
    const std::span<const double> draws = generator.viewUniform01(scratch);
    const int forcedIndex = scaleUniformToInt(draws[0], 0, variableCount - 1);
    const std::span<const double> u = draws.subspan(1);
    for (int j = 0; j < variableCount; ++j) {
      if (u[j] >= crossoverRate && j != forcedIndex) trial.x[j] = sources.current[j];
    }
    return;
  }
  const int forcedIndex = generator.uniformInt(0, variableCount - 1);
  for (int j = 0; j < variableCount; ++j) {
    const double u = generator.uniform01();
    trial.x[j] = (u >= crossoverRate && j != forcedIndex)
                     ? sources.current[j]
                     : redrawIfOutside(trial.x[j], inputs.bounds.lower[j], inputs.bounds.upper[j],
                                       generator);
  }
}

}  // namespace

void sortDonorsByViolation(Donors& donors, const Particles& pbest) {
  // The violations travel with their donors, so the loop reads no records.
  std::array<double, donorCount> violation;
  for (int n = 0; n < donorCount; ++n) violation[n] = pbest[donors[n]].violation;
  for (int a = 0; a < donorCount; ++a) {
    for (int b = a + 1; b < donorCount; ++b) {
      if (violation[b] < violation[a]) {
        std::swap(violation[a], violation[b]);
        std::swap(donors[a], donors[b]);
      }
    }
  }
}

ReflectionBounds reflectionBoundsOf(const Bounds& lower, const Bounds& upper) {
  ReflectionBounds bounds{.lower = lower,
                          .upper = upper,
                          .twiceLower = {},
                          .twiceUpper = {},
                          .highestLower = *std::max_element(lower.begin(), lower.end())};
  for (int j = 0; j < variableCount; ++j) {
    bounds.twiceLower[j] = 2.0 * lower[j];
    bounds.twiceUpper[j] = 2.0 * upper[j];
  }
  return bounds;
}

double reflectIntoBounds(double v, double lo, double hi, SubtractiveGenerator& generator) {
  return redrawIfOutside(reflectAtBounds(v, 2.0 * lo, 2.0 * hi), lo, hi, generator);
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

bool replacesEntry(Particle& trial, const Particle& entry) {
  if (!(trial.fitness < entry.fitness)) return false;
  trial.violation = trial.constraintViolation();
  return trial.violation <= entry.violation;
}

void replaceByPassingTrials(Particle& entry, Trials& trials) {
  for (Particle& trial : trials) {
    if (replacesEntry(trial, entry)) entry = trial;
  }
}

void Swarm::dePhase() {
  const int bestIndex = bestOfPbest();
  const double scaleFactor = generator_.uniformReal(minScaleFactor, maxScaleFactor);
  const double crossoverRate = generator_.uniformReal(minCrossoverRate, maxCrossoverRate);
  const ReflectionBounds bounds = reflectionBoundsOf(lowerBound_, upperBound_);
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
                             .bounds = bounds};
    for (int k = 0; k < trialCount; ++k) {
      buildTrial(static_cast<Strategy>(k), inputs, generator_, trials[k]);
    }
    // Offered only once all three are built: each crosses over with the entry as it was.
    for (Particle& trial : trials) evaluateTrialFitness(trial);
    replaceByPassingTrials(pbest_[i], trials);
  }
}

}  // namespace g01
