/*
 * Evaluates a mixed-integer problem in which objective and inequalities both pass x3 through
 * choice first, so every x3 that rounds to the same integer gives the same cost and constraints.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC10, process flow sheeting: 3 variables, x3 integer-coded, a quadratic cost and 3
// inequalities, one in exp.
struct RC10 {
  static constexpr std::string_view name = "RC10";
  static constexpr double fstar = 1.0765430833;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 3;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 3;
  // x3 can round to -1, 0 or 1. At -1 the third inequality is x1 + 0.8, at least 1.0 in this box.
  static constexpr Point<dimension> lowerBound = {0.2, -2.22554, -0.51};
  static constexpr Point<dimension> upperBound = {1, -1, 1.49};

  static double objective(const Point<dimension>& x) {
    const double y = choice(x);
    return -0.7 * y + 5.0 * ((x[0] - 0.5) * (x[0] - 0.5)) + 0.8;
  }

  // At x = (0.94194, -2.1, 1) the first two values are about 0 and the cost is about 1.0765,
  // matching fstar.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double y = choice(x);
    return {
        -std::exp(x[0] - 0.2) - x[1],
        x[1] + 1.1 * y + 1.0,
        x[0] - y - 0.2,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  // Halves away from zero, as the code's round.
  static double choice(const Point<dimension>& x) { return std::round(x[2]); }
};

static_assert(Problem<RC10>);

}  // namespace hybrid::cec2020
