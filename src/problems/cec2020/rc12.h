#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC12, process synthesis: 7 variables, x4..x7 integer-coded, a polynomial cost with a log
// and 9 inequalities.
struct RC12 {
  static constexpr std::string_view name = "RC12";
  static constexpr double fstar = 2.9248305537;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 9;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 9;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, -0.51, -0.51, -0.51, -0.51};
  static constexpr Point<dimension> upperBound = {100, 100, 100, 1.49, 1.49, 1.49, 1.49};

  // (x1 - 1)^22 is the code's fault, kept: Table 4's f* is its value. It is pow, not a chain
  // of products. y4 = -1 gives -ln(0) = +infinity.
  static double objective(const Point<dimension>& x) {
    const Choices y = choices(x);
    return (y.y1 - 1.0) * (y.y1 - 1.0) + (y.y2 - 1.0) * (y.y2 - 1.0) + (y.y3 - 1.0) * (y.y3 - 1.0) -
           std::log(y.y4 + 1.0) + std::pow(x[0] - 1.0, 22.0) + (x[1] - 2.0) * (x[1] - 2.0) +
           (x[2] - 3.0) * (x[2] - 3.0);
  }

  // g2's y3^2 is the code's (the report has x6^3).
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Choices y = choices(x);
    return {
        x[0] + x[1] + x[2] + y.y1 + y.y2 + y.y3 - 5.0,
        y.y3 * y.y3 + x[0] * x[0] + x[1] * x[1] + x[2] * x[2] - 5.5,
        x[0] + y.y1 - 1.2,
        x[1] + y.y2 - 1.8,
        x[2] + y.y3 - 2.5,
        x[0] + y.y4 - 1.2,
        y.y2 * y.y2 + x[1] * x[1] - 1.64,
        y.y3 * y.y3 + x[2] * x[2] - 4.25,
        y.y2 * y.y2 + x[2] * x[2] - 4.64,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  struct Choices {
    double y1, y2, y3, y4;
  };

  // Halves away from zero, as the code's round.
  static Choices choices(const Point<dimension>& x) {
    return {std::round(x[3]), std::round(x[4]), std::round(x[5]), std::round(x[6])};
  }
};

static_assert(Problem<RC12>);

}  // namespace hybrid::cec2020
