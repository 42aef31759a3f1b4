#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC08, process synthesis: 2 variables, x2 integer-coded, a linear cost and 2 inequalities.
struct RC08 {
  static constexpr std::string_view name = "RC08";
  static constexpr double fstar = 2.0;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 2;
  // x2 in [-0.51, -0.5] rounds to -1: the choice is not binary in this box.
  static constexpr Point<dimension> lowerBound = {0, -0.51};
  static constexpr Point<dimension> upperBound = {1.6, 1.49};

  static double objective(const Point<dimension>& x) {
    const double y = choice(x);
    return 2.0 * x[0] + y;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double y = choice(x);
    return {
        1.25 - x[0] * x[0] - y,
        x[0] + y - 1.6,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  // Halves away from zero, as the code's round; rint would send 0.5 to 0.
  static double choice(const Point<dimension>& x) { return std::round(x[1]); }
};

static_assert(Problem<RC08>);

}  // namespace hybrid::cec2020
