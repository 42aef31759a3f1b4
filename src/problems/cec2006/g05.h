#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g05: 4 variables, a cubic cost, two linear inequalities and three equalities in sines.
struct G05 {
  static constexpr std::string_view name = "g05";
  static constexpr double fstar = 5126.4967140071;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 3;
  static constexpr Point<dimension> lowerBound = {0, 0, -0.55, -0.55};
  static constexpr Point<dimension> upperBound = {1200, 1200, 0.55, 0.55};

  // The coefficient of x2^3 is the quotient 0.000002/3 rounded once, not a decimal.
  static double objective(const Point<dimension>& x) {
    return 3.0 * x[0] + 0.000001 * std::pow(x[0], 3.0) + 2.0 * x[1] +
           (0.000002 / 3.0) * std::pow(x[1], 3.0);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        -x[3] + x[2] - 0.55,
        -x[2] + x[3] - 0.55,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        1000.0 * std::sin(-x[2] - 0.25) + 1000.0 * std::sin(-x[3] - 0.25) + 894.8 - x[0],
        1000.0 * std::sin(x[2] - 0.25) + 1000.0 * std::sin(x[2] - x[3] - 0.25) + 894.8 - x[1],
        1000.0 * std::sin(x[3] - 0.25) + 1000.0 * std::sin(x[3] - x[2] - 0.25) + 1294.8,
    };
  }
};

static_assert(Problem<G05>);

}  // namespace hybrid::cec2006
