/*
 * Evaluates a problem of linear balances in which x9 is a weighted mean that ties both
 * inequalities to the second equality.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g23: 9 variables, a linear cost, two bilinear inequalities and four equalities, one of
// them bilinear.
struct G23 {
  static constexpr std::string_view name = "g23";
  static constexpr double fstar = -400.055099999999584;
  static constexpr int dimension = 9;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 4;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, 0, 0, 0, 0, 0.01};
  static constexpr Point<dimension> upperBound = {300, 300, 100, 200, 100, 300, 100, 200, 0.03};

  static double objective(const Point<dimension>& x) {
    return -9.0 * x[4] - 15.0 * x[7] + 6.0 * x[0] + 16.0 * x[1] + 10.0 * (x[5] + x[6]);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    // Multiplied out, so x5 = 0 or x8 = 0 needs no division. With x3 = x6 = 50, x5 = 100 and x9 =
    // 0.03, g1 = 1.5 + 1 - 2.5 = 0.
    return {
        x[8] * x[2] + 0.02 * x[5] - 0.025 * x[4],
        x[8] * x[3] + 0.02 * x[6] - 0.015 * x[7],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    // Once h1 holds, h2 makes x9 the mean of 0.03 and 0.01 weighted by x1 and x2: x1 = x2 = 100
    // gives x3 + x4 = 200 and x9 = 4 / 200 = 0.02.
    return {
        x[0] + x[1] - x[2] - x[3],
        0.03 * x[0] + 0.01 * x[1] - x[8] * (x[2] + x[3]),
        x[2] + x[5] - x[4],
        x[3] + x[6] - x[7],
    };
  }
};

static_assert(Problem<G23>);

}  // namespace hybrid::cec2006
