#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC04, reactor network design: 6 variables, maximise the outlet concentration x4, one
// inequality in square roots and 4 bilinear equalities.
struct RC04 {
  static constexpr std::string_view name = "RC04";
  static constexpr double fstar = -0.38826043623;
  static constexpr int dimension = 6;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 4;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 5;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, 1e-5, 1e-5};
  static constexpr Point<dimension> upperBound = {1, 1, 1, 1, 16, 16};

  static double objective(const Point<dimension>& x) { return -x[3]; }

  // pow(u, 0.5) as the code writes it, not sqrt.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {std::pow(x[4], 0.5) + std::pow(x[5], 0.5) - 4.0};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        x[0] + k1 * x[1] * x[4] - 1.0,
        x[1] - x[0] + k2 * x[1] * x[5],
        x[2] + x[0] + k3 * x[2] * x[4] - 1.0,
        x[3] - x[2] + x[1] - x[0] + k4 * x[3] * x[5],
    };
  }

 private:
  // The rate constants; k2 and k4 are products rounded once, not decimals.
  static constexpr double k1 = 0.09755988;
  static constexpr double k2 = 0.99 * k1;
  static constexpr double k3 = 0.0391908;
  static constexpr double k4 = 0.9 * k3;
};

static_assert(Problem<RC04>);

}  // namespace hybrid::cec2020
