#pragma once

#include <array>
#include <cmath>
#include <limits>

#include "problems/problem.h"
#include "swarm/constants.h"

namespace hybrid {

// One point of problem P with its evaluation. Plain record: copied whole, all
// D + 2 doubles at a time, wherever one particle takes another's place; a
// run-time problem's point is a vector sized once, which such a copy only
// overwrites.
template <Problem P>
struct Particle {
  PointFor<P> x;     // decision variables
  double violation;  // total constraint violation; 0 when feasible
  double fitness;    // objective value; lower is better

  // fitness first, then violation; a NaN fitness makes the point infeasible
  // (violation +infinity), so that it never sticks as a best.
  void evaluate(const Evaluator<P>& problem) {
    fitness = objective(problem);
    evaluateViolation(problem);
  }

  // The violation, once the fitness is set.
  void evaluateViolation(const Evaluator<P>& problem) {
    violation = std::isnan(fitness) ? std::numeric_limits<double>::infinity()
                                    : constraintViolation(problem);
  }

  double objective(const Evaluator<P>& problem) const { return problem.objective(x); }

  double constraintViolation(const Evaluator<P>& problem) const { return problem.violation(x); }

  // The same for a problem of static members, which needs no object.
  void evaluate() requires StaticProblem<P> { evaluate(Evaluator<P>{}); }
  void evaluateViolation() requires StaticProblem<P> { evaluateViolation(Evaluator<P>{}); }
  double objective() const requires StaticProblem<P> { return objective(Evaluator<P>{}); }
  double constraintViolation() const requires StaticProblem<P> {
    return constraintViolation(Evaluator<P>{});
  }

  bool isFeasible() const { return violation == 0.0; }
};

template <Problem P>
using Particles = std::array<Particle<P>, swarmSize>;

template <Problem P>
using Bounds = PointFor<P>;

// The number of variables of a point: a constant for a compiled problem's.
template <typename Point>
constexpr int dimensionOf(const Point& x) {
  return static_cast<int>(x.size());
}

// The feasibility rule: a feasible particle beats an infeasible one, feasible
// ones compare by fitness, infeasible ones by violation alone; ties lose.
template <Problem P>
bool beatsByFeasibilityRule(const Particle<P>& candidate, const Particle<P>& incumbent) {
  if (incumbent.isFeasible())
    return candidate.isFeasible() && candidate.fitness < incumbent.fitness;
  return candidate.isFeasible() || candidate.violation < incumbent.violation;
}

// The entry that no other beats by the feasibility rule; the lowest index among equals.
template <Problem P>
int bestByFeasibilityRule(const Particles<P>& entries) {
  int best = 0;
  for (int i = 1; i < swarmSize; ++i) {
    if (beatsByFeasibilityRule(entries[i], entries[best])) best = i;
  }
  return best;
}

}  // namespace hybrid
