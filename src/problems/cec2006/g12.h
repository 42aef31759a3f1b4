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

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    double nearest = outsideBall(x, 0);
    for (int ball = 1; ball < ballCount; ++ball) nearest = std::min(nearest, outsideBall(x, ball));
    return {nearest};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr int ballCount = 9 * 9 * 9;

  // (x1 - p)^2 + (x2 - q)^2 + (x3 - r)^2 - 0.0625 for ball = 81 (p - 1) + 9 (q - 1) + (r - 1).
  static double outsideBall(const Point<dimension>& x, int ball) {
    const double p = ball / 81 + 1;
    const double q = ball / 9 % 9 + 1;
    const double r = ball % 9 + 1;
    return square(x[0] - p) + square(x[1] - q) + square(x[2] - r) - 0.0625;
  }
};

static_assert(Problem<G12>);

}  // namespace hybrid::cec2006
