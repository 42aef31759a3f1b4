/*
 * Derives a bearing's operating state from four variables and turns it into a cost and seven
 * limits. objective and inequalities each rebuild that state through bearingAt, so both see the
 * same film thickness, pressure and load for a given point. Nothing is cached between calls, and
 * each result depends on x alone.
 */
#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC25: power loss of a hydrostatic thrust bearing (step radius, recess radius, oil viscosity,
// flow rate), 4 variables, 7 inequalities on load, pressure, temperature and film thickness.
struct RC25 {
  static constexpr std::string_view name = "RC25";
  static constexpr double fstar = 1.6161197651e3;
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 7;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {1, 1, 1e-6, 1};
  static constexpr Point<dimension> upperBound = {16, 16, 16 * 1e-6, 16};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 7;

  static double objective(const Point<dimension>& x) {
    const Bearing b = bearingAt(x);
    return (x[3] * b.inletPressure / 0.7 + b.frictionLoss) / 12.0;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Bearing b = bearingAt(x);
    const double radius = x[0];
    const double recess = x[1];
    // An entry is met at 0 or below: a film of 0.002 gives 0.001 - 0.002 = -0.001.
    return {
        101000.0 - b.load,
        b.inletPressure - 1000.0,
        b.temperatureRise - 50.0,
        0.001 - b.filmThickness,
        recess - radius,
        gamma / (386.4 * b.inletPressure) * (x[3] / (2.0 * pi * radius * b.filmThickness)) - 0.001,
        b.load / (pi * (radius * radius - recess * recess) + 1e-5) - 5000.0,
    };
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double pi = std::numbers::pi;
  static constexpr double gamma = 0.0307;

  struct Bearing {
    double temperatureRise;  // ΔT
    double frictionLoss;     // Ef
    double filmThickness;    // h
    double inletPressure;    // Po
    double load;             // W
  };

  // The guards -1e-5 here and +1e-5 in g7 are the code's, not the report's.
  static Bearing bearingAt(const Point<dimension>& x) {
    const double radius = x[0];
    const double recess = x[1];
    const double viscosity = x[2];
    const double flow = x[3];
    // The box keeps the inner logarithm's argument between about 8.9 and 130.8, so its result is
    // positive and the outer logarithm is defined.
    const double exponent = (std::log10(std::log10(8.122e6 * viscosity + 0.8)) - 10.04) / -3.55;
    // pow(10, P), not exp10: they differ in the last bit.
    const double temperatureRise = 2.0 * (std::pow(10.0, exponent) - 560.0);
    // The rise falls as viscosity grows, from about 246 at 1e-6 to about -30 at 16e-6, so this
    // loss takes either sign within the box.
    const double frictionLoss = 9336.0 * flow * gamma * 0.5 * temperatureRise;
    const double speedSquared = std::pow(2.0 * pi * 750.0 / 60.0, 2.0);
    // Equal radii make the bracket 0; the offset then leaves -1e-5, not 0, for the cubed divisor
    // of the inlet pressure.
    const double filmThickness = speedSquared * 2.0 * pi * viscosity / frictionLoss *
                                     (std::pow(radius, 4.0) / 4.0 - std::pow(recess, 4.0) / 4.0) -
                                 1e-5;
    const double logRatio = std::log(radius / recess);
    const double inletPressure =
        6.0 * viscosity * flow / (pi * (filmThickness * filmThickness * filmThickness)) * logRatio;
    // At equal radii the logarithm is 0, and the offset divisor of -1e-5 gives a load of 0 instead
    // of 0 / 0.
    const double load =
        pi * inletPressure / 2.0 * (radius * radius - recess * recess) / (logRatio - 1e-5);
    return {temperatureRise, frictionLoss, filmThickness, inletPressure, load};
  }
};

static_assert(Problem<RC25>);

}  // namespace hybrid::cec2020
