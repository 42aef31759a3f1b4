#include "trace/write_trace.h"

#include <mutex>

#include "platform/interruption.h"
#include "problems/suites.h"
#include "trace/suite_traces.h"
#include "trace/trace.h"

namespace hybrid {

void writeTrace(const TraceOptions& options, std::ostream& csv) {
  std::timed_mutex output;
  // Interrupted, the trace ends on its last whole row: what the stream holds is flushed first.
  const InterruptionGuard guard(output, [&] { csv.flush(); });
  csv << traceHeader << '\n';
  visitProblem(options.problem, [&]<Problem P>() {
    writeSuiteRuns<P>(options.seedHundredths, options.generations, csv, &output, options.method);
  });
}

}  // namespace hybrid
