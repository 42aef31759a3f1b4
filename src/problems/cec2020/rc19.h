/*
 * Computes a beam's cost and, separately, the stresses, deflection and buckling load that its
 * limits compare with fixed allowances. The inequalities build intermediate quantities in order,
 * ending in a combined shear stress, from the four variables and the private load, length and
 * modulus constants.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC19: cost of a welded beam, 4 variables, 5 inequalities on shear and bending stress,
// deflection and buckling load.
struct RC19 {
  static constexpr std::string_view name = "RC19";
  static constexpr double fstar = 1.6702177263e0;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 5;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.125, 0.1, 0.1, 0.1};
  static constexpr Point<dimension> upperBound = {2, 10, 10, 2};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 5;

  static double objective(const Point<dimension>& x) {
    return 1.10471 * (x[0] * x[0]) * x[1] + 0.04811 * x[2] * x[3] * (14.0 + x[1]);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double sqrt2 = std::sqrt(2.0);
    const double x3Squared = x[2] * x[2];
    // This is the square of (x1 + x3) / 2, ready to be added to x2² / 4 under the root for radius.
    const double halfSpan = (x[0] + x[2]) * (x[0] + x[2]) / 4.0;
    // The last factor stays positive in the box: at x3 = 10 it is 1 - 10/28 * 0.7906, about 0.718.
    const double bucklingLoad =
        4.013 * youngModulus * std::sqrt(x3Squared * std::pow(x[3], 6.0) / 30.0) /
        std::pow(length, 2.0) *
        (1.0 - x[2] / (2.0 * length) * std::sqrt(youngModulus / (4.0 * shearModulus)));
    // Shares the divisor x4 x3² with deflection. The stress limit needs that product to be at
    // least 504000 / 30000 = 16.8, where the deflection is only 0.196.
    const double bendingStress = 6.0 * load * length / (x[3] * x3Squared);
    const double deflection =
        6.0 * load * std::pow(length, 3.0) / (youngModulus * x3Squared * x[3]);
    const double polarMoment = 2.0 * (sqrt2 * x[0] * x[1] * (x[1] * x[1] / 4.0 + halfSpan));
    const double radius = std::sqrt(x[1] * x[1] / 4.0 + halfSpan);
    const double moment = load * (length + x[1] / 2.0);
    const double tau2 = moment * radius / polarMoment;
    const double tau1 = load / (sqrt2 * x[0] * x[1]);
    // The cross term weights the two stresses by x2 / (2 radius), which is at most 1, so tau never
    // exceeds tau1 + tau2 beyond rounding.
    const double tau =
        std::sqrt(tau1 * tau1 + 2.0 * tau1 * tau2 * x[1] / (2.0 * radius) + tau2 * tau2);
    return {
        tau - 13600.0, bendingStress - 30000.0, x[0] - x[3], deflection - 0.25, load - bucklingLoad,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double load = 6000.0;
  // The objective carries its own literal 14.0, so changing this value alters the constraints
  // only.
  static constexpr double length = 14.0;
  static constexpr double youngModulus = 30e6;
  static constexpr double shearModulus = 12e6;
};

static_assert(Problem<RC19>);

}  // namespace hybrid::cec2020
