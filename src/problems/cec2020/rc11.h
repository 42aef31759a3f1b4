#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC11, two-reactor problem: 7 variables, the reactor choices x5 and x6 integer-coded, a
// linear cost, 4 inequalities and 4 equalities. It is the code's 7-variable model, not the
// report's 8-variable one.
struct RC11 {
  static constexpr std::string_view name = "RC11";
  static constexpr double fstar = 99.238463653;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 4;
  static constexpr int equalityCount = 4;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 8;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, -0.51, -0.51, 0};
  static constexpr Point<dimension> upperBound = {20, 20, 10, 10, 1.49, 1.49, 40};

  static double objective(const Point<dimension>& x) {
    const Choices y = choices(x);
    return 7.5 * y.y1 + 5.5 * y.y2 + 7.0 * x[2] + 6.0 * x[3] + 5.0 * x[6];
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Choices y = choices(x);
    return {
        x[2] - 10.0 * y.y1,
        x[3] - 10.0 * y.y2,
        x[0] - 20.0 * y.y1,
        x[1] - 20.0 * y.y2,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const Choices y = choices(x);
    const double z1 = 0.9 * (1.0 - std::exp(-0.5 * x[2])) * x[0];
    const double z2 = 0.8 * (1.0 - std::exp(-0.4 * x[3])) * x[1];
    return {
        y.y1 + y.y2 - 1.0,
        z1 + z2 - 10.0,
        x[0] + x[1] - x[6],
        z1 * y.y1 + z2 * y.y2 - 10.0,
    };
  }

 private:
  struct Choices {
    double y1, y2;
  };

  // Halves away from zero, as the code's round.
  static Choices choices(const Point<dimension>& x) { return {std::round(x[4]), std::round(x[5])}; }
};

static_assert(Problem<RC11>);

}  // namespace hybrid::cec2020
