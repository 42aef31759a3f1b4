/*
 * Computes an exponential cost and three equality residuals from one five-variable point, with no
 * state between calls.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g13: 5 variables, the exponential of their product under three nonlinear equalities.
struct G13 {
  static constexpr std::string_view name = "g13";
  static constexpr double fstar = 0.053941514041898;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 3;
  static constexpr Point<dimension> lowerBound = {-2.3, -2.3, -3.2, -3.2, -3.2};
  static constexpr Point<dimension> upperBound = {2.3, 2.3, 3.2, 3.2, 3.2};

  // The cost is 1 whenever a variable is 0; going lower needs a negative product, about -2.92 at
  // fstar.
  static double objective(const Point<dimension>& x) {
    return std::exp(x[0] * x[1] * x[2] * x[3] * x[4]);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // Each residual is signed and is zero when its equality holds. The point (-1, 0, 3, 0, 0) meets
  // all three. The cubes keep their sign, and the last equality needs x[0] or x[1] negative.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        square(x[0]) + square(x[1]) + square(x[2]) + square(x[3]) + square(x[4]) - 10.0,
        x[1] * x[2] - 5.0 * x[3] * x[4],
        std::pow(x[0], 3.0) + std::pow(x[1], 3.0) + 1.0,
    };
  }
};

static_assert(Problem<G13>);

}  // namespace hybrid::cec2006
