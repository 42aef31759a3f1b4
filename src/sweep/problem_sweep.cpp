/*
 * Checks a sweep's options before any run starts, leaving seeds, runs, threads and budget to the
 * checks in sweep.h.
 */
#include "sweep/problem_sweep.h"

#include <stdexcept>
#include <string>

#include "sweep/sweep.h"

namespace hybrid {

void checkProblemSweepOptions(const ProblemSweepOptions& options) {
  checkSweepPlan({.firstSeed = options.firstSeed,
                  .runs = options.runs,
                  .threads = options.threads,
                  .traced = options.traced});
  checkSweepBudget(options.evaluations);
  // An enum can hold a number that names no enumerator, so the protocol is compared with both
  // known ones.
  if (options.protocol != Competition::cec2006 && options.protocol != Competition::cec2020) {
    throw std::invalid_argument("protocol " + std::to_string(static_cast<int>(options.protocol)) +
                                " is neither cec2006 nor cec2020");
  }
}

}  // namespace hybrid
