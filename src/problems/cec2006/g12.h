#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g12: 3 variables, a concave quadratic over the union of 729 balls of radius 0.25 centred at
// the points (p, q, r), p, q, r in 1..9. The union is one inequality: the smallest of the 729.
struct G12 {
  static constexpr std::string_view name = "g12";
  static constexpr double fstar = -1.0;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0, 0, 0};
  static constexpr Point<dimension> upperBound = {10, 10, 10};

  static double objective(const Point<dimension>& x) {
    return -(100.0 - square(x[0] - 5.0) - square(x[1] - 5.0) - square(x[2] - 5.0)) / 100.0;
  }

  // The least of the 729 sums is the sum of the least squares, bit for bit: rounding is
  // monotone, so no sum of other squares can round below it. A NaN coordinate stays NaN.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {nearestSquare(x[0]) + nearestSquare(x[1]) + nearestSquare(x[2]) - 0.0625};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  // The least (v - c)^2 over the centres' coordinates c = 1..9.
  static double nearestSquare(double v) {
    double nearest = square(v - 1.0);
    for (int c = 2; c <= 9; ++c) nearest = std::min(nearest, square(v - c));
    return nearest;
  }
};

static_assert(Problem<G12>);

}  // namespace hybrid::cec2006
