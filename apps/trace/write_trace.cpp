#include "trace/write_trace.h"

#include <mutex>
#include <vector>

#include "platform/interruption.h"
#include "suite_runs/suite_runs.h"

namespace hybrid {

void writeTrace(const TraceOptions& options, std::ostream& csv) {
  std::timed_mutex output;
  // Interrupted, the trace ends on its last whole row: what the stream holds is flushed first.
  const InterruptionGuard guard(output, [&] { csv.flush(); });
  csv << traceHeader << '\n';
  const std::vector<double> seeds = traceSeeds(options.seedHundredths);
  visitProblem(options.problem, [&]<StaticProblem P>() {
    traceSuiteRuns<P>(
        seeds, options.generations, [&](const TraceRow& row) { writeRow(csv, &output, row); },
        options.method);
  });
}

}  // namespace hybrid
