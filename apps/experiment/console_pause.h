#pragma once

#include <ostream>

namespace g01 {

// The closing "press any key" wait, without a shell: only when the input is a
// terminal, read in non-canonical, no-echo mode and restored afterwards, also
// when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the process during the wait.
// Returns the exit status, 0.
int pauseIfInteractive(int inputDescriptor, std::ostream& console);

}  // namespace g01
