#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "random/subtractive_generator.h"
#include "run/loop.h"
#include "swarm/g01_swarm.h"

namespace g01 {

inline constexpr int maxTraceGenerations = 1'000'000;

struct TraceOptions {
  std::string problem = "g01";  // a name of the CEC 2006 suite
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

inline constexpr std::string_view traceHeader =
    "run,seed,generation,evaluations,draws,fitness,violation";

// One row of a trace: where a run stands after its initialisation (generation 0) or a generation.
struct TraceRow {
  int run;                    // 0 for the first seed, in the order given
  double seed;                // the generator's seed
  int generation;             // generations performed
  std::uint64_t evaluations;  // since the initialisation
  std::uint64_t draws;        // uniform draws since the seeding
  double fitness;             // of the best personal best by the feasibility rule
  double violation;           // of that same entry
};

// The runs of problem, compiled or run-time, in order on one generator and one swarm as the
// experiment performs them: rowSink(row) after the initialisation and after every generation.
template <Problem P, typename RowSink>
void traceRuns(const P& problem, std::span<const double> seeds, int generations,
               RowSink&& rowSink) {
  SubtractiveGenerator generator;
  hybrid::Swarm<P> swarm(generator, problem);
  for (int run = 0; run < static_cast<int>(seeds.size()); ++run) {
    generator.seedGenerator(seeds[run]);
    hybrid::runGenerations(swarm, [&](std::int64_t generation) {
      const hybrid::Particle<P>& best = swarm.pbest()[swarm.bestOfPbest()];
      rowSink(TraceRow{run, seeds[run], static_cast<int>(generation),
                       swarm.evaluationsSinceInitialization(), generator.drawsSinceSeeding(),
                       best.fitness, best.violation});
      return generation == generations;
    });
  }
}

// One CSV row, the seed to two decimals as the command line gave it.
void writeRow(std::ostream& csv, const TraceRow& row);

// The rows of writeTrace, without the header, for any problem: the runs of the seeds K / 100.0.
template <Problem P>
void writeRunsOf(const P& problem, const std::vector<int>& seedHundredths, int generations,
                 std::ostream& csv) {
  std::vector<double> seeds;
  for (const int seed : seedHundredths) seeds.push_back(seed / 100.0);
  traceRuns(problem, seeds, generations, [&](const TraceRow& row) { writeRow(csv, row); });
}

// The runs, in order on one generator as the experiment performs them, as CSV:
// a row after initialisation and after every generation.
void writeTrace(const TraceOptions& options, std::ostream& csv);

}  // namespace g01
