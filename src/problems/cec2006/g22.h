#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2006 {

// g22: 22 variables, a linear cost, one inequality in powers and 19 equalities; h1..h6 are in
// units of 1e7, so the fixed tolerance 1e-4 is very tight on them.
struct G22 {
  static constexpr std::string_view name = "g22";
  static constexpr double fstar = 236.430975504001;
  static constexpr int dimension = 22;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 19;
  // x1 in [0, 20000]; x2..x4 in [0, 1e6]; x5..x7 in [0, 4e7]; x8 in [100, 299.99];
  // x9 in [100, 399.99]; x10 in [100.01, 300]; x11 in [100, 400]; x12 in [100, 600];
  // x13..x15 in [0, 500]; x16 in [0.01, 300]; x17 in [0.01, 400]; x18..x22 in [-4.7, 6.25].
  // Those of x8, x9, x10, x16 and x17 keep every logarithm's argument positive.
  static constexpr Point<dimension> lowerBound = {0,    0,      0,    0,    0,    0,   0, 100,
                                                  100,  100.01, 100,  100,  0,    0,   0, 0.01,
                                                  0.01, -4.7,   -4.7, -4.7, -4.7, -4.7};
  static constexpr Point<dimension> upperBound = {20000,  1e6,  1e6,  1e6,  4e7,  4e7, 4e7, 299.99,
                                                  399.99, 300,  400,  600,  500,  500, 500, 300,
                                                  400,    6.25, 6.25, 6.25, 6.25, 6.25};

  static double objective(const Point<dimension>& x) { return x[0]; }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    return {-x[0] + std::pow(x[1], 0.6) + std::pow(x[2], 0.6) + std::pow(x[3], 0.6)};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        x[4] - 100000.0 * x[7] + 10000000.0,
        x[5] + 100000.0 * x[7] - 100000.0 * x[8],
        x[6] + 100000.0 * x[8] - 50000000.0,
        x[4] + 100000.0 * x[9] - 33000000.0,
        x[5] + 100000.0 * x[10] - 44000000.0,
        x[6] + 100000.0 * x[11] - 66000000.0,
        x[4] - 120.0 * x[1] * x[12],
        x[5] - 80.0 * x[2] * x[13],
        x[6] - 40.0 * x[3] * x[14],
        x[7] - x[10] + x[15],
        x[8] - x[11] + x[16],
        // The corrected form, ln(x10 - 100).
        -x[17] + std::log(x[9] - 100.0),
        -x[18] + std::log(-x[7] + 300.0),
        -x[19] + std::log(x[15]),
        -x[20] + std::log(-x[8] + 400.0),
        -x[21] + std::log(x[16]),
        -x[7] - x[9] + x[12] * x[17] - x[12] * x[18] + 400.0,
        x[7] - x[8] - x[10] + x[13] * x[19] - x[13] * x[20] + 400.0,
        x[8] - x[11] - 4.60517 * x[14] + x[14] * x[21] + 100.0,
    };
  }
};

static_assert(Problem<G22>);

}  // namespace hybrid::cec2006
