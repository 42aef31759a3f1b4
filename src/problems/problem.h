#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "simd/double_pair.h"

// What the optimizer needs to know of a problem: minimise objective(x) over the box
// lowerBound <= x <= upperBound, subject to inequalities(x) <= 0 and equalities(x) = 0.
// A problem comes in two forms, which differ only in where its sizes live, as a std::span's
// extent does. A compiled problem has its sizes as compile-time constants, so the optimizer's
// state stays in fixed-size arrays and its loops are as tight as for a hand-written problem;
// a run-time problem has them as values and its functions take and fill spans. Either way
// the functions and bounds are reached through a problem object: static members serve as well
// as members of an object that carries data (a model, parameters), and a problem of static
// members alone is built wherever it is needed.
namespace hybrid {

template <int dimension>
using Point = std::array<double, dimension>;

// Whether every variable's bounds are finite with the lower one at most the upper one; constexpr,
// so that a compiled problem's constant box is checked as it compiles.
template <typename Bounds>
constexpr bool isFiniteBox(const Bounds& lower, const Bounds& upper) {
  constexpr double largest = std::numeric_limits<double>::max();
  const auto finite = [](double v) { return v >= -largest && v <= largest; };  // NaN is neither
  for (std::size_t j = 0; j < lower.size(); ++j) {
    if (!(finite(lower[j]) && finite(upper[j]) && lower[j] <= upper[j])) return false;
  }
  return true;
}

// Whether P's box is a constant: static constexpr bounds, checked at compile time.
template <typename P>
concept HasStaticBox =
    std::is_pointer_v<decltype(&P::lowerBound)> && std::is_pointer_v<decltype(&P::upperBound)>;

template <typename P>
concept HasConstantBox = HasStaticBox<P> && requires {
  typename std::integral_constant<bool, isFiniteBox(P::lowerBound, P::upperBound)>;
};

// A constant box is checked as it compiles; a box held by the object, when the swarm is built.
// A concept of its own, so that every compiler takes the || as a choice between constraints.
template <typename P>
concept FiniteIfConstantBox = !HasConstantBox<P> || isFiniteBox(P::lowerBound, P::upperBound);

// The requirements of a compiled problem, one a line. A type that misses one gets this
// concept named in the error, with the requirement that failed.
template <typename P>
concept CompiledProblem = requires(const P& problem, const Point<P::dimension>& x) {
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
  requires FiniteIfConstantBox<P>;  // a finite box
};

// The requirements of a run-time problem: the same members, the sizes as values checked when
// the swarm is built, the constraint values written into spans of q and m values.
template <typename P>
concept RunTimeProblem = requires(const P& problem, std::span<const double> x,
                                  std::span<double> values) {
  requires !CompiledProblem<P>;
  requires std::copy_constructible<P>;                        // the swarm holds a copy
  { problem.dimension } -> std::convertible_to<int>;          // D
  { problem.inequalityCount } -> std::convertible_to<int>;    // q
  { problem.equalityCount } -> std::convertible_to<int>;      // m
  {std::span<const double>(problem.lowerBound)};              // lo, D values
  {std::span<const double>(problem.upperBound)};              // hi, D values
  { problem.objective(x) } -> std::same_as<double>;           // f(x)
  { problem.inequalities(x, values) } -> std::same_as<void>;  // writes g1..gq
  { problem.equalities(x, values) } -> std::same_as<void>;    // writes h1..hm
};

template <typename P>
concept Problem = CompiledProblem<P> || RunTimeProblem<P>;

// A problem whose every member is static: any object of it will do, so it is built on the spot.
template <typename P>
concept StaticProblem = CompiledProblem<P> && std::default_initializable<P> && std::is_empty_v<P>;

// The number of variables as a span's extent: a compiled problem's D, or std::dynamic_extent.
template <Problem P>
constexpr std::size_t extentOf() {
  if constexpr (CompiledProblem<P>) {
    return P::dimension;
  } else {
    return std::dynamic_extent;
  }
}

// A point, or a set of bounds, of the extent: a std::array, or a std::vector sized once.
template <std::size_t extent>
using PointOfExtent = std::conditional_t<extent == std::dynamic_extent, std::vector<double>,
                                         std::array<double, extent>>;

template <Problem P>
using PointFor = PointOfExtent<extentOf<P>()>;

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

namespace detail {

// The violation's running total over g1..gq, two at a time. A met constraint adds +0.0,
// which leaves the total as it is (never -0.0, from +0.0 on); !(g <= 0.0) also lets a NaN
// through, and a NaN in the sum is then found once. Selected by masks, not by a branch:
// whether a g is met is mispredicted often. Each pair is built from its two values, not
// loaded from the array: they were just stored one at a time, and a 16-byte load of two
// 8-byte stores waits for them to reach the cache (docs/performance.md has the cost).
template <typename Values>
void addInequalityExcess(const Values& inequalities, double& total) {
  const std::size_t count = inequalities.size();
  const auto excessOf = [](DoublePair g) { return maskedPair(~(g <= 0.0), g); };
  std::size_t k = 0;
  for (; k + 1 < count; k += 2) {
    const DoublePair excess = excessOf(DoublePair{inequalities[k], inequalities[k + 1]});
    total += excess[0];
    total += excess[1];
  }
  if (k < count) total += excessOf(DoublePair{inequalities[k], 0.0})[0];
}

// The same over h1..hm, by the problem's rule.
template <typename P, typename Values>
void addEqualityExcess(const Values& equalities, double& total) {
  constexpr ViolationRule rule = violationRuleOf<P>();
  constexpr double tolerance = equalityToleranceOf<P>();
  for (const double h : equalities) {
    if constexpr (rule == ViolationRule::cec2006Sum) {
      const double excess = std::fabs(h) - tolerance;
      if (!(excess <= 0.0)) total += excess;
    } else {
      const double size = std::fabs(h);
      if (!(size <= tolerance)) total += size;
    }
  }
}

template <typename P>
double finishedViolation(double total) {
  if constexpr (violationRuleOf<P>() == ViolationRule::cec2020Mean) {
    static_assert(P::declaredConstraintCount >= 1, "the mean rule divides by the declared count");
    total = total / P::declaredConstraintCount;
  }
  return std::isnan(total) ? std::numeric_limits<double>::infinity() : total;
}

}  // namespace detail

// The total violation: one running total from 0.0 over g1..gq, then over h1..hm, by the
// problem's rule (a mean is one division at the end). A NaN constraint value makes it
// +infinity, so that such a point is infeasible and loses to every other point.
template <CompiledProblem P>
double constraintViolationAt(const P& problem, const Point<P::dimension>& x) {
  double total = 0.0;
  detail::addInequalityExcess(problem.inequalities(x), total);
  detail::addEqualityExcess<P>(problem.equalities(x), total);
  return detail::finishedViolation<P>(total);
}

template <StaticProblem P>
double constraintViolationAt(const Point<P::dimension>& x) {
  return constraintViolationAt(P{}, x);
}

// What the optimizer evaluates a problem through: the problem itself, and for a run-time one
// the room its constraint values are written to, sized once, so that an evaluation allocates
// nothing. Each swarm has its own.
template <Problem P>
class Evaluator;

template <CompiledProblem P>
class Evaluator<P> {
 public:
  Evaluator() requires StaticProblem<P>
  = default;
  explicit Evaluator(P problem) : problem_(std::move(problem)) {}

