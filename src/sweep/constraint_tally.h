#pragma once

#include <cmath>

#include "problems/problem.h"
#include "sweep/records.h"

namespace hybrid {

// The c triple and v of x: an inequality counts by g where g > 0, an equality by |h| where
// |h| exceeds the equality tolerance; v is the sum of those amounts over all q + m constraints.
template <Problem P>
ConstraintTally tallyConstraints(const P& problem, const Point<P::dimension>& x) {
  ConstraintTally tally;
  double total = 0.0;
  const auto count = [&](double amount) {
    tally.aboveOne += amount > 1.0;
    tally.aboveHundredth += amount > 1e-2;
    tally.aboveTenThousandth += amount > 1e-4;
    total += amount;
  };
  for (const double g : problem.inequalities(x)) {
    if (!(g <= 0.0)) count(g);
  }
  for (const double h : problem.equalities(x)) {
    if (!(std::fabs(h) <= equalityToleranceOf<P>())) count(std::fabs(h));
  }
  constexpr int constraints = P::inequalityCount + P::equalityCount;
  if constexpr (constraints > 0) tally.meanViolation = total / constraints;
  return tally;
}

template <StaticProblem P>
ConstraintTally tallyConstraints(const Point<P::dimension>& x) {
  return tallyConstraints(P{}, x);
}

}  // namespace hybrid
