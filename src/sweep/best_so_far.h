#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "swarm/particle.h"
#include "sweep/constraint_tally.h"
#include "sweep/convergence.h"
#include "sweep/records.h"

namespace hybrid {

// A problem with the best known value f* that its errors are measured from.
template <typename P>
concept ProblemWithOptimum = Problem<P> && requires {
  { P::fstar } -> std::convertible_to<double>;
};

// Watches a swarm's evaluations: the best point so far by the feasibility rule, replaced only
// by a strictly better one, the checkpoints at given evaluation counts and the first
// evaluation at which the run succeeded. It only reads what it is shown, so no draw changes.
template <ProblemWithOptimum P>
class BestSoFar {
 public:
  // `checkpoints` by increasing evaluations.
  explicit BestSoFar(std::vector<std::int64_t> checkpoints)
      : checkpointEvaluations_(std::move(checkpoints)), nextCheckpoint_(checkpointAfter(0)) {}

  void evaluated(const Particle<P>& point) {
    ++evaluations_;
    if (evaluations_ == 1 || beatsByFeasibilityRule(point, best_)) {
      best_ = point;
      if (best_.isFeasible()) feasibleBestFitness_ = best_.fitness;
      if (!successEvaluations_ && best_.isFeasible() && error() <= successErrorThreshold) {
        successEvaluations_ = evaluations_;
      }
    }
    recordCheckpointIfDue();
  }

  // Whether a point of this fitness could replace the best so far: once the best is feasible,
  // only a feasible point with a lower fitness can, so its violation matters only then.
  // (A NaN fitness passes too, needlessly but harmlessly.)
  bool violationMatters(double fitness) const { return !(fitness >= feasibleBestFitness_); }

  // A point whose violation does not matter, its fitness alone set: counted as evaluated counts
  // it, and it cannot replace the best.
  void evaluatedWithoutViolation(const Particle<P>&) {
    ++evaluations_;
    recordCheckpointIfDue();
  }

  std::int64_t evaluations() const { return evaluations_; }

  ConvergenceSample sample() const {
    return {.evaluations = evaluations_,
            .fitness = best_.fitness,
            .violation = best_.violation,
            .error = error()};
  }

  // The checkpoints reached so far and the first success, if any.
  RunRecord record(int run, int seedNumber) const {
    return {.run = run,
            .seedNumber = seedNumber,
            .checkpoints = checkpoints_,
            .successEvaluations = successEvaluations_};
  }

 private:
  double error() const { return best_.fitness - P::fstar; }

  void recordCheckpointIfDue() {
    if (evaluations_ != nextCheckpoint_) return;
    checkpoints_.push_back({.evaluations = evaluations_,
                            .fitness = best_.fitness,
                            .violation = best_.violation,
                            .error = error(),
                            .tally = tallyConstraints<P>(best_.x)});
    nextCheckpoint_ = checkpointAfter(checkpoints_.size());
  }

  // The evaluations of the checkpoint that follows `reached` of them.
  std::int64_t checkpointAfter(std::size_t reached) const {
    return reached < checkpointEvaluations_.size() ? checkpointEvaluations_[reached]
                                                   : std::numeric_limits<std::int64_t>::max();
  }

  std::vector<std::int64_t> checkpointEvaluations_;
  std::int64_t nextCheckpoint_;  // evaluations at which the next checkpoint is taken
  // The best's fitness once it is feasible; NaN before, which no fitness is at least.
  double feasibleBestFitness_ = std::numeric_limits<double>::quiet_NaN();
  std::vector<Checkpoint> checkpoints_;
  Particle<P> best_{};
  std::int64_t evaluations_ = 0;
  std::optional<std::int64_t> successEvaluations_;
};

}  // namespace hybrid
