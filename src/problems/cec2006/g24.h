#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g24: 2 variables, a linear objective and two quartic inequalities whose feasible set has two
// disconnected parts.
struct G24 {
  static constexpr std::string_view name = "g24";
  static constexpr double fstar = -5.50801327159536;
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0, 0};
  static constexpr Point<dimension> upperBound = {3, 4};

  static double objective(const Point<dimension>& x) { return -x[0] - x[1]; }

  // The cube and the fourth power through pow: repeated products round differently, which
  // shows where g is close to 0.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        -2.0 * std::pow(x[0], 4.0) + 8.0 * std::pow(x[0], 3.0) - 8.0 * square(x[0]) + x[1] - 2.0,
        -4.0 * std::pow(x[0], 4.0) + 32.0 * std::pow(x[0], 3.0) - 88.0 * square(x[0]) +
            96.0 * x[0] + x[1] - 36.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G24>);

}  // namespace hybrid::cec2006
