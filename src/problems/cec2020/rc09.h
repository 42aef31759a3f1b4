#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC09, process synthesis and design: 3 variables, x3 integer-coded, one linear inequality
// and one equality in exp.
struct RC09 {
  static constexpr std::string_view name = "RC09";
  static constexpr double fstar = 2.557654574;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 1;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 2;
  static constexpr Point<dimension> lowerBound = {0.5, 0.5, -0.51};
  static constexpr Point<dimension> upperBound = {1.4, 1.4, 1.49};

  static double objective(const Point<dimension>& x) {
    const double y = choice(x);
    return -y + 2.0 * x[0] + x[1];
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {-x[0] + x[1] + choice(x)};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {x[0] - 2.0 * std::exp(-x[1])};
  }

 private:
  // Halves away from zero, as the code's round.
  static double choice(const Point<dimension>& x) { return std::round(x[2]); }
};

static_assert(Problem<RC09>);

}  // namespace hybrid::cec2020
