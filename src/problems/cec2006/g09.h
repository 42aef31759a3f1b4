/*
 * Maps one seven-variable point to a polynomial cost and four constraint values, keeping no state
 * between calls.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g09: 7 variables, a polynomial objective and four polynomial inequalities.
struct G09 {
  static constexpr std::string_view name = "g09";
  static constexpr double fstar = 680.630057374402;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 4;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(-10.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  // x[2] and x[4] enter only through even powers, so their signs do not change the cost. At the
  // bounds the x[4] term reaches 10^7 while the x[2] term reaches 10^4.
  static double objective(const Point<dimension>& x) {
    return square(x[0] - 10.0) + 5.0 * (x[1] - 12.0) * (x[1] - 12.0) + std::pow(x[2], 4.0) +
           3.0 * (x[3] - 11.0) * (x[3] - 11.0) + 10.0 * std::pow(x[4], 6.0) + 7.0 * x[5] * x[5] +
           std::pow(x[6], 4.0) - 4.0 * x[5] * x[6] - 10.0 * x[5] - 8.0 * x[6];
  }

  // A value of zero or less means satisfied. The origin gives -127, -282, -196 and 0, so it is
  // feasible with the last inequality exactly on its limit.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        -127.0 + 2.0 * x[0] * x[0] + 3.0 * std::pow(x[1], 4.0) + x[2] + 4.0 * x[3] * x[3] +
            5.0 * x[4],
        -282.0 + 7.0 * x[0] + 3.0 * x[1] + 10.0 * x[2] * x[2] + x[3] - x[4],
        -196.0 + 23.0 * x[0] + square(x[1]) + 6.0 * x[5] * x[5] - 8.0 * x[6],
        4.0 * x[0] * x[0] + square(x[1]) - 3.0 * x[0] * x[1] + 2.0 * x[2] * x[2] + 5.0 * x[5] -
            11.0 * x[6],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G09>);

}  // namespace hybrid::cec2006
