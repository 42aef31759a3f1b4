#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g11: 2 variables, a quadratic on a parabola; f* = 0.7499 lies below the exact optimum 0.75
// because the best-known point uses the equality tolerance.
struct G11 {
  static constexpr std::string_view name = "g11";
  static constexpr double fstar = 0.7499;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound = {-1, -1};
  static constexpr Point<dimension> upperBound = {1, 1};

  static double objective(const Point<dimension>& x) { return square(x[0]) + square(x[1] - 1.0); }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {x[1] - square(x[0])};
  }
};

static_assert(Problem<G11>);

}  // namespace hybrid::cec2006
