#pragma once

// The DE phase as its rules read: one entry, one trial, one variable and one draw at a time.
// swarm/de_kernels.h computes the same bits from the same draws, faster; the tests run the two
// side by side (tests/generic_swarm_test.cpp, tests/de_phase_test.cpp).

#include <array>
#include <utility>

#include "random/subtractive_generator.h"
#include "swarm/constants.h"
#include "swarm/particle.h"

namespace hybrid {

// Trial k of an entry is built with strategy k.
enum class Strategy { rand1, currentToBest1, rand2 };

using Donors = std::array<int, donorCount>;  // indices into pbest

namespace rules {

// Five pbest indices, each uniform in 0..99; the same index may come more than once.
inline Donors drawDonors(SubtractiveGenerator& generator) {
  Donors donors;
  for (int& donor : donors) donor = generator.uniformInt(0, swarmSize - 1);
  return donors;
}

// The pairwise exchange sort by ascending violation; where donors of equal violation end
// depends on this exact loop.
template <Problem P>
void sortDonors(Donors& donors, const Particles<P>& pbest) {
  for (int a = 0; a < donorCount; ++a) {
    for (int b = a + 1; b < donorCount; ++b) {
      if (pbest[donors[b]].violation < pbest[donors[a]].violation) {
        std::swap(donors[a], donors[b]);
      }
    }
  }
}

// What the trials of one entry are built from, besides the generator.
template <Problem P>
struct TrialInputs {
  const Particles<P>& pbest;  // as it stands: replacements made earlier in the phase show
  int current;                // the entry the trials compete with
  int best;                   // the best entry at the start of the phase
  Donors donors;              // sorted by sortDonors
  double scaleFactor;         // F
  double crossoverRate;       // CR
  const Bounds<P>& lower;
  const Bounds<P>& upper;
};

// Variable j of the strategy's mutant, x_n being donor n's variable (n = 0..4 in sorted order).
template <Problem P>
double mutantValue(Strategy strategy, const TrialInputs<P>& in, int j) {
  const auto x = [&](int n) { return in.pbest[in.donors[n]].x[j]; };
  const double f = in.scaleFactor;
  const double xi = in.pbest[in.current].x[j];
  const double xBest = in.pbest[in.best].x[j];
  switch (strategy) {
    case Strategy::rand1:
      return f * (x(1) - x(2)) + x(0);
    case Strategy::currentToBest1:
      return (f * (xBest - xi) + xi) + f * (x(0) - x(1));
    case Strategy::rand2:
      return (f * (x(1) - x(2)) + x(0)) + f * (x(3) - x(4));
  }
  return xi;  // not reached: every strategy returns above
}

// The bound rule: reflected at the lower bound, then at the upper one; a value that both
// reflections leave outside is replaced by a uniform draw in the bounds.
inline double boundedValue(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo) v = 2.0 * lo - v;
  if (v > hi) v = 2.0 * hi - v;
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

// Binomial crossover of the current entry with the strategy's mutant: the forced index (no draw
// with one variable), then per variable one uniform u; the variable is the entry's where u
// reaches CR and it is not the forced one, else the mutant's, bounded (which may draw once).
// trial.x has the problem's dimension already.
template <Problem P>
void buildTrial(Strategy strategy, const TrialInputs<P>& in, SubtractiveGenerator& generator,
                Particle<P>& trial) {
  const int dimension = dimensionOf(trial.x);
  const int forcedIndex = generator.uniformInt(0, dimension - 1);
  for (int j = 0; j < dimension; ++j) {
    const double u = generator.uniform01();
    if (u >= in.crossoverRate && j != forcedIndex) {
      trial.x[j] = in.pbest[in.current].x[j];
    } else {
      trial.x[j] = boundedValue(mutantValue(strategy, in, j), in.lower[j], in.upper[j], generator);
    }
  }
}

// The replacement: strictly lower fitness and no greater violation.
template <Problem P>
bool replaces(const Particle<P>& trial, const Particle<P>& entry) {
  return trial.fitness < entry.fitness && trial.violation <= entry.violation;
}

// The whole phase on pbest: F and CR drawn once; then for each entry in index order its donors,
// its three trials (built before any is evaluated or offered), evaluate(trial) on each, and the
// trials offered in order, each against the entry as it stands by then.
template <Problem P, typename Evaluate>
void dePhase(Particles<P>& pbest, const Bounds<P>& lower, const Bounds<P>& upper,
             SubtractiveGenerator& generator, Evaluate evaluate) {
  const int best = bestByFeasibilityRule(pbest);
  const double scaleFactor = generator.uniformReal(minScaleFactor, maxScaleFactor);
  const double crossoverRate = generator.uniformReal(minCrossoverRate, maxCrossoverRate);
  for (int i = 0; i < swarmSize; ++i) {
    Donors donors = drawDonors(generator);
    sortDonors(donors, pbest);
    const TrialInputs<P> inputs{pbest, i, best, donors, scaleFactor, crossoverRate, lower, upper};
    // Copies of the entry only for their size: every variable is rewritten.
    std::array<Particle<P>, trialCount> trials = {pbest[i], pbest[i], pbest[i]};
    for (int k = 0; k < trialCount; ++k) {
      buildTrial(static_cast<Strategy>(k), inputs, generator, trials[k]);
    }
    for (Particle<P>& trial : trials) evaluate(trial);
    for (const Particle<P>& trial : trials) {
      if (replaces(trial, pbest[i])) pbest[i] = trial;
    }
  }
}

}  // namespace rules
}  // namespace hybrid
