#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC29: cost of a gas transmission compressor, 4 variables, 1 inequality.
struct RC29 {
  static constexpr std::string_view name = "RC29";
  static constexpr double fstar = 2.9648954173e6;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {20, 1, 20, 0.1};
  static constexpr Point<dimension> upperBound = {50, 10, 50, 60};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 1;

  // x1^0.5 is pow, not sqrt: they differ in the last bit at some points.
  static double objective(const Point<dimension>& x) {
    return 8.61e5 * std::pow(x[0], 0.5) * x[1] * std::pow(x[2], -2.0 / 3.0) *
               std::pow(x[3], -1.0 / 2.0) +
           3.69e4 * x[2] + 7.72e8 * (1.0 / x[0]) * std::pow(x[1], 0.219) - 765.43e6 * (1.0 / x[0]);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {x[3] * std::pow(x[1], -2.0) + std::pow(x[1], -2.0) - 1.0};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<RC29>);

}  // namespace hybrid::cec2020
