#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/cec2020/table_entry.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC30: volume of a tension/compression spring, mixed-discrete: the number of coils rounded,
// the wire diameter looked up in a table of 42 gauges; 8 inequalities.
struct RC30 {
  static constexpr std::string_view name = "RC30";
  // The value of an earlier, continuous version; 2.6585591443 is the best under this one.
  static constexpr double fstar = 2.6138840583e0;
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 8;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.51, 0.6, 0.51};
  static constexpr Point<dimension> upperBound = {70.49, 3, 42.49};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 8;

  static double objective(const Point<dimension>& x) {
    const Spring s = springAt(x);
    return std::pow(pi, 2.0) * s.coil * (s.wire * s.wire) * (s.coils + 2.0) / 4.0;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const auto [coils, coil, wire] = springAt(x);
    const double curvature =
        (4.0 * coil / wire - 1.0) / (4.0 * coil / wire - 4.0) + 0.615 * wire / coil;
    const double stiffness = 11.5e6 * std::pow(wire, 4.0) / (8.0 * coils * (coil * coil * coil));
    const double freeLength = 1000.0 / stiffness + 1.05 * (coils + 2.0) * wire;
    const double preloadDeflection = 300.0 / stiffness;
    return {
        8000.0 * curvature * coil / (pi * (wire * wire * wire)) - 189000.0,
        freeLength - 14.0,
        0.2 - wire,
        coil - 3.0,
        3.0 - coil / wire,
        preloadDeflection - 6.0,
        // 0 in real arithmetic, a rounding residue of either sign in double: kept as written,
        // since its sign decides feasibility.
        preloadDeflection + 700.0 / stiffness + 1.05 * (coils + 2.0) * wire - freeLength,
        1.25 - 700.0 / stiffness,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double pi = std::numbers::pi;
  // The code's table: entry 25 is 0.0105 (0.105 in the standard one) and entry 38 is 0.331
  // (0.0331 in the report), both kept.
  static constexpr std::array<double, 42> wireDiameters = {
      0.009, 0.0095, 0.0104, 0.0118, 0.0128, 0.0132, 0.014, 0.015,  0.0162, 0.0173, 0.018,
      0.020, 0.023,  0.025,  0.028,  0.032,  0.035,  0.041, 0.047,  0.054,  0.063,  0.072,
      0.080, 0.092,  0.0105, 0.120,  0.135,  0.148,  0.162, 0.177,  0.192,  0.207,  0.225,
      0.244, 0.263,  0.283,  0.307,  0.331,  0.362,  0.394, 0.4375, 0.500};

  struct Spring {
    double coils;  // N
    double coil;   // Dc, the coil diameter
    double wire;   // dw, the wire diameter
  };

  // Halves away from zero; the rounded x3 indexes the table from 1.
  static Spring springAt(const Point<dimension>& x) {
    return {std::round(x[0]), x[1], tableEntry(wireDiameters, std::round(x[2]))};
  }
};

static_assert(Problem<RC30>);

}  // namespace hybrid::cec2020
