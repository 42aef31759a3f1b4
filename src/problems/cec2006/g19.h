#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g19: 15 variables, a cubic objective and five quadratic inequalities; x1..x10 enter
// linearly, x11..x15 through the symmetric table c and the cubes weighted by d.
struct G19 {
  static constexpr std::string_view name = "g19";
  static constexpr double fstar = 32.6555929502463;
  static constexpr int dimension = 15;
  static constexpr int inequalityCount = 5;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(0.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  // -(P - Q - 2R), P the linear part, Q the quadratic form in x11..x15 summed row by row, R the
  // weighted cubes.
  static double objective(const Point<dimension>& x) {
    const double p = sumOf<linearCount>([&](int i) { return b[i] * x[i]; });
    const double q = sumOf<cubicCount * cubicCount>([&](int k) {
      const int i = k / cubicCount;
      const int j = k % cubicCount;
      return c[i][j] * x[linearCount + i] * x[linearCount + j];
    });
    const double r =
        sumOf<cubicCount>([&](int j) { return d[j] * std::pow(x[linearCount + j], 3.0); });
    return -(p - q - 2.0 * r);
  }

  // gj reads column j of c and of a.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    std::array<double, inequalityCount> g{};
    for (int j = 0; j < inequalityCount; ++j) {
      const double s = sumOf<cubicCount>([&](int i) { return c[i][j] * x[linearCount + i]; });
      const double t = sumOf<linearCount>([&](int i) { return a[i][j] * x[i]; });
      g[j] = -(2.0 * s + 3.0 * d[j] * square(x[linearCount + j]) + e[j] - t);
    }
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr int linearCount = 10;
  static constexpr int cubicCount = 5;

  static constexpr std::array<double, cubicCount> e = {-15, -27, -36, -18, -12};
  static constexpr std::array<std::array<double, cubicCount>, cubicCount> c = {{
      {30, -20, -10, 32, -10},
      {-20, 39, -6, -31, 32},
      {-10, -6, 10, -6, -10},
      {32, -31, -6, 39, -20},
      {-10, 32, -10, -20, 30},
  }};
  static constexpr std::array<double, cubicCount> d = {4, 8, 10, 6, 2};
  static constexpr std::array<std::array<double, cubicCount>, linearCount> a = {{
      {-16, 2, 0, 1, 0},
      {0, -2, 0, 0.4, 2},
      {-3.5, 0, 2, 0, 0},
      {0, -2, 0, -4, -1},
      {0, -9, -2, 1, -2.8},
      {2, 0, -4, 0, 0},
      {-1, -1, -1, -1, -1},
      {-1, -2, -3, -2, -1},
      {1, 2, 3, 4, 5},
      {1, 1, 1, 1, 1},
  }};
  static constexpr std::array<double, linearCount> b = {-40, -2, -0.25, -4, -4, -1, -40, -60, 5, 1};
};

static_assert(Problem<G19>);

}  // namespace hybrid::cec2006
