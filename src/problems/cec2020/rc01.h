#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC01, heat exchanger network design (case 1): 9 variables, a cost in x^0.6 and 8
// equalities, two of them logarithmic.
struct RC01 {
  static constexpr std::string_view name = "RC01";
  static constexpr double fstar = 189.31162966;
  static constexpr int dimension = 9;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 8;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 8;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, 1000, 0, 100, 100, 100};
  static constexpr Point<dimension> upperBound = {10, 200, 100, 200, 2000000, 600, 600, 600, 900};

  static double objective(const Point<dimension>& x) {
    return 35.0 * std::pow(x[0], 0.6) + 35.0 * std::pow(x[1], 0.6);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // The guards |.| + 1e-8 are the organisers' code: h7's second logarithm has no |.|, and
  // ln(600) is computed, not a decimal.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        200.0 * x[0] * x[3] - x[2],
        200.0 * x[1] * x[5] - x[4],
        x[2] - 10000.0 * (x[6] - 100.0),
        x[4] - 10000.0 * (300.0 - x[6]),
        x[2] - 10000.0 * (600.0 - x[7]),
        x[4] - 10000.0 * (900.0 - x[8]),
        x[3] * std::log(std::fabs(x[7] - 100.0) + 1e-8) - x[3] * std::log((600.0 - x[6]) + 1e-8) -
            x[7] + x[6] + 500.0,
        x[5] * std::log(std::fabs(x[8] - x[6]) + 1e-8) - x[5] * std::log(600.0) - x[8] + x[6] +
            600.0,
    };
  }
};

static_assert(Problem<RC01>);

}  // namespace hybrid::cec2020
