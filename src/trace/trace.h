#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "random/subtractive_generator.h"
#include "run/loop.h"
#include "run/options.h"
#include "swarm/swarm.h"
#include "trace/arguments.h"

namespace hybrid {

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
  Swarm<P> swarm(generator, problem);
  for (int run = 0; run < static_cast<int>(seeds.size()); ++run) {
    generator.seedGenerator(seeds[run]);
    runGenerations(swarm, [&](std::int64_t generation) {
      const Particle<P>& best = swarm.pbest()[swarm.bestOfPbest()];
      rowSink(TraceRow{run, seeds[run], static_cast<int>(generation),
                       swarm.evaluationsSinceInitialization(), generator.drawsSinceSeeding(),
                       best.fitness, best.violation});
      return generation == generations;
    });
  }
}

// One CSV row, the seed to two decimals as the command line gave it; written whole, under
// `output` if given, which an interruption waits for.
void writeRow(std::ostream& csv, std::timed_mutex* output, const TraceRow& row);

// The rows of writeTrace, without the header, for any problem: the runs of the seeds K / 100.0.
template <Problem P>
void writeRunsOf(const P& problem, const std::vector<int>& seedHundredths, int generations,
                 std::ostream& csv, std::timed_mutex* output = nullptr) {
  std::vector<double> seeds;
  for (const int seed : seedHundredths) seeds.push_back(seed / 100.0);
  traceRuns(problem, seeds, generations, [&](const TraceRow& row) { writeRow(csv, output, row); });
}

// The runs, in order on one generator as the experiment performs them, as CSV:
// a row after initialisation and after every generation.
void writeTrace(const TraceOptions& options, std::ostream& csv);

}  // namespace hybrid
