#pragma once

#include <cmath>

#include "problems/problem.h"
#include "sweep/records.h"

namespace hybrid {

// The c triple and v of x by the problem's suite. A constraint counts by g where g > 0, an
// equality by |h| where |h| exceeds the equality tolerance. The CEC 2006 tables count those
// amounts above 1, above 0.01 and above 0.0001, and v is their sum over all q + m constraints;
// the CEC 2020 tables count them above 1, from 0.01 to 1 and up to 0.01, and v is the mean
// violation that drives the search.
template <Problem P>
ConstraintTally tallyConstraints(const Point<P::dimension>& x) {
  constexpr bool cec2020 = violationRuleOf<P>() == ViolationRule::cec2020Mean;
  ConstraintTally tally;
  double total = 0.0;
  const auto count = [&](double amount) {
    if constexpr (cec2020) {
      // A NaN amount counts above 1.
      if (amount <= 1e-2) {
        ++tally.c3;
      } else if (amount <= 1.0) {
        ++tally.c2;
      } else {
        ++tally.c1;
      }
    } else {
      tally.c1 += amount > 1.0;
      tally.c2 += amount > 1e-2;
      tally.c3 += amount > 1e-4;
      total += amount;
    }
  };
  for (const double g : P::inequalities(x)) {
    if (!(g <= 0.0)) count(g);
  }
  for (const double h : P::equalities(x)) {
    if (!(std::fabs(h) <= equalityTolerance)) count(std::fabs(h));
  }
  constexpr int constraints = P::inequalityCount + P::equalityCount;
  if constexpr (cec2020) {
    tally.meanViolation = constraintViolationAt<P>(x);
  } else if constexpr (constraints > 0) {
    tally.meanViolation = total / constraints;
  }
  return tally;
}

}  // namespace hybrid
