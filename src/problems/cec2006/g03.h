#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g03: 10 variables, a scaled product on the unit sphere; f* lies below the exact optimum -1
// because the best-known point uses the equality tolerance.
struct G03 {
  static constexpr std::string_view name = "g03";
  static constexpr double fstar = -1.00050010001000;
  static constexpr int dimension = 10;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(0.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(1.0);

  // -(sqrt(10))^10 prod xi, one factor sqrt(10) and one variable at a time.
  static double objective(const Point<dimension>& x) {
    const double rootOfTen = std::sqrt(10.0);
    double product = 1.0;
    for (const double xi : x) product = rootOfTen * product * xi;
    return -product;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {sumOf<dimension>([&](int i) { return x[i] * x[i]; }) - 1.0};
  }
};

static_assert(Problem<G03>);

}  // namespace hybrid::cec2006
