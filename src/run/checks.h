#pragma once

#include <limits>
#include <span>

#include "run/options.h"

namespace hybrid {

// What keeps every value a run computes finite, for a variable whose bounds are at most B from 0
// and whose width is at most W. Every point the swarm keeps lies in the box, so a difference of
// two is at most W, and a normal deviate of the polar method is below 12.2 in magnitude (its
// smallest s is 2^-106, sqrt(-2 ln s) = 12.12). A PSO move adds at most 24.3 W to a coordinate
// and its repair subtracts a bound: 2 B + 24.3 W. A DE mutant (F <= 1, rand/2 and
// current-to-best with two differences) is at most B + 2 W, its reflection at 2 lo then 2 hi
// at most 5 B + 2 W; the uniform initialisation and the redraws stay within B + W. With
// B <= max / 16 and W <= max / 32 the largest is below 0.89 max: finite, with room for rounding.
inline constexpr double largestBoundMagnitude = std::numeric_limits<double>::max() / 16;
inline constexpr double largestBoxWidth = std::numeric_limits<double>::max() / 32;

// The seed in [0, 1); a budget of no negative generations, or of evaluations enough for the
// initialisation. Throws std::invalid_argument, before any draw, with a one-line message.
void checkOptions(const RunOptions& options);

// A box, finite and ordered, whose every variable the swarm's arithmetic keeps finite: at most
// largestBoxWidth wide, its bounds at most largestBoundMagnitude from 0. Throws
// std::invalid_argument naming the variable, before any draw.
void checkBoxArithmetic(std::span<const double> lower, std::span<const double> upper);

}  // namespace hybrid
