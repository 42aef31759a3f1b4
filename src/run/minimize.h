#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "problems/checks.h"
#include "random/subtractive_generator.h"
#include "run/best_so_far.h"
#include "run/checks.h"
#include "run/loop.h"
#include "run/options.h"
#include "run/result.h"
#include "swarm/epsilon_swarm.h"
#include "swarm/swarm.h"

// One run of the hybrid on a problem, from a fresh generator and a fresh swarm: the front door.
namespace hybrid {

namespace detail {

// Whether the run stops after this generation, and why; the target first, then the callback,
// then the budget. The callback is asked after every generation, the last one included.
template <Problem P, typename Watcher>
std::optional<StopReason> stopReasonAfter(std::int64_t generation, std::int64_t lastGeneration,
                                          const BestSoFar<P, Watcher>& bestSoFar,
                                          const RunOptions& options) {
  const Particle<P>& best = bestSoFar.best();
  const bool stopAsked =
      options.callback && options.callback({.generation = generation,
                                            .evaluations = bestSoFar.evaluations(),
                                            .x = best.x,
                                            .fitness = best.fitness,
                                            .violation = best.violation}) == CallbackReply::stop;
  if (options.target && best.isFeasible() && best.fitness <= *options.target) {
    return StopReason::target;
  }
  if (stopAsked) return StopReason::callback;
  if (generation == lastGeneration) return StopReason::budget;
  return std::nullopt;
}

template <Problem P>
void recordBest(const Evaluator<P>& problem, const Particle<P>& best, RunResult& result) {
  result.x.assign(best.x.begin(), best.x.end());
  result.fitness = best.fitness;
  result.violation = best.violation;
  std::vector<double> values(
      static_cast<std::size_t>(problem.inequalityCount() + problem.equalityCount()));
  problem.constraintValues(best.x, values);
  const auto q = static_cast<std::ptrdiff_t>(problem.inequalityCount());
  result.inequalities.assign(values.begin(), values.begin() + q);
  result.equalities.assign(values.begin() + q, values.end());
  result.feasible = best.isFeasible();
}

// Rows of history reserved before a run: every protocol budget's (at most 2,866 rows) and far
// more, yet no more than 2 MiB whatever the budget, which a target or a callback may
// never let the run reach; a longer history grows as a vector does, at a handful of generations.
inline constexpr std::int64_t reservedHistoryRows = std::int64_t{1} << 16;

}  // namespace detail

namespace detail {

// The loop of a run on either method's swarm, its callback and history, up to lastGeneration or
// until exhausted() says the evaluations are spent; then the result.
template <Problem P, typename SwarmType, typename Exhausted>
RunResult runSwarm(SwarmType& swarm, const RunOptions& options, std::int64_t lastGeneration,
                   Exhausted exhausted) {
  RunResult result;
  if (options.keepHistory) {
    result.history.reserve(static_cast<std::size_t>(
        std::min(options.budget.generationCount(), reservedHistoryRows - 1) + 1));
  }
  result.generations = runGenerations(swarm, [&](std::int64_t generation) {
    const auto& bestSoFar = swarm.observer();
    if (options.keepHistory) {
      result.history.push_back({.generation = generation,
                                .evaluations = bestSoFar.evaluations(),
                                .fitness = bestSoFar.best().fitness,
                                .violation = bestSoFar.best().violation});
    }
    const std::optional<StopReason> reason = detail::stopReasonAfter(
        generation, exhausted() ? generation : lastGeneration, bestSoFar, options);
    if (reason) result.stopReason = *reason;
    return reason.has_value();
  });
  result.evaluations = swarm.observer().evaluations();
  detail::recordBest(swarm.evaluator(), swarm.observer().best(), result);
  return result;
}

// The epsilon method's run: its evaluation limit is the budget's evaluations (a generation
// budget's being those of as many classic generations), spent to the last one.
template <Problem P, typename Observer>
RunResult minimizeByEpsilon(const P& problem, const RunOptions& options,
                            SubtractiveGenerator& generator, Observer observer) {
  const Budget& budget = options.budget;
  const bool inGenerations = budget.unit == Budget::Unit::generations;
  const std::int64_t limit = inGenerations ? evaluationsOf(budget.amount) : budget.amount;
  const std::int64_t lastGeneration =
      inGenerations ? budget.amount : std::numeric_limits<std::int64_t>::max();
  const auto held = std::make_unique<EpsilonSwarm<P, Observer>>(generator, problem, options.epsilon,
                                                                limit, observer);
  EpsilonSwarm<P, Observer>& swarm = *held;
  return runSwarm<P>(swarm, options, lastGeneration, [&] { return swarm.exhausted(); });
}

}  // namespace detail

// minimize, with a watcher told of the best so far after every evaluation (the sweep's
// checkpoints); nullptr for none.
template <Problem P, typename Watcher = NoWatcher>
RunResult minimizeWatched(const P& problem, const RunOptions& options, Watcher* watcher) {
  checkProblem(problem);
  checkBoxArithmetic(problem.lowerBound, problem.upperBound);
  checkOptions(options);
  SubtractiveGenerator generator;
  generator.seedGenerator(options.seed);
  using Observer = BestSoFar<P, Watcher>;
  const Observer observer = watcher ? Observer(*watcher) : Observer();
  if (options.method == Method::epsilon) {
    return detail::minimizeByEpsilon(problem, options, generator, observer);
  }
  const std::int64_t lastGeneration = options.budget.generationCount();
  // On the heap: a compiled problem's swarm holds its particles in place, too many for a stack
  // from a few thousand variables on.
  const auto held = std::make_unique<Swarm<P, Observer>>(generator, problem, observer);
  return detail::runSwarm<P>(*held, options, lastGeneration, [] { return false; });
}

// One run of problem from a fresh generator seeded with options.seed and a fresh swarm,
// which holds a copy of the problem. The result is the best point over every evaluation by
// the feasibility rule. Throws std::invalid_argument before any draw for a bad box or option.
template <Problem P>
RunResult minimize(const P& problem, const RunOptions& options = {}) {
  return minimizeWatched<P, NoWatcher>(problem, options, nullptr);
}

// The same for a problem of static members: minimize<Problem>(options).
template <StaticProblem P>
RunResult minimize(const RunOptions& options = {}) {
  return minimize(P{}, options);
}

}  // namespace hybrid
