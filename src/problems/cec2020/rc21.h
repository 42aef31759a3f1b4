#pragma once

#include <array>
#include <numbers>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC21: mass of a multiple disk clutch brake (inner and outer radius, thickness, actuating
// force, friction surfaces), 5 variables, 8 inequalities.
struct RC21 {
  static constexpr std::string_view name = "RC21";
  static constexpr double fstar = 2.3524245790e-1;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 8;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {60, 90, 1, 0, 2};
  static constexpr Point<dimension> upperBound = {80, 110, 3, 1000, 9};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  // The organisers' bookkeeping declares 7 inequalities although the code returns 8.
  static constexpr int declaredConstraintCount = 7;

  // Thickness and number of surfaces stay continuous, as the organisers' code has them.
  static double objective(const Point<dimension>& x) {
    return pi * (x[1] * x[1] - x[0] * x[0]) * x[2] * (x[4] + 1.0) * 0.0000078;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double cubes = x[1] * x[1] * x[1] - x[0] * x[0] * x[0];
    // Divided by the product ro² ri², not by ro² - ri²: the code's friction radius, kept.
    const double frictionRadius = 2.0 / 3.0 * cubes / (x[1] * x[1] * (x[0] * x[0]));
    const double slidingVelocity = pi * frictionRadius * 250.0 / 30.0;
    const double area = pi * (x[1] * x[1] - x[0] * x[0]);
    const double pressure = x[3] / area;
    const double angularVelocity = pi * 250.0 / 30.0;
    const double frictionTorque =
        2.0 / 3.0 * 0.6 * x[3] * x[4] * cubes / (x[1] * x[1] - x[0] * x[0]);
    const double stoppingTime = 55.0 * angularVelocity / (frictionTorque + 3.0);
    return {
        -x[1] + x[0] + 20.0,    (x[4] + 1.0) * (x[2] + 0.5) - 30.0,
        pressure - 1.0,         pressure * slidingVelocity - 10.0,
        slidingVelocity - 10.0, stoppingTime - 15.0,
        60.0 - frictionTorque,  -stoppingTime,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double pi = std::numbers::pi;
};

static_assert(Problem<RC21>);

}  // namespace hybrid::cec2020
