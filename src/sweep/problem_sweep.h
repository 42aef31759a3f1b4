#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sweep/convergence.h"
#include "sweep/parallel_runs.h"
#include "sweep/records.h"
#include "sweep/run.h"

// Many runs of any problem as one library call: the sweep that hybrid-sweep performs for the
// suite's problems, for a problem of your own, compiled or run-time.
namespace hybrid {

struct ProblemSweepOptions {
  int firstSeed = 0;  // K of the first run, seeded K / 100.0; at most 99 - runs + 1
  int runs = 25;      // fresh-state runs, K = firstSeed, firstSeed + 1, ..
  std::int64_t evaluations = 500'000;  // the budget of every run, at least 100
  int threads = 1;                     // the pool's size
  bool traced = false;  // keep the convergence: the best so far after each generation
};

struct ProblemSweep {
  ProblemRuns runs;                // by increasing seed; without a known optimum, error is fitness
  ProblemConvergence convergence;  // empty unless traced
};

// The runs of `problem`, named `name` in the records, on a pool of threads, each run with its
// own copy of the problem; the records are in seed order whatever the number of threads.
// progress(done) is called now and then while they run, and once at the end.
template <Problem P>
ProblemSweep sweepProblem(
    std::string name, const P& problem, const ProblemSweepOptions& options,
    const std::function<void(std::size_t done)>& progress = [](std::size_t) {}) {
  const auto runs = static_cast<std::size_t>(options.runs);
  std::vector<RunOutcome> outcomes(runs);
  runInParallel(
      runs, options.threads,
      [&](std::size_t run) {
        const int r = static_cast<int>(run);
        outcomes[run] =
            performRun(problem, r, options.firstSeed + r, options.evaluations, options.traced);
      },
      progress, std::chrono::milliseconds(200));
  ProblemSweep sweep{.runs = {.problem = name, .runs = {}},
                     .convergence = {.problem = std::move(name), .runs = {}}};
  for (RunOutcome& outcome : outcomes) {
    sweep.runs.runs.push_back(std::move(outcome.record));
    if (options.traced) sweep.convergence.runs.push_back(std::move(outcome.convergence));
  }
  return sweep;
}

}  // namespace hybrid
