#include "sweep/sweep.h"

#include <chrono>
#include <mutex>
#include <vector>

#include "problems/suites.h"
#include "sweep/parallel_runs.h"
#include "sweep/suite_runs.h"

namespace hybrid {
namespace {

constexpr std::chrono::milliseconds progressInterval{200};

using RunFunction = RunOutcome (*)(int run, int seedNumber, std::int64_t budget,
                                   Competition protocol, bool traced);

// A chosen problem: how to run it, with the budget and the protocol of its competition.
struct PlannedProblem {
  RunFunction function = nullptr;
  std::int64_t budget = 0;
  Competition protocol = Competition::cec2006;
};

PlannedProblem planFor(std::string_view problem, const std::optional<std::int64_t>& evaluations) {
  const ProblemInfo& info = *findProblem(problem);
  PlannedProblem planned{.function = nullptr,
                         .budget = evaluations.value_or(defaultBudget(info)),
                         .protocol = info.competition};
  visitProblem(problem, [&]<typename P>() { planned.function = &performRun<P>; });
  return planned;
}

}  // namespace

SweepResults performSweep(const SweepOptions& options,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  const auto runs = static_cast<std::size_t>(options.runs);
  const bool traced = options.convergenceCsv.has_value();
  std::vector<PlannedProblem> plans;
  SweepResults results;
  for (const std::string& problem : options.problems) {
    plans.push_back(planFor(problem, options.evaluations));
    results.runs.push_back({.problem = problem, .runs = {}, .competition = plans.back().protocol});
    if (traced) results.convergence.push_back({.problem = problem, .runs = {}});
  }
  std::vector<RunOutcome> outcomes(plans.size() * runs);
  std::vector<bool> finished(outcomes.size());
  std::size_t assembled = 0;
  std::mutex assembly;
  // Moves the outcome at `assembled` into the results, telling the listener first.
  const auto assembleNext = [&] {
    const std::size_t p = assembled / runs;
    RunOutcome& outcome = outcomes[assembled];
    if (listener.runDone) listener.runDone(options.problems[p], outcome.record);
    results.runs[p].runs.push_back(std::move(outcome.record));
    if (traced) {
      results.convergence[p].runs.push_back(std::move(outcome.convergence));
      if (assembled % runs == runs - 1 && listener.problemDone)
        listener.problemDone(results.convergence[p]);
    }
    ++assembled;
  };
  runInParallel(
      outcomes.size(), options.threads,
      [&](std::size_t index) {
        const auto run = static_cast<int>(index % runs);
        const PlannedProblem& plan = plans[index / runs];
        outcomes[index] =
            plan.function(run, options.firstSeed + run, plan.budget, plan.protocol, traced);
        const std::lock_guard lock(assembly);
        finished[index] = true;
        while (assembled < outcomes.size() && finished[assembled]) assembleNext();
      },
      progress, progressInterval);
  return results;
}

}  // namespace hybrid
