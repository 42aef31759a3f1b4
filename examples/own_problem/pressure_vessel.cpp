// The pressure vessel design problem, solved with the hybrid: the cheapest
// cylindrical vessel with hemispherical heads that holds 750 cubic feet.
// x = (shell thickness, head thickness, inner radius, length of the cylinder).
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "run/minimize.h"

struct PressureVessel {
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 4;
  static constexpr int equalityCount = 0;
  static constexpr hybrid::Point<dimension> lowerBound = {0.0, 0.0, 10.0, 10.0};
  static constexpr hybrid::Point<dimension> upperBound = {99.0, 99.0, 200.0, 200.0};

  // Cost of material, forming and welding.
  static double objective(const hybrid::Point<dimension>& x) {
    return 0.6224 * x[0] * x[2] * x[3] + 1.7781 * x[1] * x[2] * x[2] + 3.1661 * x[0] * x[0] * x[3] +
           19.84 * x[0] * x[0] * x[2];
  }

  static std::array<double, inequalityCount> inequalities(const hybrid::Point<dimension>& x) {
    constexpr double pi = std::numbers::pi;
    return {
        -x[0] + 0.0193 * x[2],   // the shell is thick enough for the pressure
        -x[1] + 0.00954 * x[2],  // and so are the heads
        -pi * x[2] * x[2] * x[3] - 4.0 / 3.0 * pi * x[2] * x[2] * x[2] + 1296000.0,  // volume
        x[3] - 240.0,  // the length stays within 240 inches
    };
  }

  static std::array<double, equalityCount> equalities(const hybrid::Point<dimension>&) {
    return {};
  }
};

static_assert(hybrid::Problem<PressureVessel>);

int main() {
  for (const int seed : {3, 14, 59}) {
    const hybrid::RunResult best = hybrid::minimize<PressureVessel>(
        {.seed = seed / 100.0, .budget = hybrid::Budget::generations(1000)});
    std::printf("seed %.2f: cost %.4f, violation %g, x = (%.6f, %.6f, %.6f, %.6f)\n", seed / 100.0,
                best.fitness, best.violation, best.x[0], best.x[1], best.x[2], best.x[3]);
  }
  return 0;
}
