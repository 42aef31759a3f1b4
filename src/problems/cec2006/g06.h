#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g06: 2 variables, a cubic objective on the sliver between two circles.
struct G06 {
  static constexpr std::string_view name = "g06";
  static constexpr double fstar = -6961.81387558015;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {13, 0};
  static constexpr Point<dimension> upperBound = {100, 100};

  static double objective(const Point<dimension>& x) {
    return std::pow(x[0] - 10.0, 3.0) + std::pow(x[1] - 20.0, 3.0);
  }

  // Outside the circle of radius 10 around (5, 5), inside the one of radius 9.1 around (6, 5).
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        100.0 - square(x[0] - 5.0) - square(x[1] - 5.0),
        square(x[0] - 6.0) + square(x[1] - 5.0) - 82.81,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G06>);

}  // namespace hybrid::cec2006