  const P& problem() const { return problem_; }
  int dimension() const { return P::dimension; }
  int inequalityCount() const { return P::inequalityCount; }
  int equalityCount() const { return P::equalityCount; }

  double objective(const Point<P::dimension>& x) const { return problem_.objective(x); }
  double violation(const Point<P::dimension>& x) const {
    return constraintViolationAt(problem_, x);
  }

  // g1..gq, then h1..hm, written into `values`.
  void constraintValues(const Point<P::dimension>& x, std::span<double> values) const {
    const auto g = problem_.inequalities(x);
    const auto h = problem_.equalities(x);
    std::copy(g.begin(), g.end(), values.begin());
    std::copy(h.begin(), h.end(), values.begin() + g.size());
  }

 private:
  [[no_unique_address]] P problem_;
};

// A run-time problem's sizes are read once, when it is given: its members may be references
// to values that change, and the room for its constraint values is sized from them.
template <RunTimeProblem P>
class Evaluator<P> {
 public:
  explicit Evaluator(P problem)
      : problem_(std::move(problem)),
        sizes_(sizesOf(problem_)),
        values_(static_cast<std::size_t>(inequalityCount() + equalityCount())) {}

  const P& problem() const { return problem_; }
  int dimension() const { return sizes_.dimension; }
  int inequalityCount() const { return sizes_.inequalityCount; }
  int equalityCount() const { return sizes_.equalityCount; }

  // Throws std::invalid_argument if a size now differs from the one read when it was given.
  void checkSizesUnchanged() const {
    const Sizes now = sizesOf(problem_);
    for (const auto& [name, size] : {std::pair{"dimension", &Sizes::dimension},
                                     std::pair{"inequalityCount", &Sizes::inequalityCount},
                                     std::pair{"equalityCount", &Sizes::equalityCount}}) {
      if (now.*size != sizes_.*size) throwSizeChanged(name, sizes_.*size, now.*size);
    }
  }

  double objective(std::span<const double> x) const { return problem_.objective(x); }

  double violation(std::span<const double> x) const {
    constraintValues(x, values_);
    const auto q = static_cast<std::size_t>(inequalityCount());
    const std::span<const double> values = values_;
    double total = 0.0;
    detail::addInequalityExcess(values.first(q), total);
    detail::addEqualityExcess<P>(values.subspan(q), total);
    return detail::finishedViolation<P>(total);
  }

  void constraintValues(std::span<const double> x, std::span<double> values) const {
    const auto q = static_cast<std::size_t>(inequalityCount());
    problem_.inequalities(x, values.first(q));
    problem_.equalities(x, values.subspan(q, static_cast<std::size_t>(equalityCount())));
  }

 private:
  struct Sizes {
    int dimension;
    int inequalityCount;
    int equalityCount;
  };

  static Sizes sizesOf(const P& problem) {
    return {.dimension = static_cast<int>(problem.dimension),
            .inequalityCount = static_cast<int>(problem.inequalityCount),
            .equalityCount = static_cast<int>(problem.equalityCount)};
  }

  [[noreturn]] static void throwSizeChanged(const char* name, int read, int now) {
    throw std::invalid_argument(std::string(name) + " changed from " + std::to_string(read) +
                                " to " + std::to_string(now) +
                                " during the run: a problem's sizes are read once, as it starts");
  }

  P problem_;
  Sizes sizes_;                         // as read when the problem was given
  mutable std::vector<double> values_;  // g1..gq, h1..hm of the last point evaluated
};

}  // namespace hybrid
