// hybrid-trace's command line, the fuzzer's bytes its words between NUL bytes: parsed only, no
// run traced. What it accepts is a trace that can run; what it refuses gets one line of error and
// the usage line, with status 2; help goes to the output with status 0.
#include <sstream>
#include <string>

#include "problems/suites.h"
#include "support.h"
#include "trace/arguments.h"

namespace {

using hybrid::fuzz::require;

const std::string usageLine =
    "Usage: hybrid-trace" + std::string(hybrid::traceUsageArguments) + "\n";

void checkAccepted(const hybrid::TraceOptions& options) {
  require(hybrid::findProblem(options.problem) != nullptr, "an accepted problem is known");
  require(options.generations >= 0 && options.generations <= hybrid::maxTraceGenerations,
          "accepted generations are in range");
  require(!options.seedHundredths.empty(), "an accepted trace has a seed");
  require(options.method == hybrid::Method::classic || options.method == hybrid::Method::epsilon,
          "an accepted method is classic or epsilon");
  for (const int seed : options.seedHundredths) {
    require(seed >= 0 && seed <= 99, "an accepted seed is 0 to 99");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hybrid::fuzz::CommandLine line("hybrid-trace", hybrid::fuzz::textOf(data, size));
  std::ostringstream out;
  std::ostringstream err;
  const hybrid::TraceArguments parsed =
      hybrid::parseTraceArguments(line.argc(), line.argv(), out, err);
  hybrid::fuzz::checkParse(parsed, out.str(), err.str(), "hybrid-trace", usageLine, line.words(),
                           checkAccepted);
  return 0;
}
