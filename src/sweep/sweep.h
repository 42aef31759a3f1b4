#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "sweep/arguments.h"
#include "sweep/convergence.h"
#include "sweep/records.h"

namespace hybrid {

struct SweepResults {
  std::vector<ProblemRuns> runs;                // in the order of the options' problems
  std::vector<ProblemConvergence> convergence;  // empty unless a convergence CSV is asked for
};

// Told of the results in their final order as soon as all before them are done, one call at a
// time: each run, and each problem's convergence once all of its runs are (when traced).
struct SweepListener {
  std::function<void(const std::string& problem, const RunRecord& run)> runDone;
  std::function<void(const ProblemConvergence& problem)> problemDone;
};

// The runs of every chosen problem on one pool of threads, assembled in problem and run order
// whatever the number of threads; progress(done) is called now and then while they run.
SweepResults performSweep(const SweepOptions& options,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener = {});

}  // namespace hybrid
