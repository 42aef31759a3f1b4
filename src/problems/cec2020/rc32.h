#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC32: Himmelblau's function, 5 variables, three quadratic expressions each bounded from both
// sides. It is g04 of the CEC 2006 suite, but its x3² terms are squared first, (x3·x3), so f
// and G2 differ from that problem's in the last bit at some points.
struct RC32 {
  static constexpr std::string_view name = "RC32";
  static constexpr double fstar = -3.0665538672e4;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 6;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {78, 33, 27, 27, 27};
  static constexpr Point<dimension> upperBound = {102, 45, 45, 45, 45};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 6;

  static double objective(const Point<dimension>& x) {
    return 5.3578547 * (x[2] * x[2]) + 0.8356891 * x[0] * x[4] + 37.293239 * x[0] - 40792.141;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double first =
        85.334407 + 0.0056858 * x[1] * x[4] + 0.0006262 * x[0] * x[3] - 0.0022053 * x[2] * x[4];
    const double second =
        80.51249 + 0.0071317 * x[1] * x[4] + 0.0029955 * x[0] * x[1] + 0.0021813 * (x[2] * x[2]);
    const double third =
        9.300961 + 0.0047026 * x[2] * x[4] + 0.0012547 * x[0] * x[2] + 0.0019085 * x[2] * x[3];
    return {first - 92.0, -first, second - 110.0, -second + 90.0, third - 25.0, -third + 20.0};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC32>);

}  // namespace hybrid::cec2020
