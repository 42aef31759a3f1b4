#include "sweep/sweep.h"

#include <chrono>
#include <mutex>
#include <vector>

#include "problems/cec2006.h"
#include "sweep/parallel_runs.h"
#include "sweep/run.h"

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
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  const auto runs = static_cast<std::size_t>(options.runs);
  const bool traced = options.convergenceCsv.has_value();
  std::vector<RunFunction> functions;
  SweepResults results;
  for (const std::string& problem : options.problems) {
    functions.push_back(runFunctionFor(problem));
    results.runs.push_back({.problem = problem, .runs = {}});
    if (traced) results.convergence.push_back({.problem = problem, .runs = {}});
  }
  std::vector<RunOutcome> outcomes(functions.size() * runs);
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
        outcomes[index] =
            functions[index / runs](run, options.firstSeed + run, options.evaluations, traced);
        const std::lock_guard lock(assembly);
        finished[index] = true;
        while (assembled < outcomes.size() && finished[assembled]) assembleNext();
      },
      progress, progressInterval);
  return results;
}

}  // namespace hybrid
