/*
 * Starts the sweep program with what it needs to know of the system; a std::system_error ends it
 * with status 1.
 */
#include <unistd.h>

#include <iostream>
#include <system_error>
#include <thread>

#include "platform/standard_streams.h"
#include "sweep/program.h"

int main(int argc, char** argv) try {
  // Comes first and keeps the answer, because once reopened a closed output looks like an open
  // one.
  const bool outputClosed = hybrid::reopenClosedStandardStreams().outputClosed;
  return hybrid::runSweepProgram(argc, argv, std::cout, std::cerr,
                                 {.cores = static_cast<int>(std::thread::hardware_concurrency()),
                                  .progressOnTerminal = isatty(STDERR_FILENO) == 1,
                                  .outputClosed = outputClosed});
} catch (const std::system_error& error) {
  std::cerr << "hybrid-sweep: " << error.what() << std::endl;
  return 1;
}
