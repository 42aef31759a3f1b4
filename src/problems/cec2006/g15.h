#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g15: 3 variables, a quadratic objective on the intersection of a sphere and a plane.
struct G15 {
  static constexpr std::string_view name = "g15";
  static constexpr double fstar = 961.715022289961;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 2;
  static constexpr Point<dimension> lowerBound = {0, 0, 0};
  static constexpr Point<dimension> upperBound = {10, 10, 10};

  static double objective(const Point<dimension>& x) {
    return 1000.0 - square(x[0]) - 2.0 * x[1] * x[1] - square(x[2]) - x[0] * x[1] - x[0] * x[2];
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // The coefficient of x2 in h2 is 14; an earlier version of the problem had 8.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        square(x[0]) + square(x[1]) + square(x[2]) - 25.0,
        8.0 * x[0] + 14.0 * x[1] + 7.0 * x[2] - 56.0,
    };
  }
};

static_assert(Problem<G15>);

}  // namespace hybrid::cec2006
