#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "random/subtractive_generator.h"
#include "run/loop.h"
#include "run/options.h"
#include "swarm/swarm.h"

namespace hybrid {

inline constexpr int maxTraceGenerations = 1'000'000;

// The program, and the name it also answers to, installed beside it, so that the scripts written
// for it keep working.
inline constexpr std::string_view traceProgram = "hybrid-trace";
inline constexpr std::string_view legacyTraceProgram = "g01-trace";

// The name the program calls itself by: the alias's when invoked as the alias, else its own.
std::string_view traceProgramName(const char* argv0);

struct TraceOptions {
  std::string problem = "g01";  // a name of the CEC 2006 or the CEC 2020 suite
  int generations = static_cast<int>(defaultGenerations);
  std::vector<int> seedHundredths;  // K of each run, seeded with K / 100.0, in order
};

struct TraceArguments {
  std::optional<TraceOptions> options;  // empty when the program should exit now
  int exitStatus = 0;                   // 0 after --help, 2 after a bad argument
};

// Reads `hybrid-trace [--problem NAME] [--generations N] K [K ...]`, numbers in decimal only. Help
// goes to `out`; an error is one line plus the usage line on `err`.
TraceArguments parseTraceArguments(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

inline constexpr std::string_view traceHeader =
    "run,seed,generation,evaluations,draws,fitness,violation";

// The runs, in order on one generator as the experiment performs them, as CSV:
// a row after initialisation and after every generation.
void writeTrace(const TraceOptions& options, std::ostream& csv);

namespace detail {

// Rows go out whole, under `output` if given, which an interruption waits for.
template <Problem P>
void writeRow(std::ostream& csv, std::timed_mutex* output, int run, int seedHundredths,
              std::int64_t generation, const SubtractiveGenerator& generator,
              const Swarm<P>& swarm) {
  const Particle<P>& best = swarm.pbest()[swarm.bestOfPbest()];
  std::array<char, 160> row{};
  const int length = std::snprintf(
      row.data(), row.size(), "%d,%.2f,%lld,%llu,%llu,%.17g,%.17g\n", run, seedHundredths / 100.0,
      static_cast<long long>(generation),
      static_cast<unsigned long long>(swarm.evaluationsSinceInitialization()),
      static_cast<unsigned long long>(generator.drawsSinceSeeding()), best.fitness, best.violation);
  const std::unique_lock<std::timed_mutex> lock =
      output == nullptr ? std::unique_lock<std::timed_mutex>() : std::unique_lock(*output);
  csv.write(row.data(), length);
}

}  // namespace detail

// The rows of writeTrace, without the header, for any problem, compiled or run-time: the runs
// in order on one generator and one swarm; each row written whole under `output` if given.
template <Problem P>
void writeRunsOf(const P& problem, const std::vector<int>& seedHundredths, int generations,
                 std::ostream& csv, std::timed_mutex* output = nullptr) {
  SubtractiveGenerator generator;
  Swarm<P> swarm(generator, problem);
  int run = 0;
  for (const int seed : seedHundredths) {
    generator.seedGenerator(seed / 100.0);
    runGenerations(swarm, [&](std::int64_t generation) {
      detail::writeRow(csv, output, run, seed, generation, generator, swarm);
      return generation == generations;
    });
    ++run;
  }
}

}  // namespace hybrid
