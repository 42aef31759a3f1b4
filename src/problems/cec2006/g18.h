/*
 * Evaluates a cost and its limits on coordinate pairs, through static functions that share no
 * state. The first nine inequalities keep squared lengths within 1, and the last four repeat parts
 * of the objective, so the two functions must change together.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g18: 9 variables, a bilinear objective and 13 quadratic inequalities; f* is -sqrt(3)/2 to
// the digits published.
struct G18 {
  static constexpr std::string_view name = "g18";
  static constexpr double fstar = -0.866025403784439;
  static constexpr int dimension = 9;
  static constexpr int inequalityCount = 13;
  static constexpr int equalityCount = 0;
  // x9 alone starts at 0; g2 then holds it to 0..1, well below its upper bound of 20.
  static constexpr Point<dimension> lowerBound = {-10, -10, -10, -10, -10, -10, -10, -10, 0};
  static constexpr Point<dimension> upperBound = {10, 10, 10, 10, 10, 10, 10, 10, 20};

  static double objective(const Point<dimension>& x) {
    return -0.5 *
           (x[0] * x[3] - x[1] * x[2] + x[2] * x[8] - x[4] * x[8] + x[4] * x[7] - x[5] * x[6]);
  }

  // The -1 comes first; g9 is the corrected x7^2 + (x8 - x9)^2 - 1.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    // The last four entries negate the parts of the objective's bracket: x1 x4 - x2 x3, x3 x9, -x5
    // x9 and x5 x8 - x6 x7. Where all four are at most 0, so is f.
    return {
        -1.0 + square(x[2]) + square(x[3]),
        -1.0 + square(x[8]),
        -1.0 + square(x[4]) + square(x[5]),
        -1.0 + square(x[0]) + square(x[1] - x[8]),
        -1.0 + square(x[0] - x[4]) + square(x[1] - x[5]),
        -1.0 + square(x[0] - x[6]) + square(x[1] - x[7]),
        -1.0 + square(x[2] - x[4]) + square(x[3] - x[5]),
        -1.0 + square(x[2] - x[6]) + square(x[3] - x[7]),
        -1.0 + square(x[6]) + square(x[7] - x[8]),
        -x[0] * x[3] + x[1] * x[2],
        -x[2] * x[8],
        x[4] * x[8],
        -x[4] * x[7] + x[5] * x[6],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G18>);

}  // namespace hybrid::cec2006
