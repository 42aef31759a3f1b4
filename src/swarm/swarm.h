#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "problems/checks.h"
#include "random/subtractive_generator.h"
#include "swarm/de_kernels.h"
#include "swarm/particle.h"
#include "swarm/pso_kernels.h"

namespace hybrid {

// The default observer: the swarm tells it nothing, at no cost.
struct NoObserver {};

// What a swarm may be given to watch its evaluations: it is told of every
// evaluated point in evaluation order (the initial particles, each PSO move,
// each DE trial), with fitness and violation set. Watching changes no draw.
template <typename Observer, typename P>
concept EvaluationObserver = std::same_as<Observer, NoObserver> ||
    requires(Observer& observer, const Particle<P>& evaluated) {
  observer.evaluated(evaluated);
};

// An observer that a point's fitness alone can show not to need its violation: where
// violationMatters(fitness) is false, it is shown a DE trial by evaluatedWithoutViolation,
// with its fitness set and its violation not. A trial's violation is then computed only
// where it matters to the observer or to the trial's replacement test.
template <typename Observer, typename P>
concept FitnessFirstObserver = requires(Observer& observer, const Observer& watching,
                                        double fitness, const Particle<P>& evaluated) {
  { watching.violationMatters(fitness) } -> std::same_as<bool>;
  observer.evaluatedWithoutViolation(evaluated);
};

// The hybrid PSO/DE optimizer's state and its operations on problem P. Zero on
// construction, like the program's start state, but for the bounds, which are
// the problem's; every draw comes from the generator it is given, which
// outlives it and may be shared across runs. It holds the problem by value
// and calls its functions on that copy; a problem of static members alone
// need not be given, and takes no room. A compiled problem's particles are
// held in place, about 1.6 kB per variable: from a few thousand variables on
// it overflows a thread's stack (8 MB by default), so make it with
// std::make_unique; a run-time problem's are vectors, sized once.
template <Problem P, typename Observer = NoObserver>
requires EvaluationObserver<Observer, P>
class Swarm {
 public:
  using ParticleType = Particle<P>;
  using ParticleSet = Particles<P>;
  using BoundSet = Bounds<P>;

  // A run-time problem's sizes are checked here (std::invalid_argument), and its
  // points sized once.
  Swarm(SubtractiveGenerator& generator, P problem, Observer observer = {})
      : problem_(checkedEvaluator(std::move(problem))),
        generator_(generator),
        observer_(std::move(observer)),
        lowerBound_(boundsFrom(problem_.problem().lowerBound)),
        upperBound_(boundsFrom(problem_.problem().upperBound)),
        reflection_(reflectionBoundsOf(lowerBound_, upperBound_)) {
    if constexpr (!compiled) sizePoints();
  }

  explicit Swarm(SubtractiveGenerator& generator, Observer observer = {}) requires StaticProblem<P>
      : Swarm(generator, P{}, std::move(observer)) {}

  void setBounds(const BoundSet& lower, const BoundSet& upper) {
    lowerBound_ = lower;
    upperBound_ = upper;
    reflection_ = reflectionBoundsOf(lowerBound_, upperBound_);
  }

  // Places every particle uniformly inside the bounds (100 D draws, particle
  // by particle, variable by variable), evaluates it and copies it into pbest.
  void initializeSwarm();

  // Index of the best pbest entry under the feasibility rule; lowest index among equals.
  int bestOfPbest() const;

  // First half of a generation: moves the 49 worst-ranked particles.
  void psoPhase() { psoPhaseFrom(bestOfPbest()); }

  // Second half of a generation: DE trials on pbest, in place.
  void dePhase() { dePhaseFrom(bestOfPbest()); }

  // One generation: psoPhase, then dePhase, which learns the best entry from
  // the PSO phase rather than from bestOfPbest.
  void performGeneration() {
    checkSizesUnchanged();
    dePhaseFrom(psoPhaseFrom(bestOfPbest()));
  }

  ParticleSet& population() { return population_; }
  const ParticleSet& population() const { return population_; }
  ParticleSet& pbest() { return pbest_; }
  const ParticleSet& pbest() const { return pbest_; }
  const BoundSet& lowerBound() const { return lowerBound_; }
  const BoundSet& upperBound() const { return upperBound_; }
  Observer& observer() { return observer_; }
  const P& problem() const { return problem_.problem(); }
  const Evaluator<P>& evaluator() const { return problem_; }

