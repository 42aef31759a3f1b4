#include <iostream>

#include "trace/trace.h"

int main(int argc, char** argv) {
  const g01::TraceArguments arguments = g01::parseTraceArguments(argc, argv, std::cout, std::cerr);
  if (!arguments.options) return arguments.exitStatus;
  g01::writeTrace(*arguments.options, std::cout);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
