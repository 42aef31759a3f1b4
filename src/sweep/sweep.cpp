#include "sweep/sweep.h"

#include <chrono>

#include "problems/cec2006.h"
#include "sweep/parallel_runs.h"
#include "sweep/suite_runs.h"

namespace hybrid {
namespace {

constexpr std::chrono::milliseconds progressInterval{200};

using RunFunction = RunOutcome (*)(int run, int seedNumber, std::int64_t budget, bool traced);

RunFunction runFunctionFor(std::string_view problem) {
  RunFunction function = nullptr;
  cec2006::visitProblem(problem, [&]<typename P>() { function = &performRun<P>; });
  return function;
}

}  // namespace

SweepResults performSweep(const SweepOptions& options,
                          const std::function<void(std::size_t done)>& progress) {
  const auto runs = static_cast<std::size_t>(options.runs);
  const bool traced = options.convergenceCsv.has_value();
  std::vector<RunFunction> functions;
  for (const std::string& problem : options.problems) functions.push_back(runFunctionFor(problem));
  std::vector<RunOutcome> outcomes(functions.size() * runs);
  runInParallel(
      outcomes.size(), options.threads,
      [&](std::size_t index) {
        const auto run = static_cast<int>(index % runs);
        outcomes[index] =
            functions[index / runs](run, options.firstSeed + run, options.evaluations, traced);
      },
      progress, progressInterval);
  SweepResults results;
  for (std::size_t p = 0; p < functions.size(); ++p) {
    ProblemRuns problemRuns{.problem = options.problems[p], .runs = {}};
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
