/*
 * Computes a linear cost and an array of equality residuals from one point, with no state kept
 * between calls. The cost reads only x5 and x13, so the other variables matter only through the
 * residuals, where products of flows (x1..x20) and fractions (x21..x38) tie them together.
 */
#pragma once

#include <array>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC06, blending-pooling-separation: 38 variables, a linear cost and 32 equalities (mass
// balances, splits and compositions), six of which force a variable to 0.
struct RC06 {
  static constexpr std::string_view name = "RC06";
  static constexpr double fstar = 1.8638304088;
  static constexpr int dimension = 38;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 32;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 32;
  // Empty braces set all 38 coordinates to 0.
  static constexpr Point<dimension> lowerBound = {};
  // x1..x19, then x20..x38.
  static constexpr Point<dimension> upperBound = {
      90, 150, 90,  150, 90, 90, 150, 90, 90, 90,  150, 150, 90,  90,  150, 90,  150, 90,  150,
      90, 1,   1.2, 1,   1,  1,  0.5, 1,  1,  0.5, 0.5, 0.5, 1.2, 0.5, 1.2, 1.2, 0.5, 1.2, 1.2};

  static double objective(const Point<dimension>& x) {
    // Within the box this runs from 0.9979 to 0.9979 + 0.3888 + 1.3653 = 2.752, at x5 = x13 = 90.
    return 0.9979 + 0.00432 * x[4] + 0.01517 * x[12];
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  // The code's 1/3 (the report's 0.333) and its x38 in h11 (the report's x35).
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const auto v = [&x](int k) { return x[k - 1]; };  // x_k, numbered as the code numbers them
    constexpr double t = 1.0 / 3.0;
    // Some balances are implied rather than written: each set of three fractions sums to 1, so
    // adding h6 to h8 gives x5 = x6 + x9, and h12 to h14 give x1 + x15 = x5. The zeros at the end
    // also fix other fractions: x23 = 0 leaves x26 + x29 = 1, and with both capped at 0.5 each
    // must be exactly 0.5. Changing those caps or dropping a zero alters the feasible set.
    return {
        v(1) + v(2) + v(3) + v(4) - 300.0,
        v(6) - v(7) - v(8),
        v(9) - v(10) - v(11) - v(12),
        v(14) - v(15) - v(16) - v(17),
        v(18) - v(19) - v(20),
        v(5) * v(21) - v(6) * v(22) - v(9) * v(23),
        v(5) * v(24) - v(6) * v(25) - v(9) * v(26),
        v(5) * v(27) - v(6) * v(28) - v(9) * v(29),
        v(13) * v(30) - v(14) * v(31) - v(18) * v(32),
        v(13) * v(33) - v(14) * v(34) - v(18) * v(35),
        v(13) * v(36) - v(14) * v(37) - v(18) * v(38),
        t * v(1) + v(15) * v(31) - v(5) * v(21),
        t * v(1) + v(15) * v(34) - v(5) * v(24),
        t * v(1) + v(15) * v(37) - v(5) * v(27),
        t * v(2) + v(10) * v(23) - v(13) * v(30),
        t * v(2) + v(10) * v(26) - v(13) * v(33),
        t * v(2) + v(10) * v(29) - v(13) * v(36),
        t * v(3) + v(7) * v(22) + v(11) * v(23) + v(16) * v(31) + v(19) * v(32) - 30.0,
        t * v(3) + v(7) * v(25) + v(11) * v(26) + v(16) * v(34) + v(19) * v(35) - 50.0,
        t * v(3) + v(7) * v(28) + v(11) * v(29) + v(16) * v(37) + v(19) * v(38) - 30.0,
        v(21) + v(24) + v(27) - 1.0,
        v(22) + v(25) + v(28) - 1.0,
        v(23) + v(26) + v(29) - 1.0,
        v(30) + v(33) + v(36) - 1.0,
        v(31) + v(34) + v(37) - 1.0,
        v(32) + v(35) + v(38) - 1.0,
        v(25),
        v(28),
        v(23),
        v(37),
        v(32),
        v(35),
    };
  }
};

static_assert(Problem<RC06>);

}  // namespace hybrid::cec2020
