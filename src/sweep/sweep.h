#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run/options.h"
#include "sweep/convergence.h"
#include "sweep/records.h"
#include "sweep/run_outcome.h"

namespace hybrid {

inline constexpr int largestThreadCount = 1024;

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

// One problem of a sweep, of any kind: its name and its run at a position with a seed number K.
struct SweepEntry {
  std::string problem;
  Competition competition = Competition::cec2006;  // whose figures summarise its runs
  std::function<RunOutcome(int run, int seedNumber)> perform;
};

// Which runs every entry gets: seed numbers firstSeed .. firstSeed + runs - 1.
struct SweepPlan {
  int firstSeed = 0;
  int runs = 25;
  int threads = 1;
  bool traced = false;  // the results keep each problem's convergence
};

// A plan within hybrid-sweep's ranges: firstSeed 0 to 99, at least one run, firstSeed + runs at
// most 100, 1 to 1024 threads; else std::invalid_argument.
void checkSweepPlan(const SweepPlan& plan);

// The runs of every entry on one pool of threads, assembled in entry and run order whatever the
// number of threads; progress(done) is called now and then while they run. Before any run, a
// plan that checkSweepPlan refuses or a problem name with a comma, a quote or a line break
// throws std::invalid_argument. A run that throws stops the sweep: the runs started finish, the
// listener has been told of every run before it, and its exception is rethrown.
SweepResults sweepEntries(const std::vector<SweepEntry>& entries, const SweepPlan& plan,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener = {});

// A budget of 100 to largestCheckpointedBudget evaluations, else std::invalid_argument.
void checkSweepBudget(std::int64_t evaluations);

// Problems of the suites, by name, each swept under its competition's protocol.
struct SuiteSweepOptions {
  std::vector<std::string> problems;  // names of the CEC 2006 or the CEC 2020 suite, in order
  int firstSeed = 0;                  // K of the first run, seeded K / 100.0
  int runs = 25;
  // The budget of every run; none: each protocol's.
  std::optional<std::int64_t> evaluations = std::nullopt;
  int threads = 1;
  bool traced = false;              // the results keep each problem's convergence
  Method method = Method::classic;  // which method every run uses
};

// hybrid-sweep's sweep of the suites' problems. Before any run, a name that neither suite
// knows, a budget that checkSweepBudget refuses and what sweepEntries refuses throw
// std::invalid_argument.
SweepResults performSweep(
    const SuiteSweepOptions& options,
    const std::function<void(std::size_t done)>& progress = [](std::size_t) {},
    const SweepListener& listener = {});

}  // namespace hybrid
