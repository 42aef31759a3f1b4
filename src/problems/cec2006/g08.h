#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g08: 2 variables, a quotient of sines with many local optima; 0/0 on the bound x1 = 0.
struct G08 {
  static constexpr std::string_view name = "g08";
  static constexpr double fstar = -0.0958250414180359;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0, 0};
  static constexpr Point<dimension> upperBound = {10, 10};

  // -sin^3(2 pi x1) sin(2 pi x2) / (x1^3 (x1 + x2)), the numerator negated before the product.
  static double objective(const Point<dimension>& x) {
    const double twoPi = 2.0 * std::numbers::pi;
    return -std::pow(std::sin(twoPi * x[0]), 3.0) * std::sin(twoPi * x[1]) /
           (std::pow(x[0], 3.0) * (x[0] + x[1]));
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        square(x[0]) - x[1] + 1.0,
        1.0 - x[0] + square(x[1] - 4.0),
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G08>);

}  // namespace hybrid::cec2006
