/*
 * Runs hybrid-trace: repairs the standard streams, parses the arguments, writes the trace to
 * standard output and checks that it got there.
 */
#include <iostream>
#include <string_view>
#include <system_error>

#include "platform/standard_streams.h"
#include "trace/write_trace.h"

namespace {

// The trace or the help is all the output there is, so losing it is a failure.
int cannotWriteOutput(std::string_view program) {
  std::cerr << program << ": cannot write standard output" << std::endl;
  return 1;
}

// Flushes first, because a full disk may show only then; lost output turns even a status of 0 into
// 1.
int failIfUnwritten(std::string_view program, int status) {
  std::cout.flush();
  return std::cout ? status : cannotWriteOutput(program);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view program = hybrid::traceProgramName(argc > 0 ? argv[0] : nullptr);
  try {
    // Comes before anything is parsed or printed, so that a closed output ends the program before
    // any run.
    if (hybrid::reopenClosedStandardStreams().outputClosed) return cannotWriteOutput(program);
    const hybrid::TraceArguments arguments =
        hybrid::parseTraceArguments(argc, argv, std::cout, std::cerr);
    if (!arguments.options) return failIfUnwritten(program, arguments.exitStatus);
    hybrid::writeTrace(*arguments.options, std::cout);
    return failIfUnwritten(program, 0);
  } catch (const std::system_error& error) {
    std::cerr << program << ": " << error.what() << std::endl;
    return 1;
  }
}
