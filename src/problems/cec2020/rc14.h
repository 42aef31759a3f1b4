/*
 * Computes plant cost and design limits from a point whose first three entries are rounded to
 * whole unit counts. Objective and inequalities both go through units, so cost and constraints see
 * the same counts; the other seven entries are used as they are.
 */
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC14, multi-product batch plant: 10 variables, the unit counts x1..x3 integer-coded, a cost
// in volume^0.6 and 10 inequalities (horizon, sizes, cycle times).
struct RC14 {
  static constexpr std::string_view name = "RC14";
  static constexpr double fstar = 53638.942722;
  static constexpr int dimension = 10;
  static constexpr int inequalityCount = 10;
  static constexpr int equalityCount = 0;
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 10;
  // The first three ranges round to 1, 2 or 3. The positive minimums of x9 and x10 keep the
  // divisions in the first inequality finite.
  static constexpr Point<dimension> lowerBound = {0.51, 0.51, 0.51, 250, 250, 250, 6, 4, 40, 10};
  static constexpr Point<dimension> upperBound = {3.49, 3.49, 3.49, 2500, 2500,
                                                  2500, 20,   16,   700,  450};

  static double objective(const Point<dimension>& x) {
    const Units n = units(x);
    return 250.0 *
           (n.n1 * std::pow(x[3], 0.6) + n.n2 * std::pow(x[4], 0.6) + n.n3 * std::pow(x[5], 0.6));
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Units n = units(x);
    // The last six entries require count times cycle time to reach a minimum. For 20 - n2 x7, one
    // unit needs x7 = 20, its upper bound, while three units need only about 6.67.
    return {
        40000.0 * x[6] / x[8] + 20000.0 * x[7] / x[9] - 6000.0,
        2.0 * x[8] + 4.0 * x[9] - x[3],
        3.0 * x[8] + 6.0 * x[9] - x[4],
        4.0 * x[8] + 3.0 * x[9] - x[5],
        8.0 - n.n1 * x[6],
        20.0 - n.n2 * x[6],
        8.0 - n.n3 * x[6],
        16.0 - n.n1 * x[7],
        4.0 - n.n2 * x[7],
        4.0 - n.n3 * x[7],
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  struct Units {
    double n1, n2, n3;
  };

  // Halves away from zero, as the code's round.
  static Units units(const Point<dimension>& x) {
    return {std::round(x[0]), std::round(x[1]), std::round(x[2])};
  }
};

static_assert(Problem<RC14>);

}  // namespace hybrid::cec2020
