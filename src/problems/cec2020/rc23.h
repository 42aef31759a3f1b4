#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC23: weight of a step-cone pulley (four step diameters and the belt width, in mm),
// 5 variables, 8 inequalities on belt tension and power, 3 equalities on equal belt lengths.
struct RC23 {
  static constexpr std::string_view name = "RC23";
  static constexpr double fstar = 1.6069868725e1;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 8;
  static constexpr int equalityCount = 3;
  static constexpr Point<dimension> lowerBound = {0, 0, 0, 0, 0};
  static constexpr Point<dimension> upperBound = {60, 60, 90, 90, 90};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 11;

  static double objective(const Point<dimension>& x) {
    const double w = x[4] * 1e-3;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      const double d = x[i] * 1e-3;
      sum += d * d * (1.0 + std::pow(ratio(i), 2.0));
    }
    return 7200.0 * w * pi / 4.0 * sum;
  }

  // At a zero diameter or width the transmitted power is 0 and g5..g8 are violated.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double w = x[4] * 1e-3;
    std::array<double, inequalityCount> g{};
    for (int i = 0; i < 4; ++i) {
      const double d = x[i] * 1e-3;
      const double theta = pi - 2.0 * std::asin((ratio(i) - 1.0) * d / (2.0 * 3.0));
      const double power =
          1750000.0 * 0.008 * w * (1.0 - std::exp(-0.35 * theta)) * pi * d * speeds[i + 1] / 60.0;
      g[i] = -std::exp(0.35 * theta) + 2.0;
      g[4 + i] = -power + 0.75 * 745.6998;
    }
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const double c1 = beltLength(x, 0);
    return {c1 - beltLength(x, 1), c1 - beltLength(x, 2), c1 - beltLength(x, 3)};
  }

 private:
  static constexpr double pi = std::numbers::pi;
  // N, then N1..N4.
  static constexpr std::array<double, 5> speeds = {350, 750, 450, 250, 150};

  static double ratio(int i) { return speeds[i + 1] / speeds[0]; }

  static double beltLength(const Point<dimension>& x, int i) {
    const double d = x[i] * 1e-3;
    const double r = ratio(i);
    return pi * d / 2.0 * (1.0 + r) + std::pow(r - 1.0, 2.0) * (d * d) / (4.0 * 3.0) + 2.0 * 3.0;
  }
};

static_assert(Problem<RC23>);

}  // namespace hybrid::cec2020
