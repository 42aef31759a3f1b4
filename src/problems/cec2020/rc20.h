#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC20: volume of a three-bar truss, 2 variables, 3 stress inequalities; length, load and
// stress are folded into the constants, as the organisers' code has them.
struct RC20 {
  static constexpr std::string_view name = "RC20";
  static constexpr double fstar = 2.6389584338e2;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 3;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0, 0};
  static constexpr Point<dimension> upperBound = {1, 1};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 3;

  static double objective(const Point<dimension>& x) {
    return (2.0 * std::sqrt(2.0) * x[0] + x[1]) * 100.0;
  }

  // At x1 = 0 the divisor is 0 and g1, g2 are infinite or NaN.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double sqrt2 = std::sqrt(2.0);
    const double divisor = sqrt2 * (x[0] * x[0]) + 2.0 * x[0] * x[1];
    return {
        (sqrt2 * x[0] + x[1]) / divisor * 2.0 - 2.0,
        x[1] / divisor * 2.0 - 2.0,
        1.0 / (sqrt2 * x[1] + x[0]) * 2.0 - 2.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC20>);

}  // namespace hybrid::cec2020
