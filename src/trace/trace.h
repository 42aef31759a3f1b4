#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "swarm/g01_swarm.h"

namespace g01 {

inline constexpr int maxTraceGenerations = 1'000'000;

struct TraceOptions {
  std::string problem = "g01";  // a name of the CEC 2006 or the CEC 2020 suite
  int generations = generationCount;
  std::vector<int> seedHundredths;  // K of each run, seeded with K / 100.0, in order
};

struct TraceArguments {
  std::optional<TraceOptions> options;  // empty when the program should exit now
  int exitStatus = 0;                   // 0 after --help, 2 after a bad argument
};

// Reads `g01-trace [--problem NAME] [--generations N] K [K ...]`, numbers in decimal only. Help
// goes to `out`; an error is one line plus the usage line on `err`.
TraceArguments parseTraceArguments(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

// The runs, in order on one generator as the experiment performs them, as CSV:
// a row after initialisation and after every generation.
void writeTrace(const TraceOptions& options, std::ostream& csv);

}  // namespace g01
