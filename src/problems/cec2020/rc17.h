/*
 * Computes the spring's weight measure and four normalised limits directly from the three
 * continuous variables. The returned array is sized by inequalityCount, which is independent of
 * declaredConstraintCount, so the two must not be merged.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC17: weight of a tension/compression spring (wire diameter, coil diameter, active
// coils), 3 variables, 4 inequalities.
struct RC17 {
  static constexpr std::string_view name = "RC17";
  static constexpr double fstar = 1.2665232788e-2;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 4;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.05, 0.25, 2};
  static constexpr Point<dimension> upperBound = {2, 1.3, 15};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  // The organisers' bookkeeping declares 3 inequalities although the code returns 4.
  static constexpr int declaredConstraintCount = 3;

  // At the lower bounds this is 0.05 * 0.05 * 0.25 * (2 + 2) = 0.0025, below fstar, so the
  // constraints decide the optimum.
  static double objective(const Point<dimension>& x) { return x[0] * x[0] * x[1] * (x[2] + 2.0); }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    // The second inequality's divisor equals 12566 x1³ (x2 - x1), so its sign follows x2 - x1. The
    // last inequality reaches zero when x1 + x2 = 1.5.
    const double x1Fourth = std::pow(x[0], 4.0);
    const double x1Squared = x[0] * x[0];
    return {
        1.0 - x[1] * x[1] * x[1] * x[2] / (71785.0 * x1Fourth),
        (4.0 * (x[1] * x[1]) - x[0] * x[1]) / (12566.0 * (x[1] * (x1Squared * x[0]) - x1Fourth)) +
            1.0 / (5108.0 * x1Squared) - 1.0,
        1.0 - 140.45 * x[0] / (x[1] * x[1] * x[2]),
        (x[0] + x[1]) / 1.5 - 1.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC17>);

}  // namespace hybrid::cec2020
