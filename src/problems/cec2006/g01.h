#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g01: 13 variables, a quadratic objective and 9 linear inequalities; f* = -15 at
// x = (1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 1).
struct G01 {
  static constexpr std::string_view name = "g01";
  static constexpr double fstar = -15.0;
  static constexpr int dimension = 13;
  static constexpr int inequalityCount = 9;
  static constexpr int equalityCount = 0;
  // x1..x9 and x13 in [0, 1], x10..x12 in [0, 100].
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static constexpr Point<dimension> upperBound = {1, 1, 1, 1, 1, 1, 1, 1, 1, 100, 100, 100, 1};

  // 5 sum(x1..x4) - 5 sum(x1^2..x4^2) - sum(x5..x13), summed in index order.
  static double objective(const Point<dimension>& x) {
    double s1 = 0.0;
    for (int j = 0; j < 4; ++j) s1 += x[j];
    s1 = s1 * 5.0;
    double s2 = 0.0;
    // The product, not pow(x, 2.0): pow may differ in the last bit.
    for (int j = 0; j < 4; ++j) s2 = x[j] * x[j] + s2;
    s2 = 5.0 * s2;
    double s3 = 0.0;
    for (int j = 4; j < dimension; ++j) s3 += x[j];
    return (s1 - s2) - s3;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        (((2.0 * x[0] + 2.0 * x[1]) + x[9]) + x[10]) - 10.0,
        (((2.0 * x[0] + 2.0 * x[2]) + x[9]) + x[11]) - 10.0,
        (((2.0 * x[1] + 2.0 * x[2]) + x[10]) + x[11]) - 10.0,
        (-8.0 * x[0]) + x[9],
        (-8.0 * x[1]) + x[10],
        (-8.0 * x[2]) + x[11],
        ((-2.0 * x[3]) - x[4]) + x[9],
        ((-2.0 * x[5]) - x[6]) + x[10],
        ((-2.0 * x[7]) - x[8]) + x[11],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G01>);

}  // namespace hybrid::cec2006
