#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g14: 10 variables, a sum of x ln(x / sum) terms under three linear equalities.
struct G14 {
  static constexpr std::string_view name = "g14";
  static constexpr double fstar = -47.7648884594915;
  static constexpr int dimension = 10;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 3;
  // Closed at 0, though f is NaN wherever a variable is 0 (0 times -infinity).
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(0.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  // sum xi (ci + ln(xi / S)), S the sum of all variables; the logarithm of the quotient.
  static double objective(const Point<dimension>& x) {
    const double total = sumOf<dimension>([&](int j) { return x[j]; });
    return sumOf<dimension>([&](int i) { return x[i] * (c[i] + std::log(x[i] / total)); });
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {
        x[0] + 2.0 * x[1] + 2.0 * x[2] + x[5] + x[9] - 2.0,
        x[3] + 2.0 * x[4] + x[5] + x[6] - 1.0,
        x[2] + x[6] + x[7] + 2.0 * x[8] + x[9] - 1.0,
    };
  }

 private:
  static constexpr std::array<double, dimension> c = {-6.089,  -17.164, -34.054, -5.914,  -24.721,
                                                      -14.986, -24.1,   -10.708, -26.662, -22.179};
};

static_assert(Problem<G14>);

}  // namespace hybrid::cec2006
