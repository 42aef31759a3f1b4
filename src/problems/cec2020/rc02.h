#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC02, heat exchanger network design (case 2): 11 variables, a cost in (area)^0.6 and 9
// equalities, three of them logarithmic.
struct RC02 {
  static constexpr std::string_view name = "RC02";
  static constexpr double fstar = 7049.0369540;
  static constexpr int dimension = 11;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 9;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 9;
  static constexpr Point<dimension> lowerBound = {10000, 10000, 10000, 0,   0,  0,
                                                  100,   100,   100,   100, 100};
  // The code's 2.05*10^6 is one ulp below 2050000, so the organisers' best x3 lies outside.
  static constexpr Point<dimension> upperBound = {
      819000, 1131000, 2.05 * 1e6, 0.05074, 0.05074, 0.05074, 200, 300, 300, 300, 400};

  // Each quotient is finished before its power; x4 = 0 gives +infinity, as in the code.
  static double objective(const Point<dimension>& x) {
    return std::pow(x[0] / (120.0 * x[3]), 0.6) + std::pow(x[1] / (80.0 * x[4]), 0.6) +
           std::pow(x[2] / (40.0 * x[5]), 0.6);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // h7 subtracts both x9 and x7; the guards |.| + 1e-8 are the code's, h7's second and h9's
  // second logarithms have none.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        x[0] - 1e4 * (x[6] - 100.0),
        x[1] - 1e4 * (x[7] - x[6]),
        x[2] - 1e4 * (500.0 - x[7]),
        x[0] - 1e4 * (300.0 - x[8]),
        x[1] - 1e4 * (400.0 - x[9]),
        x[2] - 1e4 * (600.0 - x[10]),
        x[3] * std::log(std::fabs(x[8] - 100.0) + 1e-8) - x[3] * std::log((300.0 - x[6]) + 1e-8) -
            x[8] - x[6] + 400.0,
        x[4] * std::log(std::fabs(x[9] - x[6]) + 1e-8) -
            x[4] * std::log(std::fabs(400.0 - x[7]) + 1e-8) - x[9] + x[6] - x[7] + 400.0,
        x[5] * std::log(std::fabs(x[10] - x[7]) + 1e-8) - x[5] * std::log(100.0) - x[10] + x[7] +
            100.0,
    };
  }
};

static_assert(Problem<RC02>);

}  // namespace hybrid::cec2020
