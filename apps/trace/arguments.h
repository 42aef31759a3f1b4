#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run/options.h"

// The command line of hybrid-trace, read apart from the runs it asks for.
namespace hybrid {

inline constexpr int maxTraceGenerations = 1'000'000;

// The program, and the name it also answers to, installed beside it, so that the scripts written
// for it keep working.
inline constexpr std::string_view traceProgram = "hybrid-trace";
inline constexpr std::string_view legacyTraceProgram = "g01-trace";

// What the usage line gives after the program's name.
inline constexpr std::string_view traceUsageArguments =
    " [--problem NAME] [--generations N] [--method classic|epsilon] K [K ...]";

// The name the program calls itself by: the alias's when invoked as the alias, else its own.
std::string_view traceProgramName(const char* argv0);

struct TraceOptions {
  std::string problem = "g01";  // a name of the CEC 2006 or the CEC 2020 suite
  int generations = static_cast<int>(defaultGenerations);
  std::vector<int> seedHundredths;  // K of each run, seeded with K / 100.0, in order
  Method method = Method::classic;
};

struct TraceArguments {
  std::optional<TraceOptions> options;  // empty when the program should exit now
  int exitStatus = 0;                   // 0 after --help, 2 after a bad argument
};

// Reads `hybrid-trace [--problem NAME] [--generations N] [--method M] K [K ...]`, numbers in
// decimal only. Help goes to `out`; an error is one line plus the usage line on `err`.
TraceArguments parseTraceArguments(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace hybrid
