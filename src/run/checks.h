#pragma once

#include <span>

#include "run/options.h"

// What is checked before a run draws anything; each failure throws std::invalid_argument
// with a message that names what is wrong.
namespace hybrid {

// Every variable's bounds finite, the lower one at most the upper one; the message names
// the variable as x[j].
void checkBox(std::span<const double> lower, std::span<const double> upper);

// The seed in [0, 1); a budget of no negative generations, or of evaluations enough for the
// initialisation.
void checkOptions(const RunOptions& options);

}  // namespace hybrid