  // Diagnostic only: evaluate calls since the last initializeSwarm.
  std::uint64_t evaluationsSinceInitialization() const { return evaluations_; }

 private:
  static constexpr bool observed = !std::same_as<Observer, NoObserver>;
  static constexpr bool compiled = CompiledProblem<P>;

  static Evaluator<P> checkedEvaluator(P problem) {
    if constexpr (!compiled) checkSizes(problem);
    return Evaluator<P>(std::move(problem));
  }

  template <typename Given>
  static BoundSet boundsFrom(const Given& bounds) {
    if constexpr (compiled) {
      return bounds;
    } else {
      const std::span<const double> values(bounds);
      return BoundSet(values.begin(), values.end());
    }
  }

  // A run-time problem whose sizes changed since it was given (a callback may change what its
  // members refer to) throws std::invalid_argument before it is evaluated again: once a
  // generation, not once an evaluation.
  void checkSizesUnchanged() const {
    if constexpr (!compiled) problem_.checkSizesUnchanged();
  }

  // Every point of the swarm, and the room for a trial's draws, of the problem's dimension.
  void sizePoints() {
    const auto dimension = static_cast<std::size_t>(problem_.dimension());
    for (ParticleSet* set : {&population_, &pbest_}) {
      for (ParticleType& particle : *set) particle.x.assign(dimension, 0.0);
    }
    for (ParticleType& trial : trials_) trial.x.assign(dimension, 0.0);
    drawRoom_.assign(dimension + 1, 0.0);
  }

  // The phases, given bestOfPbest as it stands; the PSO phase returns it as it leaves it.
  // They compute rules::psoPhase and rules::dePhase (swarm/pso_rules.h, swarm/de_rules.h).
  int psoPhaseFrom(int bestIndex);
  void dePhaseFrom(int bestIndex);

  // bestOfPbest after entry i improved, best being bestOfPbest before: i leads
  // if it now beats best, or equals it from a lower index (the scan keeps the
  // first of equals); no other entry can, as none changed.
  int bestAfterImproving(int best, int i) const {
    if (i == best) return best;  // only improved: ahead of all others still
    const ParticleType& entry = pbest_[i];
    if (beatsByFeasibilityRule(entry, pbest_[best])) return i;
    return i < best && !beatsByFeasibilityRule(pbest_[best], entry) ? i : best;
  }

  void evaluate(ParticleType& particle) {
    particle.evaluate(problem_);
    ++evaluations_;
    if constexpr (observed) observer_.evaluated(particle);
  }

  // One evaluation of a DE trial of `entry`. Unobserved, only the fitness is
  // computed here: the replacement test computes the violation when the
  // fitness lets it pass. Observed, the violation is known to that test: it
  // is computed here unless the fitness fails the test (a replaced entry's
  // fitness only falls) and the observer does not need it.
  void evaluateTrial(ParticleType& trial, const ParticleType& entry) {
    if constexpr (!observed) {
      trial.fitness = trial.objective(problem_);
      ++evaluations_;
    } else if constexpr (FitnessFirstObserver<Observer, P>) {
      trial.fitness = trial.objective(problem_);
      ++evaluations_;
      if (trial.fitness < entry.fitness || observer_.violationMatters(trial.fitness)) {
        trial.evaluateViolation(problem_);
        observer_.evaluated(trial);
      } else {
        observer_.evaluatedWithoutViolation(trial);
      }
    } else {
      evaluate(trial);
    }
  }

