#include "sweep/sweep.h"

#include <chrono>

#include "problems/suites.h"
#include "sweep/parallel_runs.h"
#include "sweep/run.h"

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
                          const std::function<void(std::size_t done)>& progress) {
  const auto runs = static_cast<std::size_t>(options.runs);
  const bool traced = options.convergenceCsv.has_value();
  std::vector<PlannedProblem> plans;
  for (const std::string& problem : options.problems) {
    plans.push_back(planFor(problem, options.evaluations));
  }
  std::vector<RunOutcome> outcomes(plans.size() * runs);
  runInParallel(
      outcomes.size(), options.threads,
      [&](std::size_t index) {
        const auto run = static_cast<int>(index % runs);
        const PlannedProblem& plan = plans[index / runs];
        outcomes[index] =
            plan.function(run, options.firstSeed + run, plan.budget, plan.protocol, traced);
      },
      progress, progressInterval);
  SweepResults results;
  for (std::size_t p = 0; p < plans.size(); ++p) {
    ProblemRuns problemRuns{
        .problem = options.problems[p], .runs = {}, .competition = plans[p].protocol};
    ProblemConvergence convergence{.problem = options.problems[p], .runs = {}};
    for (std::size_t r = 0; r < runs; ++r) {
      RunOutcome& outcome = outcomes[p * runs + r];
      problemRuns.runs.push_back(std::move(outcome.record));
      convergence.runs.push_back(std::move(outcome.convergence));
    }
    results.runs.push_back(std::move(problemRuns));
    if (traced) results.convergence.push_back(std::move(convergence));
  }
  return results;
}

}  // namespace hybrid
