#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g02: 20 variables, a many-peaked quotient of cosines and two inequalities; the best known
// value is not proven optimal.
struct G02 {
  static constexpr std::string_view name = "g02";
  static constexpr double fstar = -0.80361910412559;
  static constexpr int dimension = 20;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 0;
  // Closed at 0, though f is -infinity at x = 0, a corner of the box.
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(0.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  // -|(sum cos^4(xi) - 2 prod cos^2(xi)) / sqrt(sum i xi^2)|, a maximisation negated.
  // Each cosine is computed once and serves both the sum and the product.
  static double objective(const Point<dimension>& x) {
    Point<dimension> cosines;
    for (int i = 0; i < dimension; ++i) cosines[i] = std::cos(x[i]);
    const double fourthPowers = sumOf<dimension>([&](int i) { return std::pow(cosines[i], 4.0); });
    double squares = 1.0;
    for (const double cosine : cosines) squares = squares * cosine * cosine;
    // The weight is the 1-based index of the variable.
    const double weighted = sumOf<dimension>([&](int i) { return (i + 1.0) * x[i] * x[i]; });
    return -std::fabs((fourthPowers - 2.0 * squares) / std::sqrt(weighted));
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    double product = 1.0;
    for (const double xi : x) product *= xi;
    return {
        0.75 - product,
        sumOf<dimension>([&](int i) { return x[i]; }) - 7.5 * 20.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }
};

static_assert(Problem<G02>);

}  // namespace hybrid::cec2006
