/*
 * Evaluates a load rating and its geometric limits for a bearing with fixed outer and inner
 * diameters, 160 and 90. The objective reads x[0] to x[4] only; x[5] to x[9] are coefficients that
 * shift the limits in inequalities. Both methods take the ball count through ballCount, so they
 * agree on the same whole number.
 */
#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC28: the dynamic load rating of a rolling element bearing, 10 variables (the number of
// balls rounded), 9 inequalities on assembly and geometry.
struct RC28 {
  static constexpr std::string_view name = "RC28";
  static constexpr double fstar = 1.4614135715e4;
  static constexpr int dimension = 10;
  static constexpr int inequalityCount = 9;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {125, 10.5, 4.51, 0.515, 0.515,
                                                  0.4, 0.6,  0.3,  0.02,  0.6};
  static constexpr Point<dimension> upperBound = {150, 31.5, 50.49, 0.6, 0.6,
                                                  0.5, 0.7,  0.4,   0.1, 0.85};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 9;

  // The code minimises the load rating itself.
  static double objective(const Point<dimension>& x) {
    const double pitch = x[0];
    const double ball = x[1];
    const double inner = x[3];
    const double outer = x[4];
    const double gamma = ball / pitch;
    // Both inner and outer start at 0.515 in the box, so twice either minus 1 stays at about 0.03
    // or more and the fractional powers get positive bases.
    const double a = 1.04 * std::pow((1.0 - gamma) / (1.0 + gamma), 1.72) *
                     std::pow(inner * (2.0 * outer - 1.0) / (outer * (2.0 * inner - 1.0)), 0.41);
    const double fc =
        37.91 * std::pow(1.0 + std::pow(a, 10.0 / 3.0), -0.3) *
        (std::pow(gamma, 0.3) * std::pow(1.0 - gamma, 1.39) / std::pow(1.0 + gamma, 1.0 / 3.0)) *
        std::pow(2.0 * inner / (2.0 * inner - 1.0), 0.41);
    const double balls = ballCount(x);
    // The two power laws nearly meet at the switch, since 25.4 to the power 0.4 is about 3.647.
    if (ball <= 25.4) return fc * std::pow(balls, 2.0 / 3.0) * std::pow(ball, 1.8);
    return 3.647 * fc * std::pow(balls, 2.0 / 3.0) * std::pow(ball, 1.4);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double pitch = x[0];
    const double ball = x[1];
    const double t = outerD - innerD - 2.0 * ball;
    const double u = (outerD - innerD) * 0.5 - 0.75 * t;
    const double v = 0.5 * outerD - 0.25 * t - ball;
    const double w = 0.5 * innerD + 0.25 * t;
    // With ball 20, t is 30, u is 12.5 and v and w are both 52.5, so the cosine is about 0.119 and
    // phiO about 3.38; at pitch 125 the first limit then admits at most 11 balls.
    const double phiO = 2.0 * pi - 2.0 * std::acos((u * u + v * v - w * w) / (2.0 * u * v));
    // x[6] is at most 0.7 in the box, so the third entry caps a feasible ball at 0.7 * 70 / 2 =
    // 24.5.
    return {
        ballCount(x) - 1.0 - phiO / (2.0 * std::asin(ball / pitch)),
        x[5] * (outerD - innerD) - 2.0 * ball,
        2.0 * ball - x[6] * (outerD - innerD),
        x[9] * 30.0 - ball,
        0.5 * (outerD + innerD) - pitch,
        pitch - (0.5 + x[8]) * (outerD + innerD),
        x[7] * ball - 0.5 * (outerD - pitch - ball),
        0.515 - x[3],
        0.515 - x[4],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double pi = std::numbers::pi;
  static constexpr double outerD = 160.0;
  static constexpr double innerD = 90.0;

  // Z, rounded halves away from zero (the winning entries of 2020 ran a continuous Z).
  static double ballCount(const Point<dimension>& x) { return std::round(x[2]); }
};

static_assert(Problem<RC28>);

}  // namespace hybrid::cec2020
