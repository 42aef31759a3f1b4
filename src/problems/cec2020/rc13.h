#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC13, process design: 5 variables, x4 and x5 integer-coded, a quadratic cost and 3
// quadratic inequalities. It resembles g04, but with its own digits, products and signs.
struct RC13 {
  static constexpr std::string_view name = "RC13";
  static constexpr double fstar = 26887.0;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 3;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 3;
  static constexpr Point<dimension> lowerBound = {27, 27, 27, 77.51, 32.51};
  static constexpr Point<dimension> upperBound = {45, 45, 45, 102.49, 45.49};

  // The code's minus signs (the report has plus signs and x4 x3).
  static double objective(const Point<dimension>& x) {
    const Choices y = choices(x);
    return -5.357854 * (x[0] * x[0]) - 0.835689 * y.y1 * x[2] - 37.29329 * y.y1 + 40792.141;
  }

  // a4 y1 y1 x3 is the code's product chain, not a square; the two subtractions at the end
  // are the code's, not one of 110 or 25.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Choices y = choices(x);
    return {
        a1 + a2 * y.y2 * x[2] + a3 * y.y1 * x[1] - a4 * y.y1 * y.y1 * x[2] - 92.0,
        a5 + a6 * y.y2 * x[2] + a7 * y.y1 * x[1] + a8 * (x[0] * x[0]) - 90.0 - 20.0,
        a9 + a10 * y.y1 * x[1] + a11 * y.y1 * x[0] + a12 * x[0] * x[1] - 20.0 - 5.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double a1 = 85.334407, a2 = 0.0056858, a3 = 0.0006262, a4 = 0.0022053;
  static constexpr double a5 = 80.51249, a6 = 0.0071317, a7 = 0.0029955, a8 = 0.0021813;
  static constexpr double a9 = 9.300961, a10 = 0.0047026, a11 = 0.0012547, a12 = 0.0019085;

  struct Choices {
    double y1, y2;
  };

  // Halves away from zero, as the code's round.
  static Choices choices(const Point<dimension>& x) { return {std::round(x[3]), std::round(x[4])}; }
};

static_assert(Problem<RC13>);

}  // namespace hybrid::cec2020
