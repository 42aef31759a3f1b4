#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "problems/problem.h"
#include "sweep/records.h"

namespace hybrid {

namespace detail {

// The c triple and v of the constraint values g and h by the problem's suite. A constraint
// counts by g where g > 0, an equality by |h| where |h| exceeds the equality tolerance. The
// CEC 2006 tables count those amounts above 1, above 0.01 and above 0.0001, and v is their sum
// over all q + m constraints; the CEC 2020 tables count them above 1, from 0.01 to 1 and up to
// 0.01, and v is the mean violation that drives the search, violation().
template <typename P, typename Inequalities, typename Equalities, typename Violation>
ConstraintTally tallyOfValues(const Inequalities& inequalities, const Equalities& equalities,
                              Violation violation) {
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
  for (const double g : inequalities) {
    if (!(g <= 0.0)) count(g);
  }
  for (const double h : equalities) {
    if (!(std::fabs(h) <= equalityToleranceOf<P>())) count(std::fabs(h));
  }
  const auto constraints = static_cast<int>(inequalities.size() + equalities.size());
  if constexpr (cec2020) {
    tally.meanViolation = violation();
  } else if (constraints > 0) {
    tally.meanViolation = total / constraints;
  }
  return tally;
}

}  // namespace detail

// The tally of x, a compiled problem's point.
template <CompiledProblem P>
ConstraintTally tallyConstraints(const P& problem, const Point<P::dimension>& x) {
  return detail::tallyOfValues<P>(problem.inequalities(x), problem.equalities(x),
                                  [&] { return constraintViolationAt(problem, x); });
}

// The same for a problem of either form, through its evaluator.
template <Problem P>
ConstraintTally tallyConstraints(const Evaluator<P>& problem, const PointFor<P>& x) {
  if constexpr (CompiledProblem<P>) {
    return tallyConstraints(problem.problem(), x);
  } else {
    std::vector<double> values(
        static_cast<std::size_t>(problem.inequalityCount() + problem.equalityCount()));
    problem.constraintValues(x, values);
    const std::span<const double> all = values;
    const auto q = static_cast<std::size_t>(problem.inequalityCount());
    return detail::tallyOfValues<P>(all.first(q), all.subspan(q),
                                    [&] { return problem.violation(x); });
  }
}

template <StaticProblem P>
ConstraintTally tallyConstraints(const Point<P::dimension>& x) {
  return tallyConstraints(P{}, x);
}

}  // namespace hybrid
