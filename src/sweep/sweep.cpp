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
                                   Competition protocol, bool traced, Method method);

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

SweepResults sweepEntries(const std::vector<SweepEntry>& entries, const SweepPlan& plan,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  const auto runs = static_cast<std::size_t>(plan.runs);
  SweepResults results;
  for (const SweepEntry& entry : entries) {
    results.runs.push_back(
        {.problem = entry.problem, .runs = {}, .competition = entry.competition});
    if (plan.traced) results.convergence.push_back({.problem = entry.problem, .runs = {}});
  }
  std::vector<RunOutcome> outcomes(entries.size() * runs);
  std::vector<bool> finished(outcomes.size());
  std::size_t assembled = 0;
  std::mutex assembly;
  // Moves the outcome at `assembled` into the results, telling the listener first.
  const auto assembleNext = [&] {
    const std::size_t p = assembled / runs;
    RunOutcome& outcome = outcomes[assembled];
    if (listener.runDone) listener.runDone(entries[p].problem, outcome.record);
    results.runs[p].runs.push_back(std::move(outcome.record));
    if (plan.traced) {
      results.convergence[p].runs.push_back(std::move(outcome.convergence));
      if (assembled % runs == runs - 1 && listener.problemDone)
        listener.problemDone(results.convergence[p]);
    }
    ++assembled;
  };
  runInParallel(
      outcomes.size(), plan.threads,
      [&](std::size_t index) {
        const auto run = static_cast<int>(index % runs);
        outcomes[index] = entries[index / runs].perform(run, plan.firstSeed + run);
        const std::lock_guard lock(assembly);
        finished[index] = true;
        while (assembled < outcomes.size() && finished[assembled]) assembleNext();
      },
      progress, progressInterval);
  return results;
}

SweepResults performSweep(const SweepOptions& options,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  const bool traced = options.convergenceCsv.has_value();
  std::vector<SweepEntry> entries;
  for (const std::string& problem : options.problems) {
    const PlannedProblem plan = planFor(problem, options.evaluations);
    entries.push_back({.problem = problem,
                       .competition = plan.protocol,
                       .perform = [plan, traced, method = options.method](int run, int seedNumber) {
                         return plan.function(run, seedNumber, plan.budget, plan.protocol, traced,
                                              method);
                       }});
  }
  return sweepEntries(entries,
                      {.firstSeed = options.firstSeed,
                       .runs = options.runs,
                       .threads = options.threads,
                       .traced = traced},
                      progress, listener);
}

}  // namespace hybrid
