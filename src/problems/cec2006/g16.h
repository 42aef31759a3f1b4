#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g16: 5 variables; the objective and the constraints are built from a chain of 17
// quantities y1..y17, each bounded from both sides, with four more inequalities: 38 in all.
struct G16 {
  static constexpr std::string_view name = "g16";
  static constexpr double fstar = -1.90515525853479;
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 38;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {704.4148, 68.6, 0, 193, 25};
  static constexpr Point<dimension> upperBound = {906.3855, 288.88, 134.75, 287.0966, 84.1988};

  // Nine nearly cancelling terms, so the grouping counts: the sum is negated as a whole.
  static double objective(const Point<dimension>& x) {
    const Chain chain = chainAt(x);
    const auto& y = chain.y;
    return -(0.0000005843 * y[17] - 0.000117 * y[14] - 0.1365 - 0.00002358 * y[13] -
             0.000001502 * y[16] - 0.0321 * y[12] - 0.004324 * y[5] -
             0.0001 * (chain.c15 / chain.c16) - 37.48 * (y[2] / chain.c12));
  }

  // g1..g4, then for k = 1..17 the pair g(2k+3) = Lk - yk, g(2k+4) = yk - Uk.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Chain chain = chainAt(x);
    const auto& y = chain.y;
    std::array<double, inequalityCount> g = {
        -y[4] + (0.28 / 0.72) * y[5],
        -1.5 * x[1] + x[2],
        -21.0 + 3496.0 * (y[2] / chain.c12),
        110.6 - 62212.0 / chain.c17 + y[1],
    };
    for (int k = 1; k <= chainLength; ++k) {
      g[2 * k + 2] = lowerY[k - 1] - y[k];
      g[2 * k + 3] = y[k] - upperY[k - 1];
    }
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr int chainLength = 17;
  static constexpr std::array<double, chainLength> lowerY = {
      213.1,   17.505,  11.275, 214.228,  7.458,    0.961, 1.612,    0.146,  107.99,
      922.693, 926.832, 18.766, 1072.163, 8961.448, 0.063, 71084.33, 2802713};
  static constexpr std::array<double, chainLength> upperY = {
      405.23,   1053.6667, 35.03,   665.585,  584.463,   265.916, 7.046,  0.222,   273.366,
      1286.105, 1444.046,  537.141, 3247.039, 26844.086, 0.386,   140000, 12146108};

  // y[k] is yk (y[0] unused, so the indices read as the model's); the c's needed beyond the chain.
  struct Chain {
    std::array<double, chainLength + 1> y;
    double c12, c15, c16, c17;
  };

  // Each quantity from those before it, in this order.
  static Chain chainAt(const Point<dimension>& x) {
    Chain chain{};
    auto& y = chain.y;
    y[1] = x[1] + x[2] + 41.6;
    const double c1 = 0.024 * x[3] - 4.62;
    y[2] = 12.5 / c1 + 12.0;
    const double c2 = 0.0003535 * square(x[0]) + 0.5311 * x[0] + 0.08705 * y[2] * x[0];
    const double c3 = 0.052 * x[0] + 78.0 + 0.002377 * y[2] * x[0];
    y[3] = c2 / c3;
    y[4] = 19.0 * y[3];
    const double c4 = 0.04782 * (x[0] - y[3]) + 0.1956 * square(x[0] - y[3]) / x[1] +
                      0.6376 * y[4] + 1.594 * y[3];
    const double c5 = 100.0 * x[1];
    const double c6 = x[0] - y[3] - y[4];
    const double c7 = 0.950 - c4 / c5;
    y[5] = c6 * c7;
    y[6] = x[0] - y[5] - y[4] - y[3];
    const double c8 = (y[5] + y[4]) * 0.995;
    y[7] = c8 / y[1];
    y[8] = c8 / 3798.0;
    const double c9 = y[7] - 0.0663 * y[7] / y[8] - 0.3153;
    y[9] = 96.82 / c9 + 0.321 * y[1];
    y[10] = 1.29 * y[5] + 1.258 * y[4] + 2.29 * y[3] + 1.71 * y[6];
    y[11] = 1.71 * x[0] - 0.452 * y[4] + 0.580 * y[3];
    const double c10 = 12.3 / 752.3;
    const double c11 = 1.75 * y[2] * 0.995 * x[0];
    chain.c12 = 0.995 * y[10] + 1998.0;
    y[12] = c10 * x[0] + c11 / chain.c12;
    y[13] = chain.c12 - 1.75 * y[2];
    y[14] = 3623.0 + 64.4 * x[1] + 58.4 * x[2] + 146312.0 / (y[9] + x[4]);
    const double c13 = 0.995 * y[10] + 60.8 * x[1] + 48.0 * x[3] - 0.1121 * y[14] - 5095.0;
    y[15] = y[13] / c13;
    y[16] = 148000.0 - 331000.0 * y[15] + 40.0 * y[13] - 61.0 * y[15] * y[13];
    const double c14 = 2324.0 * y[10] - 28740000.0 * y[2];
    y[17] = 14130000.0 - 1328.0 * y[10] - 531.0 * y[11] + c14 / chain.c12;
    chain.c15 = y[13] / y[15] - y[13] / 0.52;
    chain.c16 = 1.104 - 0.72 * y[15];
    chain.c17 = y[9] + x[4];
    return chain;
  }
};

static_assert(Problem<G16>);

}  // namespace hybrid::cec2006
