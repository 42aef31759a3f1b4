#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g17: 6 variables, a piecewise-linear cost and four equalities that tie x1, x2, x5 and 0
// to the expressions u1..u4 of x3, x4 and x6.
struct G17 {
  static constexpr std::string_view name = "g17";
  static constexpr double fstar = 8853.53967480648;
  static constexpr int dimension = 6;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 4;
  static constexpr Point<dimension> lowerBound = {0, 0, 340, 340, -1000, 0};
  static constexpr Point<dimension> upperBound = {400, 1000, 420, 420, 1000, 0.5236};

  // The cost multiplies u1 and u2, not x1 and x2: the two agree only where h1 = h2 = 0, and
  // the published f* is the value of this form. The rates are chosen by x1 and x2.
  static double objective(const Point<dimension>& x) {
    const Flows u = flowsAt(x);
    return firstCost(x[0], u[0]) + secondCost(x[1], u[1]);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const Flows u = flowsAt(x);
    return {u[0] - x[0], u[1] - x[1], u[2] - x[4], u[3]};
  }

 private:
  using Flows = std::array<double, 4>;

  static Flows flowsAt(const Point<dimension>& x) {
    const double x3x4 = x[2] * x[3];
    const double x3Term = 0.90798 * square(x[2]);
    const double x4Term = 0.90798 * square(x[3]);
    // In u2 and u3 the minus negates the bracket before the division.
    return {
        300.0 - (x3x4 * std::cos(1.48477 - x[5]) - x3Term * std::cos(1.47588)) / 131.078,
        -(x3x4 * std::cos(1.48477 + x[5]) - x4Term * std::cos(1.47588)) / 131.078,
        -(x3x4 * std::sin(1.48477 + x[5]) - x4Term * std::sin(1.47588)) / 131.078,
        200.0 - (x3x4 * std::sin(1.48477 - x[5]) - x3Term * std::sin(1.47588)) / 131.078,
    };
  }

  // The last piece includes its upper bound; outside the box the cost is 0.
  static double firstCost(double x1, double u1) {
    if (0.0 <= x1 && x1 < 300.0) return 30.0 * u1;
    if (300.0 <= x1 && x1 <= 400.0) return 31.0 * u1;
    return 0.0;
  }

  static double secondCost(double x2, double u2) {
    if (0.0 <= x2 && x2 < 100.0) return 28.0 * u2;
    if (100.0 <= x2 && x2 < 200.0) return 29.0 * u2;
    if (200.0 <= x2 && x2 <= 1000.0) return 30.0 * u2;
    return 0.0;
  }
};

static_assert(Problem<G17>);

}  // namespace hybrid::cec2006
