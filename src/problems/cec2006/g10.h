/*
 * Gives the cost and six constraint values of an eight-variable point, each computed from that
 * point alone.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g10: 8 variables, a linear objective, three linear and three bilinear inequalities.
struct G10 {
  static constexpr std::string_view name = "g10";
  static constexpr double fstar = 7049.24802052867;
  static constexpr int dimension = 8;
  static constexpr int inequalityCount = 6;
  static constexpr int equalityCount = 0;
  // x1 from 100, x2 and x3 from 1000, x4..x8 from 10 to 1000.
  static constexpr Point<dimension> lowerBound = {100, 1000, 1000, 10, 10, 10, 10, 10};
  static constexpr Point<dimension> upperBound = {10000, 10000, 10000, 1000,
                                                  1000,  1000,  1000,  1000};

  // The other five variables affect the result only through the inequalities. The lower bound is
  // the cheapest corner at 2100, but it violates the last inequality.
  static double objective(const Point<dimension>& x) { return x[0] + x[1] + x[2]; }

  // The first three are scaled to a limit of 1, so x[3] + x[5] may reach 400; the last three are
  // unscaled. At the lower bound the first is -0.95 and the last 1225000.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        -1.0 + 0.0025 * (x[3] + x[5]),
        -1.0 + 0.0025 * (x[4] + x[6] - x[3]),
        -1.0 + 0.01 * (x[7] - x[4]),
        -x[0] * x[5] + 833.33252 * x[3] + 100.0 * x[0] - 83333.333,
        -x[1] * x[6] + 1250.0 * x[4] + x[1] * x[3] - 1250.0 * x[3],
        -x[2] * x[7] + 1250000.0 + x[2] * x[4] - 2500.0 * x[4],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G10>);

}  // namespace hybrid::cec2006