  [[no_unique_address]] Evaluator<P> problem_;
  SubtractiveGenerator& generator_;
  Observer observer_;
  ParticleSet population_{};             // current particles
  ParticleSet pbest_{};                  // pbest_[i] is the personal best of population_[i]
  Ranking ranking_ = identityRanking();  // of the last PSO phase; a hint, checked before use
  BoundSet lowerBound_;
  BoundSet upperBound_;
  ReflectionBounds<extentOf<P>()> reflection_;  // of the bounds as they stand
  Trials<P> trials_{};                          // of the entry the DE phase is at
  std::vector<double> drawRoom_;                // a trial's draws, for a run-time dimension
  std::uint64_t evaluations_ = 0;
};

template <Problem P, typename Observer>
requires EvaluationObserver<Observer, P>
void Swarm<P, Observer>::initializeSwarm() {
  checkSizesUnchanged();
  evaluations_ = 0;
  for (int i = 0; i < swarmSize; ++i) {
    ParticleType& particle = population_[i];
    for (int j = 0; j < dimensionOf(particle.x); ++j) {
      const double u = generator_.uniform01();
      particle.x[j] = (u * upperBound_[j]) + ((1.0 - u) * lowerBound_[j]);
    }
    evaluate(particle);
    pbest_[i] = particle;
  }
}

// bestByFeasibilityRule in two stretches, each with its one test: while the
// best is infeasible a lower violation replaces it (a feasible entry has one,
// violations being never negative); once it is feasible, only a feasible
// entry with a lower fitness does.
template <Problem P, typename Observer>
requires EvaluationObserver<Observer, P>
int Swarm<P, Observer>::bestOfPbest() const {
  int best = 0;
  int i = 1;
  for (; i < swarmSize && !pbest_[best].isFeasible(); ++i) {
    if (pbest_[i].violation < pbest_[best].violation) best = i;
  }
  for (; i < swarmSize; ++i) {
    if (pbest_[i].fitness < pbest_[best].fitness && pbest_[i].isFeasible()) best = i;
  }
  return best;
}

template <Problem P, typename Observer>
requires EvaluationObserver<Observer, P>
int Swarm<P, Observer>::psoPhaseFrom(int bestIndex) {
  const MovedParticles moved = rankMovedParticles(population_, ranking_);
  // Held by reference: if that entry improves during the phase, later moves follow it.
  const ParticleType& swarmBest = pbest_[bestIndex];
  int bestAfter = bestIndex;
  for (int m = movedCount - 1; m >= 0; --m) {  // the worst-ranked first
    const int p = moved[m];
    ParticleType& particle = population_[p];
    moveTowardsBests(particle, pbest_[p], swarmBest, lowerBound_, upperBound_, generator_);
    evaluate(particle);
    if (beatsByFeasibilityRule(particle, pbest_[p])) {
      pbest_[p] = particle;
      bestAfter = bestAfterImproving(bestAfter, p);
    }
  }
  return bestAfter;
}

namespace detail {

// The epsilon method reads the ranges of F and CR by these names.
using hybrid::maxCrossoverRate;
using hybrid::maxScaleFactor;
using hybrid::minCrossoverRate;
using hybrid::minScaleFactor;

// rules::drawDonors, on one view of the five draws.
inline Donors drawDonors(SubtractiveGenerator& generator) {
  std::array<double, donorCount> scratch;
  const std::span<const double> u = generator.viewUniform01(scratch);
  Donors donors;
  for (int n = 0; n < donorCount; ++n) donors[n] = scaleUniformToInt(u[n], 0, swarmSize - 1);
  return donors;
}

}  // namespace detail

template <Problem P, typename Observer>
requires EvaluationObserver<Observer, P>
void Swarm<P, Observer>::dePhaseFrom(int bestIndex) {
  const double scaleFactor = generator_.uniformReal(minScaleFactor, maxScaleFactor);
  const double crossoverRate = generator_.uniformReal(minCrossoverRate, maxCrossoverRate);
  for (int i = 0; i < swarmSize; ++i) {
    const TrialInputs<P> inputs{
        .pbest = pbest_,
        .current = i,
        .best = bestIndex,
        .donors = sortedDonorRecords(detail::drawDonors(generator_), pbest_),
        .scaleFactor = scaleFactor,
        .crossoverRate = crossoverRate,
        .bounds = reflection_,
        .drawRoom = drawRoom_};
    buildTrials(inputs, generator_, trials_);
    // Offered only once all three are built: each crosses over with the entry as it was.
    for (ParticleType& trial : trials_) evaluateTrial(trial, pbest_[i]);
    replaceByPassingTrials<observed>(problem_, pbest_[i], trials_);
  }
}

}  // namespace hybrid
