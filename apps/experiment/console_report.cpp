/*
 * Prints the lines that close a run: elapsed time, best pbest entry, run index. The caller picks
 * the order, which matters because the precision left on the stream shapes whatever is printed
 * next.
 */
#include "experiment/console_report.h"

namespace g01 {
namespace {

constexpr std::streamsize variablePrecision = 6;
constexpr std::streamsize valuePrecision = 11;

}  // namespace

void writeTimeLine(std::ostream& console, double elapsedSeconds) {
  console << "\n Total Time taken == " << elapsedSeconds << " seconds.\n";
}

void reportBestOfPbest(std::ostream& console, const Swarm& swarm) {
  const Particle& best = swarm.pbest()[swarm.bestOfPbest()];
  console << "Printing the best of pbest\n";
  console.precision(variablePrecision);
  for (const double variable : best.x) console << variable << '\t';
  // Set before the fitness line below, which relies on it.
  console.precision(valuePrecision);
  console << std::endl;
  console << "Fitness:" << best.fitness << "\t Violation: " << best.violation << std::endl;
}

void writeRunIndexLine(std::ostream& console, int runIndex) {
  console << runIndex << std::endl;
}

}  // namespace g01
