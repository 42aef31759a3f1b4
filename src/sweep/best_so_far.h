#pragma once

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
      : checkpointEvaluations_(std::move(checkpoints)) {}

  void evaluated(const Particle<P>& point) {
    ++evaluations_;
    if (evaluations_ == 1 || beatsByFeasibilityRule(point, best_)) {
      best_ = point;
      if (!successEvaluations_ && best_.isFeasible() && error() <= successErrorThreshold) {
        successEvaluations_ = evaluations_;
      }
    }
    if (evaluations_ == nextCheckpoint()) {
      checkpoints_.push_back({.evaluations = evaluations_,
                              .fitness = best_.fitness,
                              .violation = best_.violation,
                              .error = error(),
                              .tally = tallyConstraints<P>(best_.x)});
    }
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

  std::int64_t nextCheckpoint() const {
    return checkpoints_.size() < checkpointEvaluations_.size()
               ? checkpointEvaluations_[checkpoints_.size()]
               : std::numeric_limits<std::int64_t>::max();
  }

  std::vector<std::int64_t> checkpointEvaluations_;
  std::vector<Checkpoint> checkpoints_;
  Particle<P> best_{};
  std::int64_t evaluations_ = 0;
  std::optional<std::int64_t> successEvaluations_;
};

}  // namespace hybrid
