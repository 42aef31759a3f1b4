// Ten runs each of g04 (CEC 2006) and RC01 (CEC 2020) with hybrid-sweep's seeds and protocols,
// at a fifth of CEC 2006's budget, on four threads, and the final figures of each as a table.
#include <cstdio>
#include <exception>

#include "sweep/summary.h"
#include "sweep/sweep.h"

int main() try {
  const hybrid::SweepResults results = hybrid::performSweep({.problems = {"g04", "RC01"},
                                                             .firstSeed = 0,
                                                             .runs = 10,
                                                             .evaluations = 100'000,
                                                             .threads = 4});
  const hybrid::SweepSummary summary = hybrid::summarizeSweep(results.runs);
  std::printf("%-8s %12s %14s %14s %9s\n", "problem", "evaluations", "best", "median", "feasible");
  for (const hybrid::ProblemSummary& problem : summary.cec2006) {
    const hybrid::CheckpointSummary& last = problem.checkpoints.back();
    std::printf("%-8s %12lld %14.6g %14.6g %8.0f%%   (errors f - f*)\n", problem.problem.c_str(),
                static_cast<long long>(last.evaluations), last.best, last.median,
                100.0 * problem.feasibleRate);
  }
  for (const hybrid::Cec2020ProblemSummary& problem : summary.cec2020) {
    const hybrid::Cec2020CheckpointSummary& last = problem.checkpoints.back();
    std::printf("%-8s %12lld %14.6g %14.6g %8.0f%%   (f)\n", problem.problem.c_str(),
                static_cast<long long>(last.evaluations), last.best, last.median,
                100.0 * last.feasibleRate);
  }
} catch (const std::exception& error) {
  std::fprintf(stderr, "sweep_suite: %s\n", error.what());
  return 1;
}
