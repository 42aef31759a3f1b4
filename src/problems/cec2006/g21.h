/*
 * Evaluates a problem in which x4 sets x5, x6 and x7 through logarithms, while powers of x2 and x3
 * hold the cost x1 up from below.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g21: 7 variables, a linear cost, one inequality in powers and five equalities, three of
// them logarithmic.
struct G21 {
  static constexpr std::string_view name = "g21";
  static constexpr double fstar = 193.724510070035;
  static constexpr int dimension = 7;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 5;
  // With x4 in 100..300 the logarithms' arguments stay within 600..800, 400..600 and 100..500, and
  // x2, x3 >= 0 keep the 0.6 powers real.
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 100, 6.3, 5.9, 4.5};
  static constexpr Point<dimension> upperBound = {1000, 40, 40, 300, 6.7, 6.4, 6.25};

  static double objective(const Point<dimension>& x) { return x[0]; }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {-x[0] + 35.0 * std::pow(x[1], 0.6) + 35.0 * std::pow(x[2], 0.6)};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    // h1 factors as (300 - x4)(25(x5 - x6) - x3) and h2 as (100 - x4)(x2 + 25 x7 - 155.365), so
    // each also vanishes at one end of x4's range.
    return {
        -300.0 * x[2] + 7500.0 * x[4] - 7500.0 * x[5] - 25.0 * x[3] * x[4] + 25.0 * x[3] * x[5] +
            x[2] * x[3],
        100.0 * x[1] + 155.365 * x[3] + 2500.0 * x[6] - x[1] * x[3] - 25.0 * x[3] * x[6] - 15536.5,
        -x[4] + std::log(-x[3] + 900.0),
        -x[5] + std::log(x[3] + 300.0),
        -x[6] + std::log(-2.0 * x[3] + 700.0),
    };
  }
};

static_assert(Problem<G21>);

}  // namespace hybrid::cec2006
