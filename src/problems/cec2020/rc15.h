#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC15: weight of a speed reducer, 7 variables, 11 inequalities on bending, stresses and
// shaft deflections.
struct RC15 {
  static constexpr std::string_view name = "RC15";
  static constexpr double fstar = 2.9944244658e3;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 11;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {2.6, 0.7, 17, 7.3, 7.3, 2.9, 5};
  static constexpr Point<dimension> upperBound = {3.6, 0.8, 28, 8.3, 8.3, 3.9, 5.5};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 11;

  // x3, the number of teeth, stays continuous, as the organisers' code has it.
  static double objective(const Point<dimension>& x) {
    return 0.7854 * x[0] * (x[1] * x[1]) * (3.3333 * (x[2] * x[2]) + 14.9334 * x[2] - 43.0934) -
           1.508 * x[0] * (x[5] * x[5] + x[6] * x[6]) +
           7.477 * (x[5] * x[5] * x[5] + x[6] * x[6] * x[6]) +
           0.7854 * (x[3] * (x[5] * x[5]) + x[4] * (x[6] * x[6]));
  }

  // The code's scaling (27 - x1 x2² x3 rather than 27/(x1 x2² x3) - 1, ...): the same
  // feasible set, another violation.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double shaft4 = 745.0 * x[3] / (x[1] * x[2]);
    const double shaft5 = 745.0 * x[4] / (x[1] * x[2]);
    return {
        -x[0] * (x[1] * x[1]) * x[2] + 27.0,
        -x[0] * (x[1] * x[1]) * (x[2] * x[2]) + 397.5,
        // x4^(-3) multiplied in here, x5³ divided by in the next: the code writes them so.
        -x[1] * std::pow(x[5], 4.0) * x[2] * std::pow(x[3], -3.0) + 1.93,
        -x[1] * std::pow(x[6], 4.0) * x[2] / (x[4] * x[4] * x[4]) + 1.93,
        10.0 * std::pow(x[5], -3.0) * std::sqrt(16.91e6 + shaft4 * shaft4) - 1100.0,
        10.0 * std::pow(x[6], -3.0) * std::sqrt(157.5e6 + shaft5 * shaft5) - 850.0,
        x[1] * x[2] - 40.0,
        -x[0] / x[1] + 5.0,
        x[0] / x[1] - 12.0,
        1.5 * x[5] - x[3] + 1.9,
        1.1 * x[6] - x[4] + 1.9,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC15>);

}  // namespace hybrid::cec2020
