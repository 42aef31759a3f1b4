#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC31: error of a gear train's ratio against 1/6.931, 4 variables and no constraint. The
// teeth are not rounded, as in the organisers' code, so f* = 0 is met on a whole surface.
struct RC31 {
  static constexpr std::string_view name = "RC31";
  static constexpr double fstar = 0.0;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {12, 12, 12, 12};
  static constexpr Point<dimension> upperBound = {60, 60, 60, 60};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  // The organisers' bookkeeping declares one inequality and one equality, both identically 0:
  // they change nothing but the divisor.
  static constexpr int declaredConstraintCount = 2;

  static double objective(const Point<dimension>& x) {
    const double error = 1.0 / 6.931 - x[0] * x[1] / (x[2] * x[3]);
    return error * error;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }
  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC31>);

}  // namespace hybrid::cec2020
