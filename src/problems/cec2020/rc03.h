#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC03, optimal operation of an alkylation unit: 7 variables, a bilinear profit and 14
// polynomial inequalities.
struct RC03 {
  static constexpr std::string_view name = "RC03";
  static constexpr double fstar = -4529.1197395;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 14;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 14;
  static constexpr Point<dimension> lowerBound = {1000, 0, 2000, 0, 0, 0, 0};
  static constexpr Point<dimension> upperBound = {2000, 100, 4000, 100, 100, 20, 200};

  static double objective(const Point<dimension>& x) {
    return -1.715 * x[0] - 0.035 * x[0] * x[5] - 4.0565 * x[2] - 10.0 * x[1] + 0.063 * x[2] * x[4];
  }

  // Each square is formed first and enters as one factor; the factor orders differ between
  // terms, as in the code, and each product runs left to right as written.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double x6Squared = x[5] * x[5];
    return {
        0.0059553571 * x6Squared * x[0] + 0.88392857 * x[2] - 0.1175625 * x[5] * x[0] - x[0],
        1.1088 * x[0] + 0.1303533 * x[0] * x[5] - 0.0066033 * x[0] * x6Squared - x[2],
        6.66173269 * x6Squared + 172.39878 * x[4] - 56.596669 * x[3] - 191.20592 * x[5] - 10000.0,
        1.08702 * x[5] + 0.32175 * x[3] - 0.03762 * x6Squared - x[4] + 56.85075,
        0.006198 * x[6] * x[3] * x[2] + 2462.3121 * x[1] - 25.125634 * x[1] * x[3] - x[2] * x[3],
        161.18996 * x[2] * x[3] + 5000.0 * x[1] * x[3] - 489510.0 * x[1] - x[2] * x[3] * x[6],
        // 44.333333 as printed, not 133/3.
        0.33 * x[6] - x[4] + 44.333333,
        0.022556 * x[4] - 0.007595 * x[6] - 1.0,
        0.00061 * x[2] - 0.0005 * x[0] - 1.0,
        0.819672 * x[0] - x[2] + 0.819672,
        24500.0 * x[1] - 250.0 * x[1] * x[3] - x[2] * x[3],
        1020.4082 * x[3] * x[1] + 1.2244898 * x[2] * x[3] - 100000.0 * x[1],
        6.25 * x[0] * x[5] + 6.25 * x[0] - 7.625 * x[2] - 100000.0,
        1.22 * x[2] - x[5] * x[0] - x[0] + 1.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC03>);

}  // namespace hybrid::cec2020
