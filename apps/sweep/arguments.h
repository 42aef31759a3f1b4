#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "problems/suite.h"
#include "run/options.h"
#include "sweep/summary_formats.h"
#include "sweep/sweep.h"

namespace hybrid {

inline constexpr std::string_view sweepUsage =
    "Usage: hybrid-sweep [--problem NAME|all|cec2006|cec2020] [--first-seed K]\n"
    "                    [--runs R] [--evaluations N] [--threads T] [--format table|csv|json]\n"
    "                    [--runs-csv FILE] [--convergence-csv FILE] [--method classic|epsilon]\n"
    "       hybrid-sweep --summarize FILE... [--format table|csv|json]\n"
    "       hybrid-sweep --complexity";

inline constexpr std::int64_t largestBudget = 100'000'000;

struct SweepOptions {
  std::vector<std::string> problems;  // in the suite's order for a suite
  int firstSeed = 0;                  // K of the first run
  int runs = 25;
  std::optional<std::int64_t> evaluations;  // the budget of every run; none: each protocol's
  int threads = 1;
  SummaryFormat format = SummaryFormat::table;
  std::optional<std::string> runsCsv;
  std::optional<std::string> convergenceCsv;
  std::vector<std::string> summarize;  // runs CSVs to summarise instead of running a sweep
  bool complexity = false;             // measure the algorithm's complexity instead
  Method method = Method::classic;     // which method every run uses

  // The sweep that these options ask for, a convergence CSV keeping each problem's convergence.
  SuiteSweepOptions sweep() const {
    return {.problems = problems,
            .firstSeed = firstSeed,
            .runs = runs,
            .evaluations = evaluations,
            .threads = threads,
            .traced = convergenceCsv.has_value(),
            .method = method};
  }
};

struct SweepArguments {
  std::optional<SweepOptions> options;  // empty when the program should exit now
  int exitStatus = 0;                   // 0 after --help, 2 after a bad argument
};

// Reads the command line; numbers in decimal digits only, problems named as in `known`, where
// all and cec2006 name the CEC 2006 problems, cec2020 the CEC 2020 ones.
// Help goes to `out`; an error is one line plus the usage on `err`. `defaultThreads` is
// the number of cores.
SweepArguments parseSweepArguments(int argc, const char* const* argv,
                                   std::span<const ProblemInfo> known, int defaultThreads,
                                   std::ostream& out, std::ostream& err);

}  // namespace hybrid
