/*
 * Evaluates one fixed five-variable problem at a given point; objective and constraint values are
 * separate functions of that point alone, and the Problem concept is checked against the type at
 * compile time.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g04: 5 variables, a quadratic objective and three quadratic expressions each bounded from
// both sides, one inequality a side.
struct G04 {
  static constexpr std::string_view name = "g04";
  static constexpr double fstar = -30665.53867178332;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 6;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {78, 33, 27, 27, 27};
  static constexpr Point<dimension> upperBound = {102, 45, 45, 45, 45};

  static double objective(const Point<dimension>& x) {
    return 5.3578547 * x[2] * x[2] + 0.8356891 * x[0] * x[4] + 37.293239 * x[0] - 40792.141;
  }

  // The six results come in pairs, upper side first, and a side holds when its value is zero or
  // less. The three expressions must lie in 0 to 92, 90 to 110 and 20 to 25; if the first equals
  // 95, its pair is 3 and -95, so only the upper side is violated.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        85.334407 + 0.0056858 * x[1] * x[4] + 0.0006262 * x[0] * x[3] - 0.0022053 * x[2] * x[4] -
            92.0,
        -85.334407 - 0.0056858 * x[1] * x[4] - 0.0006262 * x[0] * x[3] + 0.0022053 * x[2] * x[4],
        80.51249 + 0.0071317 * x[1] * x[4] + 0.0029955 * x[0] * x[1] + 0.0021813 * x[2] * x[2] -
            110.0,
        -80.51249 - 0.0071317 * x[1] * x[4] - 0.0029955 * x[0] * x[1] - 0.0021813 * x[2] * x[2] +
            90.0,
        9.300961 + 0.0047026 * x[2] * x[4] + 0.0012547 * x[0] * x[2] + 0.0019085 * x[2] * x[3] -
            25.0,
        -9.300961 - 0.0047026 * x[2] * x[4] - 0.0012547 * x[0] * x[2] - 0.0019085 * x[2] * x[3] +
            20.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G04>);

}  // namespace hybrid::cec2006
