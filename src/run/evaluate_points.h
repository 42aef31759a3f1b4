#pragma once

#include <algorithm>
#include <cstddef>

#include "problems/problem.h"
#include "swarm/particle.h"

namespace hybrid {

// Where evaluatePoints writes the values at n points, row i for point i.
struct EvaluationRows {
  double* fitness;    // n
  double* g;          // n x q
  double* h;          // n x m
  double* violation;  // n
};

// The values of P at `count` points, x holding them row by row, as the optimizer evaluates a
// particle: a NaN objective makes the violation +infinity.
template <StaticProblem P>
void evaluatePoints(const double* x, std::size_t count, const EvaluationRows& rows) {
  for (std::size_t i = 0; i < count; ++i) {
    Particle<P> particle;
    std::copy_n(x + i * P::dimension, P::dimension, particle.x.begin());
    particle.evaluate();
    rows.fitness[i] = particle.fitness;
    rows.violation[i] = particle.violation;
    std::ranges::copy(P::inequalities(particle.x), rows.g + i * P::inequalityCount);
    std::ranges::copy(P::equalities(particle.x), rows.h + i * P::equalityCount);
  }
}

}  // namespace hybrid
