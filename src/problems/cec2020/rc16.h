/*
 * Evaluates the cost and limits as sums of power products, with no state between calls. The
 * objective and the inequalities work on the same raw, unrounded point. Both divide by variables
 * and raise them to fractional powers, so they rely on strictly positive inputs, which the bounds
 * provide.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC16: cost of an industrial refrigeration system, 14 variables, 15 inequalities.
struct RC16 {
  static constexpr std::string_view name = "RC16";
  static constexpr double fstar = 3.2213000814e-2;
  static constexpr int dimension = 14;
  static constexpr int inequalityCount = 15;
  static constexpr int equalityCount = 0;
  // Zero would make the reciprocals infinite. At 0.001 they stay finite: the first inequality
  // gives 1.524 * 1000 - 1 = 1523.
  static constexpr Point<dimension> lowerBound = {0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001,
                                                  0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001};
  static constexpr Point<dimension> upperBound = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 15;

  // Fifteen products summed left to right; every u^(-1) is 1/u multiplied in where it stands.
  static double objective(const Point<dimension>& x) {
    // The x1 square enters five cost terms and the x2 square two, so a change here reaches all of
    // them.
    const double x1Squared = x[0] * x[0];
    const double x2Squared = x[1] * x[1];
    return 63098.88 * x[1] * x[3] * x[11] + 5441.5 * x2Squared * x[11] +
           115055.5 * std::pow(x[1], 1.664) * x[5] + 6172.27 * x2Squared * x[5] +
           63098.88 * x[0] * x[2] * x[10] + 5441.5 * x1Squared * x[10] +
           115055.5 * std::pow(x[0], 1.664) * x[4] + 6172.27 * x1Squared * x[4] +
           140.53 * x[0] * x[10] + 281.29 * x[2] * x[10] + 70.26 * x1Squared +
           281.29 * x[0] * x[2] + 281.29 * (x[2] * x[2]) +
           14437.0 * std::pow(x[7], 1.8812) * std::pow(x[11], 0.3424) * x[9] * (1.0 / x[13]) *
               x1Squared * x[6] * (1.0 / x[8]) +
           20470.2 * std::pow(x[6], 2.893) * std::pow(x[10], 0.316) * x1Squared;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    // Shared by two terms of the eleventh inequality that pull in opposite directions: one
    // subtracts it times x8, the other adds it times x8^0.2.
    const double p13 = std::pow(x[12], 2.1195);
    // Every entry ends in - 1.0, so its limit lies where the rest equals 1; x7 = 2 gives 0.762 - 1
    // = -0.238 in the first. Division and multiplication run left to right: 0.0833 / x13 * x14 has
    // x14 in the numerator.
    return {
        1.524 * (1.0 / x[6]) - 1.0,
        1.524 * (1.0 / x[7]) - 1.0,
        0.07789 * x[0] - 2.0 * (1.0 / x[6]) * x[8] - 1.0,
        7.05305 * (1.0 / x[8]) * (x[0] * x[0]) * x[9] * (1.0 / x[7]) * (1.0 / x[1]) *
                (1.0 / x[13]) -
            1.0,
        0.0833 / x[12] * x[13] - 1.0,
        0.04771 * x[9] * std::pow(x[7], 1.8812) * std::pow(x[11], 0.3424) - 1.0,
        0.0488 * x[8] * std::pow(x[6], 1.893) * std::pow(x[10], 0.316) - 1.0,
        0.0099 * x[0] / x[2] - 1.0,
        0.0193 * x[1] / x[3] - 1.0,
        0.0298 * x[0] / x[4] - 1.0,
        47.136 * std::pow(x[1], 0.333) / x[9] * x[11] - 1.333 * x[7] * p13 +
            62.08 * p13 * std::pow(x[7], 0.2) / (x[11] * x[9]) - 1.0,
        0.056 * x[1] / x[5] - 1.0,
        2.0 / x[8] - 1.0,
        2.0 / x[9] - 1.0,
        x[11] / x[10] - 1.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC16>);

}  // namespace hybrid::cec2020
