#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sweep/convergence.h"
#include "sweep/recorded_run.h"
#include "sweep/records.h"
#include "sweep/sweep.h"

// Many runs of any problem as one library call: the sweep that hybrid-sweep performs for the
// suite's problems, for a problem of your own, compiled or run-time.
namespace hybrid {

struct ProblemSweepOptions {
  int firstSeed = 0;  // K of the first run, seeded K / 100.0; at most 99 - runs + 1
  int runs = 25;      // fresh-state runs, K = firstSeed, firstSeed + 1, ..
  std::int64_t evaluations = 500'000;  // the budget of every run, at least 100
  int threads = 1;                     // the pool's size
  bool traced = false;  // keep the convergence: the best so far after each generation
  Competition protocol = Competition::cec2006;  // whose checkpoints the records have
  Method method = Method::classic;              // which method every run uses
};

// Options outside their ranges (the seeds, runs and threads as checkSweepPlan takes them, a
// budget of 100 to largestCheckpointedBudget evaluations, a known protocol) throw
// std::invalid_argument.
void checkProblemSweepOptions(const ProblemSweepOptions& options);

struct ProblemSweep {
  ProblemRuns runs;  // by increasing seed; without a known optimum (a static `fstar`, or a set
                     // `std::optional<double> fstar` member), error is fitness and the
                     // figures are those of f (the CEC 2020 form, no success)
  ProblemConvergence convergence;  // empty unless traced
};

// The runs of `problem`, named `name` in the records, on a pool of threads, each run with its
// own copy of the problem: hybrid-sweep's runs for any problem. The records are in seed order
// whatever the number of threads; progress(done) is called now and then while they run.
// Before any run, bad options, a name that cannot stand in a CSV field, a bad box and a known
// optimum that is not finite throw std::invalid_argument; a run that throws (the problem's own
// functions) ends the sweep with its exception once the runs started have finished.
template <Problem P>
ProblemSweep sweepProblem(
    std::string name, const P& problem, const ProblemSweepOptions& options,
    const std::function<void(std::size_t done)>& progress = [](std::size_t) {}) {
  checkProblemSweepOptions(options);
  checkProblem(problem);
  checkBoxArithmetic(problem.lowerBound, problem.upperBound);
  checkOptimum(optimumOf(problem));
  // Without a known optimum there is no error or success to report: the figures of f stand.
  const bool knownOptimum = optimumOf(problem).has_value();
  const std::vector<SweepEntry> entries = {
      {.problem = std::move(name),
       .competition = knownOptimum ? options.protocol : Competition::cec2020,
       .perform = [&](int run, int seedNumber) {
         return performRun(problem, run, seedNumber, options.evaluations, options.protocol,
                           options.traced, {}, options.method);
       }}};
  SweepResults results = sweepEntries(entries,
                                      {.firstSeed = options.firstSeed,
                                       .runs = options.runs,
                                       .threads = options.threads,
                                       .traced = options.traced},
                                      progress);
  ProblemSweep sweep{.runs = std::move(results.runs.front()), .convergence = {}};
  if (options.traced) sweep.convergence = std::move(results.convergence.front());
  return sweep;
}

}  // namespace hybrid
