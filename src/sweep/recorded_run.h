#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/minimize.h"
#include "sweep/constraint_tally.h"
#include "sweep/convergence.h"
#include "sweep/protocol.h"
#include "sweep/records.h"
#include "sweep/run_outcome.h"

namespace hybrid {

// A problem with the best known value f* that its errors are measured from.
template <typename P>
concept ProblemWithOptimum = Problem<P> && requires {
  { P::fstar } -> std::convertible_to<double>;
};

// A problem whose f*, if it has one, is known only at run time: a member
// `std::optional<double> fstar` (a problem built from a script's data, say).
template <typename P>
concept ProblemWithRunTimeOptimum = Problem<P> && !ProblemWithOptimum<P> && requires(const P& p) {
  { p.fstar } -> std::same_as<const std::optional<double>&>;
};

// The problem's f*, or none if it has no known optimum.
template <Problem P>
std::optional<double> optimumOf(const P& problem) {
  if constexpr (ProblemWithOptimum<P>) {
    return P::fstar;
  } else if constexpr (ProblemWithRunTimeOptimum<P>) {
    return problem.fstar;
  } else {
    return std::nullopt;
  }
}

// A known optimum must be finite: every error is measured from it. Throws
// std::invalid_argument.
inline void checkOptimum(const std::optional<double>& fstar) {
  if (fstar && !std::isfinite(*fstar)) {
    throw std::invalid_argument("fstar " + std::to_string(*fstar) +
                                " is not finite: the errors are measured from it");
  }
}

// Watches a run's best so far for the sweep: the checkpoints at given evaluation counts and,
// for a problem with a known optimum, the first evaluation at which the run succeeded.
template <Problem P>
class RunRecorder {
 public:
  // `checkpoints` by increasing evaluations.
  RunRecorder(const P& problem, std::vector<std::int64_t> checkpoints)
      : problem_(problem),
        fstar_(optimumOf(problem)),
        checkpointEvaluations_(std::move(checkpoints)),
        nextCheckpoint_(checkpointAfter(0)) {}

  void afterEvaluation(std::int64_t evaluations, const Particle<P>& best, bool improved) {
    if constexpr (ProblemWithOptimum<P> || ProblemWithRunTimeOptimum<P>) {
      if (improved && !successEvaluations_ && best.isFeasible() && fstar_ &&
          errorOf(best.fitness) <= successErrorThreshold) {
        successEvaluations_ = evaluations;
      }
    }
    if (evaluations == nextCheckpoint_) {
      checkpoints_.push_back({.evaluations = evaluations,
                              .fitness = best.fitness,
                              .violation = best.violation,
                              .error = errorOf(best.fitness),
                              .tally = tallyConstraints(problem_, best.x)});
      nextCheckpoint_ = checkpointAfter(checkpoints_.size());
    }
  }

  // The checkpoints reached so far and the first success, if any.
  RunRecord record(int run, int seedNumber) const {
    return {.run = run,
            .seedNumber = seedNumber,
            .checkpoints = checkpoints_,
            .successEvaluations = successEvaluations_};
  }

  // f - f*, or f itself for a problem without a known optimum.
  double errorOf(double fitness) const {
    if constexpr (ProblemWithOptimum<P>) {
      return fitness - P::fstar;
    } else {
      return fstar_ ? fitness - *fstar_ : fitness;
    }
  }

 private:
  // The evaluations of the checkpoint that follows `reached` of them.
  std::int64_t checkpointAfter(std::size_t reached) const {
    return reached < checkpointEvaluations_.size() ? checkpointEvaluations_[reached]
                                                   : std::numeric_limits<std::int64_t>::max();
  }

  Evaluator<P> problem_;         // its own, for the constraint values of a checkpoint
  std::optional<double> fstar_;  // what errors are measured from, if known
  std::vector<std::int64_t> checkpointEvaluations_;
  std::int64_t nextCheckpoint_;  // evaluations at which the next checkpoint is taken
  std::vector<Checkpoint> checkpoints_;
  std::optional<std::int64_t> successEvaluations_;
};

// One run from the program-start state: a fresh generator seeded with K / 100.0 and a fresh
// swarm, so that it depends on nothing but the problem, K and the budget (at least the
// initialisation's); its checkpoints are those of the competition's protocol. A callback,
// which sees every generation, may end the run early; its record then stops there. A bad
// problem or a known optimum that is not finite throws std::invalid_argument before any draw.
template <Problem P>
RunOutcome performRun(const P& problem, int run, int seedNumber, std::int64_t budget,
                      Competition protocol, bool traced,
                      const std::function<CallbackReply(const RunProgress&)>& callback = {},
                      Method method = Method::classic) {
  checkProblem(problem);
  checkOptimum(optimumOf(problem));
  // The epsilon method spends the budget to its last evaluation, the classic one whole
  // generations.
  const std::int64_t lastEvaluation =
      method == Method::epsilon ? budget : lastEvaluationWithin(budget);
  RunRecorder<P> recorder(problem, protocolCheckpoints(protocol, budget, lastEvaluation));
  const RunResult result = minimizeWatched(problem,
                                           {.seed = seedNumber / 100.0,
                                            .budget = Budget::evaluations(budget),
                                            .target = std::nullopt,
                                            .callback = callback,
                                            .keepHistory = traced,
                                            .method = method},
                                           &recorder);
  RunOutcome outcome{.record = recorder.record(run, seedNumber), .convergence = {}};
  outcome.convergence.reserve(result.history.size());
  for (const HistoryRow& row : result.history) {
    outcome.convergence.push_back({.evaluations = row.evaluations,
                                   .fitness = row.fitness,
                                   .violation = row.violation,
                                   .error = recorder.errorOf(row.fitness)});
  }
  return outcome;
}

// The same for a suite problem, whose members are all static.
template <ProblemWithOptimum P>
RunOutcome performRun(int run, int seedNumber, std::int64_t budget, Competition protocol,
                      bool traced,
                      const std::function<CallbackReply(const RunProgress&)>& callback = {},
                      Method method = Method::classic) {
  return performRun(P{}, run, seedNumber, budget, protocol, traced, callback, method);
}

}  // namespace hybrid
