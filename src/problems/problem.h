#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <type_traits>

// What the optimizer needs to know of a problem: minimise objective(x) over the box
// lowerBound <= x <= upperBound, subject to inequalities(x) <= 0 and equalities(x) = 0.
// The sizes are compile-time constants, so the optimizer's state stays in fixed-size arrays
// and its loops are as tight as for a hand-written problem. The functions and bounds are
// reached through a problem object: static members serve as well as members of an object
// that carries data (a model, parameters), and a problem of static members alone is built
// wherever it is needed.
namespace hybrid {

template <int dimension>
using Point = std::array<double, dimension>;

// The requirements of a problem type, one a line. A type that misses one gets this
// concept named in the error, with the requirement that failed.
template <typename P>
concept Problem = requires(const P& problem, const Point<P::dimension>& x) {
  requires std::same_as<decltype(P::dimension), const int>;            // number of variables, D
  requires P::dimension >= 1;                                          // at least one variable
  requires std::same_as<decltype(P::inequalityCount), const int>;      // q, constraints g(x) <= 0
  requires std::same_as<decltype(P::equalityCount), const int>;        // m, constraints h(x) = 0
  requires std::copy_constructible<P>;                                 // the swarm holds a copy
  { problem.lowerBound } -> std::convertible_to<Point<P::dimension>>;  // lo, one per variable
  { problem.upperBound } -> std::convertible_to<Point<P::dimension>>;  // hi >= lo, per variable
  { problem.objective(x) } -> std::same_as<double>;                    // f(x), to be minimised
  { problem.inequalities(x) } -> std::same_as<std::array<double, P::inequalityCount>>;  // g
  { problem.equalities(x) } -> std::same_as<std::array<double, P::equalityCount>>;      // h
};

// A problem whose every member is static: any object of it will do, so it is built on the spot.
template <typename P>
concept StaticProblem = Problem<P> && std::default_initializable<P> && std::is_empty_v<P>;

// An equality constraint counts as met while |h(x)| stays within this tolerance, unless the
// problem declares its own as `static constexpr double equalityTolerance`.
inline constexpr double equalityTolerance = 1e-4;

template <typename P>
constexpr double equalityToleranceOf() {
  if constexpr (requires { P::equalityTolerance; }) {
    return P::equalityTolerance;
  } else {
    return equalityTolerance;
  }
}

// How a problem's constraints add up to its violation. The CEC 2006 sum is the default, so a
// problem that says nothing keeps it; the CEC 2020 suite declares its mean.
enum class ViolationRule {
  cec2006Sum,   // sum of max(0, g) and of max(0, |h| - tolerance)
  cec2020Mean,  // (sum of max(0, g) and of |h| where |h| > tolerance) / declared count
};

// A problem opts into another rule with `static constexpr ViolationRule violationRule`; the
// mean rule also needs `static constexpr int declaredConstraintCount`, its divisor, which
// may differ from q + m where the suite's own bookkeeping does.
template <typename P>
constexpr ViolationRule violationRuleOf() {
  if constexpr (requires { P::violationRule; }) {
    return P::violationRule;
  } else {
    return ViolationRule::cec2006Sum;
  }
}

// The total violation: one running total from 0.0 over g1..gq, then over h1..hm, by the
// problem's rule (a mean is one division at the end). A NaN constraint value makes it
// +infinity, so that such a point is infeasible and loses to every other point.
template <Problem P>
double constraintViolationAt(const P& problem, const Point<P::dimension>& x) {
  constexpr ViolationRule rule = violationRuleOf<P>();
  constexpr double tolerance = equalityToleranceOf<P>();
  double total = 0.0;
  // !(amount <= 0.0) also lets a NaN through, and a NaN in the sum is then found once.
  for (const double g : problem.inequalities(x)) {
    if (!(g <= 0.0)) total += g;
  }
  for (const double h : problem.equalities(x)) {
    if constexpr (rule == ViolationRule::cec2006Sum) {
      const double excess = std::fabs(h) - tolerance;
      if (!(excess <= 0.0)) total += excess;
    } else {
      const double size = std::fabs(h);
      if (!(size <= tolerance)) total += size;
    }
  }
  if constexpr (rule == ViolationRule::cec2020Mean) {
    static_assert(P::declaredConstraintCount >= 1, "the mean rule divides by the declared count");
    total = total / P::declaredConstraintCount;
  }
  return std::isnan(total) ? std::numeric_limits<double>::infinity() : total;
}

template <StaticProblem P>
double constraintViolationAt(const Point<P::dimension>& x) {
  return constraintViolationAt(P{}, x);
}

}  // namespace hybrid
