// hybrid-sweep's command line, the fuzzer's bytes its words between NUL bytes: parsed only, no
// sweep run and no file written. What it accepts is a sweep that can run; what it refuses gets
// one line of error and the usage, with status 2; help goes to the output with status 0.
#include <sstream>
#include <string>

#include "problems/suites.h"
#include "support.h"
#include "sweep/arguments.h"

namespace {

using hybrid::fuzz::require;

constexpr int cores = 4;

void checkAccepted(const hybrid::SweepOptions& options) {
  require(!options.problems.empty(), "an accepted sweep has a problem");
  for (const std::string& problem : options.problems) {
    require(hybrid::findProblem(problem) != nullptr, "an accepted problem is known");
  }
  require(options.firstSeed >= 0 && options.runs >= 1 && options.firstSeed + options.runs <= 100,
          "accepted seeds are 0 to 99");
  require(!options.evaluations ||
              (*options.evaluations >= 100 && *options.evaluations <= hybrid::largestBudget),
          "an accepted budget is in range");
  require(options.threads >= 1 && options.threads <= hybrid::largestThreadCount,
          "accepted threads are in range");
  require(!options.runsCsv || !options.runsCsv->empty(), "an accepted runs CSV has a name");
  require(!options.convergenceCsv || !options.convergenceCsv->empty(),
          "an accepted convergence CSV has a name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hybrid::fuzz::CommandLine line("hybrid-sweep", hybrid::fuzz::textOf(data, size));
  std::ostringstream out;
  std::ostringstream err;
  const hybrid::SweepArguments parsed =
      hybrid::parseSweepArguments(line.argc(), line.argv(), hybrid::problemTable, cores, out, err);
  hybrid::fuzz::checkParse(parsed, out.str(), err.str(), "hybrid-sweep",
                           std::string(hybrid::sweepUsage) + "\n", line.words(), checkAccepted);
  return 0;
}
