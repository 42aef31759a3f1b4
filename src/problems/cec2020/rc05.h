/*
 * Scores a point by pure static functions, callable in any order: a negated profit to minimise,
 * then two arrays of constraint values. The ninth variable multiplies x7 and x8 in both arrays,
 * which makes the problem bilinear.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC05, Haverly's pooling problem: 9 variables, a linear profit, 2 bilinear inequalities
// (quality) and 4 equalities (flows).
struct RC05 {
  static constexpr std::string_view name = "RC05";
  static constexpr double fstar = -400.0056;
  static constexpr int dimension = 9;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 4;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 6;
  // The code writes -0*ones(1,9): the lower corner is -0.0 in every coordinate.
  static constexpr Point<dimension> lowerBound = {-0.0, -0.0, -0.0, -0.0, -0.0,
                                                  -0.0, -0.0, -0.0, -0.0};
  static constexpr Point<dimension> upperBound = {100, 200, 100, 100, 100, 100, 200, 100, 200};

  static double objective(const Point<dimension>& x) {
    // The leading minus turns profit into a cost: x2 = 200, x4 = x6 = x8 = 100, x9 = 1 and the
    // rest 0 gives -(3000 - 1600 - 1000) = -400.
    return -(9.0 * x[0] + 15.0 * x[1] - 6.0 * x[2] - 16.0 * x[3] - 10.0 * (x[4] + x[5]));
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {
        x[8] * x[6] + 2.0 * x[4] - 2.5 * x[0],
        x[8] * x[7] + 2.0 * x[5] - 1.5 * x[1],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    // At that same point all four are 0; the last is 100 - 0 - 100.
    return {
        x[6] + x[7] - x[2] - x[3],
        x[0] - x[6] - x[4],
        x[1] - x[7] - x[5],
        x[8] * x[6] + x[8] * x[7] - 3.0 * x[2] - x[3],
    };
  }
};

static_assert(Problem<RC05>);

}  // namespace hybrid::cec2020
