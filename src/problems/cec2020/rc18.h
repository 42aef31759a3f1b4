#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC18: cost of a pressure vessel, 4 variables, 4 inequalities; the two plate thicknesses
// are gauges, multiples of 0.0625 indexed by x1 and x2.
struct RC18 {
  static constexpr std::string_view name = "RC18";
  // The optimum of the gauged problem; the organisers' 5885.3327736 is the continuous one's.
  static constexpr double fstar = 6059.714335048436;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 4;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.51, 0.51, 10, 10};
  static constexpr Point<dimension> upperBound = {99.49, 99.49, 200, 200};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 4;

  static double objective(const Point<dimension>& x) {
    const double y1 = shellThickness(x);
    const double y2 = headThickness(x);
    return 0.6224 * y1 * x[2] * x[3] + 1.7781 * y2 * (x[2] * x[2]) + 3.1661 * (y1 * y1) * x[3] +
           19.84 * (y1 * y1) * x[2];
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    constexpr double pi = std::numbers::pi;
    return {
        -shellThickness(x) + 0.0193 * x[2],
        -headThickness(x) + 0.00954 * x[2],
        -pi * (x[2] * x[2]) * x[3] - 4.0 / 3.0 * pi * (x[2] * x[2] * x[2]) + 1296000.0,
        x[3] - 240.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  // Halves away from zero, as the organisers' round.
  static double shellThickness(const Point<dimension>& x) { return 0.0625 * std::round(x[0]); }
  static double headThickness(const Point<dimension>& x) { return 0.0625 * std::round(x[1]); }
};

static_assert(Problem<RC18>);

}  // namespace hybrid::cec2020
