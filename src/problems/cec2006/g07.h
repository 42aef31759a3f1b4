/*
 * Turns one ten-variable point into a cost and eight constraint values; both functions read
 * nothing but their argument, so neither depends on the other having run.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g07: 10 variables, a quadratic objective, three linear and five quadratic inequalities.
// Where a square is written k·u·u it is rounded as (k·u)·u, where written k·u² as k·(u·u).
struct G07 {
  static constexpr std::string_view name = "g07";
  static constexpr double fstar = 24.30620906818;
  static constexpr int dimension = 10;
  static constexpr int inequalityCount = 8;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(-10.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  // The factors 5 and 7 can make (k·u)·u and k·(u·u) differ in the last bit, while 2 and 4 scale
  // exactly, so regrouping those squares may change results. At the origin the terms add up to
  // 1352.
  static double objective(const Point<dimension>& x) {
    return square(x[0]) + square(x[1]) + x[0] * x[1] - 14.0 * x[0] - 16.0 * x[1] +
           square(x[2] - 10.0) + 4.0 * (x[3] - 5.0) * (x[3] - 5.0) + square(x[4] - 3.0) +
           2.0 * (x[5] - 1.0) * (x[5] - 1.0) + 5.0 * x[6] * x[6] +
           7.0 * (x[7] - 11.0) * (x[7] - 11.0) + 2.0 * (x[8] - 10.0) * (x[8] - 10.0) +
           square(x[9] - 7.0) + 45.0;
  }

  // Zero or less means satisfied, and the linear inequalities come first. At the origin the values
  // are -105, 0, -12, -72, -4, 8, 34 and 768, so the second sits exactly on its limit and the last
  // three are violated.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        -105.0 + 4.0 * x[0] + 5.0 * x[1] - 3.0 * x[6] + 9.0 * x[7],
        10.0 * x[0] - 8.0 * x[1] - 17.0 * x[6] + 2.0 * x[7],
        -8.0 * x[0] + 2.0 * x[1] + 5.0 * x[8] - 2.0 * x[9] - 12.0,
        3.0 * (x[0] - 2.0) * (x[0] - 2.0) + 4.0 * (x[1] - 3.0) * (x[1] - 3.0) + 2.0 * x[2] * x[2] -
            7.0 * x[3] - 120.0,
        5.0 * x[0] * x[0] + 8.0 * x[1] + square(x[2] - 6.0) - 2.0 * x[3] - 40.0,
        square(x[0]) + 2.0 * (x[1] - 2.0) * (x[1] - 2.0) - 2.0 * x[0] * x[1] + 14.0 * x[4] -
            6.0 * x[5],
        0.5 * (x[0] - 8.0) * (x[0] - 8.0) + 2.0 * (x[1] - 4.0) * (x[1] - 4.0) + 3.0 * x[4] * x[4] -
            x[5] - 30.0,
        -3.0 * x[0] + 6.0 * x[1] + 12.0 * (x[8] - 8.0) * (x[8] - 8.0) - 7.0 * x[9],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G07>);

}  // namespace hybrid::cec2006
