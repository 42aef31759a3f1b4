#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// What sets one inverter apart: f's factor A, the fundamental's target M * m, and the sign
// of the voltage step at each switching angle.
template <int angleCount>
struct Modulation {
  double amplitudeFactor;  // A
  int levelFactor;         // M
  double modulationIndex;  // m
  std::array<double, angleCount> signs;
};

// The signs written as a row of '+' and '-', one a switching angle.
template <int count>
constexpr std::array<double, count> signsOf(const char (&pattern)[count + 1]) {
  std::array<double, count> signs{};
  for (int l = 0; l < count; ++l) signs[l] = pattern[l] == '+' ? 1.0 : -1.0;
  return signs;
}

// +1, -1, +1, ...: (-1)^(l+1) for l = 1..count.
template <int count>
constexpr std::array<double, count> alternatingSigns() {
  std::array<double, count> signs{};
  for (int l = 0; l < count; ++l) signs[l] = l % 2 == 0 ? 1.0 : -1.0;
  return signs;
}

// Synchronous optimal pulse-width modulation of a multilevel inverter. x holds the switching
// angles in degrees, in increasing order (g_l = x_l - x_{l+1} + 1e-6 <= 0); the fundamental
// must meet M * m (h1 = 0); f = A sqrt(sum c_K^2 / K^4) / sqrt(sum 1 / K^4), the weighted
// distortion over the harmonics K from 5 to 97 that are not multiples of 2 or 3.
template <int angleCount, const Modulation<angleCount>& modulation>
struct SopwmInverter {
  static constexpr int dimension = angleCount;
  static constexpr int inequalityCount = angleCount - 1;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound{};
  static constexpr Point<dimension> upperBound = [] {
    Point<dimension> bound{};
    bound.fill(90.0);
    return bound;
  }();
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = inequalityCount + equalityCount;

  static constexpr std::array<double, angleCount> signs = modulation.signs;
  // 89 is missing, as in the organisers' code.
  static constexpr std::array<int, 31> harmonics = {5,  7,  11, 13, 17, 19, 23, 25, 29, 31, 35,
                                                    37, 41, 43, 47, 49, 53, 55, 59, 61, 65, 67,
                                                    71, 73, 77, 79, 83, 85, 91, 95, 97};

  static double objective(const Point<dimension>& x) {
    double distortion = 0.0;
    for (const int harmonic : harmonics) {
      const double k = harmonic;
      double c = 0.0;
      for (int l = 0; l < dimension; ++l) {
        c = c + signs[l] * std::cos(((k * x[l]) * std::numbers::pi) / 180.0);
      }
      distortion = distortion + (c * c) / fourthPower(k);
    }
    // pow, not sqrt: the two differ in the last bit now and then.
    return (modulation.amplitudeFactor * std::pow(distortion, 0.5)) / std::pow(weightSum, 0.5);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    std::array<double, inequalityCount> g{};
    for (int l = 0; l < inequalityCount; ++l) g[l] = (x[l] - x[l + 1]) + 1e-6;
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    double fundamental = 0.0;
    for (int l = 0; l < dimension; ++l) {
      fundamental = fundamental + signs[l] * std::cos((x[l] * std::numbers::pi) / 180.0);
    }
    return {fundamental - fundamentalTarget};
  }

 private:
  static constexpr double fourthPower(double k) { return ((k * k) * k) * k; }  // exact below 2^53

  // The integer M times the double m, rounded once.
  static constexpr double fundamentalTarget = modulation.levelFactor * modulation.modulationIndex;

  // The sum of 1 / K^4 over the harmonics, one rounded quotient a term.
  static constexpr double weightSum = [] {
    double sum = 0.0;
    for (const int harmonic : harmonics) sum = sum + 1.0 / fourthPower(harmonic);
    return sum;
  }();
};

}  // namespace hybrid::cec2020
