#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "problems/problem.h"
#include "sweep/records.h"

namespace hybrid {

namespace detail {

// The c triple and v of the constraint values g and h: an inequality counts by g where g > 0,
// an equality by |h| where |h| exceeds the equality tolerance; v is the sum of those amounts
// over all q + m constraints.
template <typename P, typename Inequalities, typename Equalities>
ConstraintTally tallyOfValues(const Inequalities& inequalities, const Equalities& equalities) {
  ConstraintTally tally;
  double total = 0.0;
  const auto count = [&](double amount) {
    tally.aboveOne += amount > 1.0;
    tally.aboveHundredth += amount > 1e-2;
    tally.aboveTenThousandth += amount > 1e-4;
    total += amount;
  };
  for (const double g : inequalities) {
    if (!(g <= 0.0)) count(g);
  }
  for (const double h : equalities) {
    if (!(std::fabs(h) <= equalityToleranceOf<P>())) count(std::fabs(h));
  }
  const auto constraints = static_cast<int>(inequalities.size() + equalities.size());
  if (constraints > 0) tally.meanViolation = total / constraints;
  return tally;
}

}  // namespace detail

// The tally of x, a compiled problem's point.
template <CompiledProblem P>
ConstraintTally tallyConstraints(const P& problem, const Point<P::dimension>& x) {
  return detail::tallyOfValues<P>(problem.inequalities(x), problem.equalities(x));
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
    return detail::tallyOfValues<P>(all.first(q), all.subspan(q));
  }
}

template <StaticProblem P>
ConstraintTally tallyConstraints(const Point<P::dimension>& x) {
  return tallyConstraints(P{}, x);
}

}  // namespace hybrid
