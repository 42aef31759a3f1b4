#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "problems/problem.h"

namespace hybrid {

namespace detail {

template <typename P>
constexpr int declaredConstraintCountOf() {
  if constexpr (requires { P::declaredConstraintCount; }) {
    return P::declaredConstraintCount;
  } else {
    return P::inequalityCount + P::equalityCount;
  }
}

}  // namespace detail

// A compiled problem in the run-time form: its sizes and bounds as values, its functions on
// spans, computed by the compiled problem's own formulas on a copy of the point. The swarm
// runs it down its run-time paths, which must give the same bits.
template <StaticProblem P>
struct RunTimeForm {
  static constexpr ViolationRule violationRule = violationRuleOf<P>();
  static constexpr double equalityTolerance = equalityToleranceOf<P>();
  static constexpr int declaredConstraintCount = detail::declaredConstraintCountOf<P>();

  int dimension = P::dimension;
  int inequalityCount = P::inequalityCount;
  int equalityCount = P::equalityCount;
  std::vector<double> lowerBound{P::lowerBound.begin(), P::lowerBound.end()};
  std::vector<double> upperBound{P::upperBound.begin(), P::upperBound.end()};

  double objective(std::span<const double> x) const { return P::objective(pointOf(x)); }

  void inequalities(std::span<const double> x, std::span<double> g) const {
    const auto values = P::inequalities(pointOf(x));
    std::copy(values.begin(), values.end(), g.begin());
  }

  void equalities(std::span<const double> x, std::span<double> h) const {
    const auto values = P::equalities(pointOf(x));
    std::copy(values.begin(), values.end(), h.begin());
  }

 private:
  static Point<P::dimension> pointOf(std::span<const double> x) {
    return [&]<std::size_t... j>(std::index_sequence<j...>) {
      return Point<P::dimension>{x[j]...};
    }
    (std::make_index_sequence<P::dimension>{});
  }
};

}  // namespace hybrid
