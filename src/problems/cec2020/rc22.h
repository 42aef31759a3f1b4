#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/cec2020/table_entry.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC22: gear ratio errors of a planetary gear train, 9 variables rounded to six tooth numbers,
// the number of planets and two modules; 10 inequalities on size and meshing, 1 equality on
// the spacing of the planets.
struct RC22 {
  static constexpr std::string_view name = "RC22";
  static constexpr double fstar = 5.2576870748e-1;
  static constexpr int dimension = 9;
  static constexpr int inequalityCount = 10;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound = {16.51, 13.51, 13.51, 16.51, 13.51,
                                                  47.51, 0.51,  0.51,  0.51};
  static constexpr Point<dimension> upperBound = {96.49,  54.49, 51.49, 46.49, 51.49,
                                                  124.49, 3.49,  6.49,  6.49};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 11;

  // The largest of the three ratio errors, without the report's absolute values: f may be < 0.
  static double objective(const Point<dimension>& x) {
    const auto [n1, n2, n3, n4, n5, n6] = gearsAt(x).teeth;
    const double i1 = n6 / n4;
    const double i2 = n6 * (n1 * n3 + n2 * n4) / (n1 * n3 * (n6 - n4));
    const double iR = -(n2 * n6 / (n1 * n3));
    return std::max({i1 - 3.11, i2 - 1.84, iR - (-3.11)});
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Gears n = gearsAt(x);
    const auto& [n1, n2, n3, n4, n5, n6] = n.teeth;
    const double sine = std::sin(pi / n.planets);
    return {
        n.module2 * (n6 + 2.5) - 220.0,
        n.module1 * (n1 + n2) + n.module1 * (n2 + 2.0) - 220.0,
        n.module2 * (n4 + n5) + n.module2 * (n5 + 2.0) - 220.0,
        std::fabs(n.module1 * (n1 + n2) - n.module2 * (n6 - n3)) - n.module1 - n.module2,
        -((n1 + n2) * sine - n2 - 2.0 - 0.5),
        -((n6 - n3) * sine - n3 - 2.0 - 0.5),
        -((n4 + n5) * sine - n5 - 2.0 - 0.5),
        planetClearance(n),
        -(n6 - 2.0 * n3 - n4 - 4.0 - 2.0 * 0.5),
        -(n6 - n4 - 2.0 * n5 - 4.0 - 2.0 * 0.5),
    };
  }

  // N6 - N4 is a small integer, so the remainder is exact.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const Gears n = gearsAt(x);
    const auto& [n1, n2, n3, n4, n5, n6] = n.teeth;
    return {std::fmod(n6 - n4, n.planets)};
  }

 private:
  static constexpr double pi = std::numbers::pi;
  static constexpr std::array<double, 3> planetCounts = {3, 4, 5};
  static constexpr std::array<double, 6> modules = {1.75, 2, 2.25, 2.5, 2.75, 3.0};

  struct Gears {
    std::array<double, 6> teeth;  // N1..N6
    double planets;               // p
    double module1;               // m1
    double module2;               // m2
  };

  // Every variable rounded, halves away from zero; x7..x9 then index the tables from 1.
  static Gears gearsAt(const Point<dimension>& x) {
    Point<dimension> y{};
    for (int k = 0; k < dimension; ++k) y[k] = std::round(std::fabs(x[k]));
    return {{y[0], y[1], y[2], y[3], y[4], y[5]},
            tableEntry(planetCounts, y[6]),
            tableEntry(modules, y[7]),
            tableEntry(modules, y[8])};
  }

  // Decided for this point alone: 1e6 where the cosine rule's argument leaves [-1, 1] (or is
  // not a number), whatever the other points evaluated beside it.
  static double planetClearance(const Gears& n) {
    const auto& [n1, n2, n3, n4, n5, n6] = n.teeth;
    const double ringSide = n6 - n3;
    const double sunSide = n4 + n5;
    const double a = (ringSide * ringSide + sunSide * sunSide - (n3 + n5) * (n3 + n5)) /
                     (2.0 * ringSide * sunSide);
    if (!(-1.0 <= a && a <= 1.0)) return 1000000.0;
    const double beta = std::acos(a);
    const double clearance = n3 + n5 + 2.0 + 0.5;
    return clearance * clearance -
           (ringSide * ringSide + sunSide * sunSide -
            2.0 * ringSide * sunSide * std::cos(2.0 * pi / n.planets - beta));
  }
};

static_assert(Problem<RC22>);

}  // namespace hybrid::cec2020
