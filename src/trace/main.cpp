#include <iostream>

#include "trace/trace.h"

namespace {

// The trace or the help is all the output there is, so losing it is a failure.
int failIfUnwritten(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "g01-trace: cannot write standard output" << std::endl;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const g01::TraceArguments arguments = g01::parseTraceArguments(argc, argv, std::cout, std::cerr);
  if (!arguments.options) return failIfUnwritten(arguments.exitStatus);
  g01::writeTrace(*arguments.options, std::cout);
  return failIfUnwritten(0);
}
