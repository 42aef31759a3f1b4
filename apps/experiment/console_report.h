#pragma once

#include <ostream>

#include "swarm/g01_swarm.h"

namespace g01 {

// The console's formatting state is part of the output: the report sets the
// precision to 6 for the variables and 11 for fitness and violation and leaves
// it at 11, so every time line after the first run is written at precision 11.

// "\n Total Time taken == <seconds> seconds.\n" at the stream's current precision; not flushed.
void writeTimeLine(std::ostream& console, double elapsedSeconds);

// The best pbest entry: its 13 variables, then its fitness and violation.
void reportBestOfPbest(std::ostream& console, const Swarm& swarm);

// The run index on a line of its own.
void writeRunIndexLine(std::ostream& console, int runIndex);

}  // namespace g01
