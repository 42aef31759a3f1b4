#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "problems/checks.h"
#include "random/subtractive_generator.h"
#include "run/checks.h"
#include "run/loop.h"
#include "run/options.h"
#include "swarm/epsilon_swarm.h"
#include "swarm/swarm.h"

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

// The epsilon method's runs, each with the evaluations of that many classic generations, which
// it may spend in fewer generations: the rows after that repeat where it ended.
template <Problem P, typename RowSink>
void traceEpsilonRuns(const P& problem, std::span<const double> seeds, int generations,
                      RowSink& rowSink) {
  SubtractiveGenerator generator;
  const auto swarm = std::make_unique<EpsilonSwarm<P>>(generator, problem, EpsilonOptions{},
                                                       evaluationsOf(generations));
  for (int run = 0; run < static_cast<int>(seeds.size()); ++run) {
    generator.seedGenerator(seeds[run]);
    runGenerations(*swarm, [&](std::int64_t generation) {
      const Particle<P>& best = swarm->pbest()[swarm->bestOfPbest()];
      rowSink(TraceRow{run, seeds[run], static_cast<int>(generation),
                       swarm->evaluationsSinceInitialization(), generator.drawsSinceSeeding(),
                       best.fitness, best.violation});
      return generation == generations;
    });
  }
}

// The runs of problem, compiled or run-time, in order on one generator and one swarm as the
// experiment performs them: rowSink(row) after the initialisation and after every generation.
// A box that minimize refuses throws std::invalid_argument, with its message, before any draw.
template <Problem P, typename RowSink>
void traceRuns(const P& problem, std::span<const double> seeds, int generations, RowSink&& rowSink,
               Method method = Method::classic) {
  checkProblem(problem);
  checkBoxArithmetic(problem.lowerBound, problem.upperBound);
  if (method == Method::epsilon) return traceEpsilonRuns(problem, seeds, generations, rowSink);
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

// What receives the rows of a suite problem's compiled traces.
using TraceRowSink = std::function<void(const TraceRow&)>;

// traceRuns for the suite problem P, compiled once for every caller (suite_runs/suite_runs.h).
template <StaticProblem P>
void traceSuiteRuns(std::span<const double> seeds, int generations, const TraceRowSink& rowSink,
                    Method method) {
  traceRuns(P{}, seeds, generations, rowSink, method);
}

// The generator's seeds K / 100.0 of the runs K.
inline std::vector<double> traceSeeds(const std::vector<int>& seedHundredths) {
  std::vector<double> seeds;
  for (const int seed : seedHundredths) seeds.push_back(seed / 100.0);
  return seeds;
}

// One CSV row, the seed to two decimals as the command line gave it; written whole, under
// `output` if given, which an interruption waits for.
void writeRow(std::ostream& csv, std::timed_mutex* output, const TraceRow& row);

// The rows of a trace CSV, without the header (traceHeader), for any problem: the runs of the seeds
// K / 100.0.
template <Problem P>
void writeRunsOf(const P& problem, const std::vector<int>& seedHundredths, int generations,
                 std::ostream& csv, std::timed_mutex* output = nullptr,
                 Method method = Method::classic) {
  traceRuns(
      problem, traceSeeds(seedHundredths), generations,
      [&](const TraceRow& row) { writeRow(csv, output, row); }, method);
}

}  // namespace hybrid
