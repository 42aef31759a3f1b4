/*
 * Evaluates one point at a time and holds no state: objective prices the two flows x5 and x13, and
 * equalities returns one residual per equation, zero where that equation holds. Both bounds are
 * built at compile time by filling a default and then overwriting the exceptions. Formulas and
 * bound lists number the variables from 1 and subtract 1 on access, so their indices can be
 * compared directly.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC07, propane, isobutane and n-butane nonsharp separation: 48 variables, a bilinear cost
// and 38 equalities (balances, splits and compositions).
struct RC07 {
  static constexpr std::string_view name = "RC07";
  static constexpr double fstar = 1.5670451;
  static constexpr int dimension = 48;
  static constexpr int inequalityCount = 0;
  // Sizes the array that equalities returns. An extra residual fails to compile, but a missing one
  // leaves a trailing 0.0, which reads as an equation that holds.
  static constexpr int equalityCount = 38;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 38;
  // The code writes -0*ones: every zero lower bound is -0.0.
  static constexpr Point<dimension> lowerBound = [] {
    Point<dimension> lo{};
    lo.fill(-0.0);
    // Must follow the fill, which would erase it. The upper bounds of these four stay at the
    // default 1.0, so each ranges over [0.849999, 1].
    for (const int k : {24, 26, 28, 31}) lo[k - 1] = 0.849999;
    return lo;
  }();
  static constexpr Point<dimension> upperBound = [] {
    Point<dimension> hi{};
    hi.fill(1.0);
    for (const int k : {1, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20}) hi[k - 1] = 35.0;
    for (const int k : {2, 3, 5, 13, 14, 15}) hi[k - 1] = 90.0;
    hi[4 - 1] = 140.0;
    for (const int k : {25, 27, 29, 32, 35, 37}) hi[k - 1] = 30.0;
    return hi;
  }();

  // ((c11 + A x5) + c12) + B x13: the two constants are added where they stand.
  static double objective(const Point<dimension>& x) {
    const auto v = [&x](int k) { return x[k - 1]; };  // x_k, numbered as the code numbers them
    // a is a rate linear in four variables and is then multiplied by x5; b does the same for x13.
    // With both flows at zero only c11 + c12 = 0.99782 remains.
    const double a = c21 + c31 * v(24) + c41 * v(28) + c51 * v(33) + c61 * v(34);
    const double b = c22 + c32 * v(26) + c42 * v(31) + c52 * v(38) + c62 * v(39);
    return c11 + a * v(5) + c12 + b * v(13);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // The first residual needs x1 to x4 to total 300. At their upper limits x1, x2 and x3 give 35 +
  // 90 + 90 = 215, so x4 must be at least 85. The bare v(43) and v(46) entries force those
  // variables to zero.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const auto v = [&x](int k) { return x[k - 1]; };
    // Splits x1, x2 and x3 into equal shares: x1 = 30 adds 10 to each of the three balances that
    // use it.
    constexpr double t = 1.0 / 3.0;
    return {
        v(1) + v(2) + v(3) + v(4) - 300.0,
        v(6) - v(7) - v(8),
        v(9) - v(10) - v(11) - v(12),
        v(14) - v(15) - v(16) - v(17),
        v(18) - v(19) - v(20),
        v(6) * v(21) - v(24) * v(25),
        v(14) * v(22) - v(26) * v(27),
        v(9) * v(23) - v(28) * v(29),
        v(18) * v(30) - v(31) * v(32),
        v(25) - v(5) * v(33),
        v(29) - v(5) * v(34),
        v(35) - v(5) * v(36),
        v(37) - v(13) * v(38),
        v(27) - v(13) * v(39),
        v(32) - v(13) * v(40),
        v(25) - v(6) * v(21) - v(9) * v(41),
        v(29) - v(6) * v(42) - v(9) * v(23),
        v(35) - v(6) * v(43) - v(9) * v(44),
        v(37) - v(14) * v(45) - v(18) * v(46),
        v(27) - v(14) * v(22) - v(18) * v(47),
        v(32) - v(14) * v(48) - v(18) * v(30),
        t * v(1) + v(15) * v(45) - v(25),
        t * v(1) + v(15) * v(22) - v(29),
        t * v(1) + v(15) * v(48) - v(35),
        t * v(2) + v(10) * v(41) - v(37),
        t * v(2) + v(10) * v(23) - v(27),
        t * v(2) + v(10) * v(44) - v(32),
        v(33) + v(34) + v(36) - 1.0,
        v(21) + v(42) + v(43) - 1.0,
        v(41) + v(23) + v(44) - 1.0,
        v(38) + v(39) + v(40) - 1.0,
        v(45) + v(22) + v(48) - 1.0,
        v(46) + v(47) + v(30) - 1.0,
        v(43),
        v(46),
        t * v(3) + v(7) * v(21) + v(11) * v(41) + v(16) * v(45) + v(19) * v(46) - 30.0,
        t * v(3) + v(7) * v(42) + v(11) * v(23) + v(16) * v(22) + v(19) * v(47) - 50.0,
        t * v(3) + v(7) * v(43) + v(11) * v(44) + v(16) * v(48) + v(19) * v(30) - 30.0,
    };
  }

 private:
  // The cost coefficients c(row, column) of the code's 6 x 2 table.
  static constexpr double c11 = 0.23947, c12 = 0.75835;
  // The second digit picks the rate: 1 goes into a, 2 into b.
  static constexpr double c21 = -0.0139904, c22 = -0.0661588;
  static constexpr double c31 = 0.0093514, c32 = 0.0338147;
  static constexpr double c41 = 0.0077308, c42 = 0.0373349;
  static constexpr double c51 = -0.0005719, c52 = 0.0016371;
  static constexpr double c61 = 0.0042656, c62 = 0.0288996;
};

static_assert(Problem<RC07>);

}  // namespace hybrid::cec2020
