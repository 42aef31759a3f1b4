#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "problems/cec2006.h"
#include "sweep/summary_formats.h"

namespace hybrid {

inline constexpr std::string_view sweepUsage =
    "Usage: hybrid-sweep [--problem NAME|all] [--first-seed K] [--runs R] [--evaluations N]\n"
    "                    [--threads T] [--format table|csv|json] [--runs-csv FILE]\n"
    "                    [--convergence-csv FILE]\n"
    "       hybrid-sweep --summarize FILE... [--format table|csv|json]\n"
    "       hybrid-sweep --complexity";

inline constexpr std::int64_t largestBudget = 100'000'000;
inline constexpr int largestThreadCount = 1024;

struct SweepOptions {
  std::vector<std::string> problems;  // in the suite's order for all
  int firstSeed = 0;                  // K of the first run
  int runs = 25;
  std::int64_t evaluations = 500'000;
  int threads = 1;
  SummaryFormat format = SummaryFormat::table;
  std::optional<std::string> runsCsv;
  std::optional<std::string> convergenceCsv;
  std::vector<std::string> summarize;  // runs CSVs to summarise instead of running a sweep
  bool complexity = false;             // measure the algorithm's complexity instead
};

struct SweepArguments {
  std::optional<SweepOptions> options;  // empty when the program should exit now
  int exitStatus = 0;                   // 0 after --help, 2 after a bad argument
};

// Reads the command line; numbers in decimal digits only, problems named as in `suite`.
// Help goes to `out`; an error is one line plus the usage on `err`. `defaultThreads` is
// the number of cores.
SweepArguments parseSweepArguments(int argc, const char* const* argv,
                                   std::span<const cec2006::ProblemInfo> suite, int defaultThreads,
                                   std::ostream& out, std::ostream& err);

}  // namespace hybrid
