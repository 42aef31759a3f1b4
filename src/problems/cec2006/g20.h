#pragma once

#include <array>
#include <string_view>

#include "problems/cec2006/arithmetic.h"
#include "problems/problem.h"

namespace hybrid::cec2006 {

// g20: 24 variables in two halves of twelve, a linear cost, six quotient inequalities and 14
// equalities. No feasible point is known; the best-known point violates g1 by 0.14.
struct G20 {
  static constexpr std::string_view name = "g20";
  // Only a 10-decimal value is published for this problem.
  static constexpr double fstar = 0.2049794002;
  static constexpr int dimension = 24;
  static constexpr int inequalityCount = 6;
  static constexpr int equalityCount = 14;
  static constexpr Point<dimension> lowerBound = everyCoordinate<dimension>(0.0);
  static constexpr Point<dimension> upperBound = everyCoordinate<dimension>(10.0);

  static double objective(const Point<dimension>& x) {
    return sumOf<dimension>([&](int i) { return a[i] * x[i]; });
  }

  // gi pairs xi with x(i+12) for i = 1..3, and x(i+3) with x(i+15) for i = 4..6.
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double total = sumOf<dimension>([&](int j) { return x[j]; });
    std::array<double, inequalityCount> g{};
    for (int i = 0; i < inequalityCount; ++i) {
      const int first = i < 3 ? i : i + 3;
      g[i] = (x[first] + x[first + half]) / (total + e[i]);
    }
    return g;
  }

  // h1..h12 compare the halves term by term, each scaled by its own half's sum; h14 weighs the
  // first half by d and the second by b.
  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const double firstSum = sumOf<half>([&](int j) { return x[j] / b[j]; });
    const double secondSum = sumOf<half>([&](int j) { return x[half + j] / b[half + j]; });
    const double total = sumOf<dimension>([&](int j) { return x[j]; });
    const double weighted = sumOf<half>([&](int j) { return x[j] / d[j]; });
    const double k = 0.7302 * 530.0 * (14.7 / 40.0);
    std::array<double, equalityCount> h{};
    for (int i = 0; i < half; ++i) {
      h[i] = x[i + half] / (b[i + half] * secondSum) - c[i] * x[i] / (40.0 * b[i] * firstSum);
    }
    h[12] = total - 1.0;
    h[13] = weighted + k * secondSum - 1.671;
    return h;
  }

 private:
  static constexpr int half = 12;

  // a and b repeat their first twelve values in the second half.
  static constexpr std::array<double, dimension> a = {
      0.0693, 0.0577, 0.05, 0.2, 0.26, 0.55, 0.06, 0.1, 0.12, 0.18, 0.1, 0.09,
      0.0693, 0.0577, 0.05, 0.2, 0.26, 0.55, 0.06, 0.1, 0.12, 0.18, 0.1, 0.09};
  static constexpr std::array<double, dimension> b = {
      44.094, 58.12, 58.12, 137.4, 120.9, 170.9, 62.501, 84.94, 133.425, 82.507, 46.07, 60.097,
      44.094, 58.12, 58.12, 137.4, 120.9, 170.9, 62.501, 84.94, 133.425, 82.507, 46.07, 60.097};
  static constexpr std::array<double, half> c = {123.7, 31.7, 45.7, 14.7, 84.7, 27.7,
                                                 49.7,  7.1,  2.1,  17.7, 0.85, 0.64};
  static constexpr std::array<double, half> d = {31.244, 36.12, 34.784, 92.7,   82.7, 91.6,
                                                 56.708, 82.7,  80.8,   64.517, 49.4, 49.1};
  static constexpr std::array<double, inequalityCount> e = {0.1, 0.3, 0.4, 0.3, 0.6, 0.3};
};

static_assert(Problem<G20>);

}  // namespace hybrid::cec2006
