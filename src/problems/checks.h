#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <sstream>
#include <stdexcept>

#include "problems/problem.h"

// What is checked of a problem before a run draws anything; each failure throws
// std::invalid_argument with a one-line message that names what is wrong. A compiled
// problem's sizes are checked by its concept instead.
namespace hybrid {

namespace detail {

[[noreturn]] inline void refuse(const std::ostringstream& message) {
  throw std::invalid_argument(message.str());
}

}  // namespace detail

// Every variable's bounds finite, the lower one at most the upper one; the message names the
// variable as x[j].
inline void checkBox(std::span<const double> lower, std::span<const double> upper) {
  if (lower.size() != upper.size()) {
    detail::refuse(std::ostringstream()
                   << lower.size() << " lower bounds but " << upper.size() << " upper bounds");
  }
  for (std::size_t j = 0; j < lower.size(); ++j) {
    for (const auto& [bound, value] :
         {std::pair{"lower", lower[j]}, std::pair{"upper", upper[j]}}) {
      if (!std::isfinite(value)) {
        detail::refuse(std::ostringstream()
                       << "x[" << j << "]: " << bound << " bound " << value << " is not finite");
      }
    }
    if (lower[j] > upper[j]) {
      detail::refuse(std::ostringstream() << "x[" << j << "]: lower bound " << lower[j]
                                          << " is above upper bound " << upper[j]);
    }
  }
}

// A run-time problem's sizes: at least one variable, as many bounds of each kind, no negative
// number of constraints.
template <RunTimeProblem P>
void checkSizes(const P& problem) {
  const int dimension = problem.dimension;
  if (dimension < 1) {
    detail::refuse(std::ostringstream()
                   << "dimension " << dimension << ": a problem needs at least one variable");
  }
  for (const auto& [name, bounds] :
       {std::pair{"lower", std::span<const double>(problem.lowerBound)},
        std::pair{"upper", std::span<const double>(problem.upperBound)}}) {
    if (bounds.size() != static_cast<std::size_t>(dimension)) {
      detail::refuse(std::ostringstream()
                     << bounds.size() << " " << name << " bounds for dimension " << dimension);
    }
  }
  for (const auto& [name, count] : {std::pair{"inequalityCount", int{problem.inequalityCount}},
                                    std::pair{"equalityCount", int{problem.equalityCount}}}) {
    if (count < 0) detail::refuse(std::ostringstream() << name << " " << count << " is negative");
  }
}

// The sizes of a run-time problem, then the box of either kind.
template <Problem P>
void checkProblem(const P& problem) {
  if constexpr (RunTimeProblem<P>) checkSizes(problem);
  checkBox(problem.lowerBound, problem.upperBound);
}

}  // namespace hybrid
