#pragma once

#include "run/options.h"

namespace hybrid {

// The seed in [0, 1); a budget of no negative generations, or of evaluations enough for the
// initialisation. Throws std::invalid_argument, before any draw, with a one-line message.
void checkOptions(const RunOptions& options);

}  // namespace hybrid
