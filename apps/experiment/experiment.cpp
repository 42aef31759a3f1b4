/*
 * Drives the repeated runs. The header is written once, then one generator and one swarm serve the
 * whole loop: each run reseeds the generator before the swarm is initialised, performs its
 * generations, and sends the best pbest entry to the console and its fitness to the result file.
 */
#include "experiment/experiment.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "experiment/console_report.h"
#include "random/subtractive_generator.h"
#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

constexpr std::string_view resultHeader = "The function g01:\n";
constexpr int valuesPerLine = 4;

void appendRunValue(ResultFile& results, int runIndex, double fitness) {
  std::array<char, 64> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.12f\t", fitness);
  results.write(std::string_view(text.data(), static_cast<std::size_t>(length)));
  // Runs 3 and 7 end a line, so the values stand four to a line.
  if ((runIndex + 1) % valuesPerLine == 0) results.write("\n");
  results.flush();
}

}  // namespace

double seedFromClock(std::time_t reading) {
  std::srand(static_cast<unsigned>(reading));
  // The remainder is 0 to 99, so seeds go from 0.00 to 0.99; 37 gives 0.37.
  const int k = std::rand() % 100;
  return k / 100.0;
}

void runExperiment(Clock& clock, std::ostream& console, ResultFile& results) {
  results.write(resultHeader);
  results.flush();

  SubtractiveGenerator generator;
  Swarm swarm(generator);
  swarm.setBounds(g01LowerBound, g01UpperBound);

  for (int run = 0; run < runCount; ++run) {
    const std::time_t startTime = clock.now();
    generator.seedGenerator(seedFromClock(clock.now()));
    swarm.initializeSwarm();
    for (int generation = 0; generation < generationCount; ++generation) {
      swarm.performGeneration();
    }
    const std::time_t endTime = clock.now();

    writeTimeLine(console, std::difftime(endTime, startTime));
    const int best = swarm.bestOfPbest();
    reportBestOfPbest(console, swarm);
    writeRunIndexLine(console, run);
    appendRunValue(results, run, swarm.pbest()[best].fitness);
  }
}

}  // namespace g01
