#pragma once

#include <ostream>

namespace hybrid {

// What the program learns of its surroundings before it starts.
struct SweepEnvironment {
  int cores = 1;                    // the default number of threads
  bool progressOnTerminal = false;  // standard error is a terminal
  bool outputClosed = false;        // standard output was closed at start
};

// The whole of hybrid-sweep but for its main: the sweep or the summary of runs CSVs, the
// summary on `out`, the progress and every error on `err`. Returns the exit status: 0, 1 when a
// file cannot be read or written, 2 for bad arguments.
int runSweepProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                    const SweepEnvironment& environment);

}  // namespace hybrid
