#pragma once

#include <array>

#include "swarm/constants.h"

namespace g01 {

// One point of g01 with its evaluation. Plain record: copied whole, all 15
// doubles at a time, wherever one particle takes another's place.
struct Particle {
  std::array<double, variableCount> x;  // decision variables
  double violation;                     // sum of the positive constraint values; 0 when feasible
  double fitness;                       // objective value; lower is better

  // fitness first, then violation.
  void evaluate() {
    fitness = objective();
    violation = constraintViolation();
  }

  // 5 sum(x0..x3) - 5 sum(x0^2..x3^2) - sum(x4..x12), summed in index order.
  double objective() const {
    double s1 = 0.0;
    for (int j = 0; j < 4; ++j) s1 += x[j];
    s1 = s1 * 5.0;
    double s2 = 0.0;
    // The product, not pow(x, 2.0): pow may differ in the last bit.
    for (int j = 0; j < 4; ++j) s2 = x[j] * x[j] + s2;
    s2 = 5.0 * s2;
    double s3 = 0.0;
    for (int j = 4; j < variableCount; ++j) s3 += x[j];
    return (s1 - s2) - s3;
  }

  // Sum of the strictly positive constraint values; a value of 0 is met.
  double constraintViolation() const {
    const std::array<double, constraintCount> c = {
        (((2.0 * x[0] + 2.0 * x[1]) + x[9]) + x[10]) - 10.0,
        (((2.0 * x[0] + 2.0 * x[2]) + x[9]) + x[11]) - 10.0,
        (((2.0 * x[1] + 2.0 * x[2]) + x[10]) + x[11]) - 10.0,
        (-8.0 * x[0]) + x[9],
        (-8.0 * x[1]) + x[10],
        (-8.0 * x[2]) + x[11],
        ((-2.0 * x[3]) - x[4]) + x[9],
        ((-2.0 * x[5]) - x[6]) + x[10],
        ((-2.0 * x[7]) - x[8]) + x[11],
    };
    double total = 0.0;
    for (const double value : c) {
      if (value > 0.0) total += value;
    }
    return total;
  }

  bool isFeasible() const { return violation == 0.0; }
};

static_assert(sizeof(Particle) == (variableCount + 2) * sizeof(double),
              "a plain record of doubles");

// The feasibility rule: a feasible particle beats an infeasible one, feasible
// ones compare by fitness, infeasible ones by violation alone; ties lose.
inline bool beatsByFeasibilityRule(const Particle& candidate, const Particle& incumbent) {
  if (incumbent.isFeasible())
    return candidate.isFeasible() && candidate.fitness < incumbent.fitness;
  return candidate.isFeasible() || candidate.violation < incumbent.violation;
}

}  // namespace g01
