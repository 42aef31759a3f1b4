#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "sweep/arguments.h"
#include "sweep/convergence.h"
#include "sweep/records.h"

namespace hybrid {

struct SweepResults {
  std::vector<ProblemRuns> runs;                // in the order of the options' problems
  std::vector<ProblemConvergence> convergence;  // empty unless a convergence CSV is asked for
};

// The runs of every chosen problem on one pool of threads, assembled in problem and run order
// whatever the number of threads; progress(done) is called now and then while they run.
SweepResults performSweep(const SweepOptions& options,
                          const std::function<void(std::size_t done)>& progress);

}  // namespace hybrid
