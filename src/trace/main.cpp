#include <iostream>
#include <system_error>

#include "platform/standard_streams.h"
#include "trace/trace.h"

namespace {

// The trace or the help is all the output there is, so losing it is a failure.
int cannotWriteOutput() {
  std::cerr << "g01-trace: cannot write standard output" << std::endl;
  return 1;
}

int failIfUnwritten(int status) {
  std::cout.flush();
  return std::cout ? status : cannotWriteOutput();
}

}  // namespace

int main(int argc, char** argv) try {
  if (g01::reopenClosedStandardStreams().outputClosed) return cannotWriteOutput();
  const g01::TraceArguments arguments = g01::parseTraceArguments(argc, argv, std::cout, std::cerr);
  if (!arguments.options) return failIfUnwritten(arguments.exitStatus);
  g01::writeTrace(*arguments.options, std::cout);
  return failIfUnwritten(0);
} catch (const std::system_error& error) {
  std::cerr << "g01-trace: " << error.what() << std::endl;
  return 1;
}
