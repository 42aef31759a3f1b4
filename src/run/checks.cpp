/*
 * Turns bad run options or box bounds into std::invalid_argument exceptions, stopping at the first
 * violation and building its message in place.
 */
#include "run/checks.h"

#include <cmath>
#include <cstddef>
#include <sstream>
#include <stdexcept>

namespace hybrid {
namespace {

// The const reference lets callers pass a temporary stream built inline; str() copies the text out
// before that temporary dies.
[[noreturn]] void fail(const std::ostringstream& message) {
  throw std::invalid_argument(message.str());
}

}  // namespace

void checkOptions(const RunOptions& options) {
  // Negating the accepted range also rejects NaN, which fails both comparisons.
  if (!(options.seed >= 0.0 && options.seed < 1.0)) {
    fail(std::ostringstream() << "seed " << options.seed << " is outside [0, 1)");
  }
  const Budget& budget = options.budget;
  if (budget.unit == Budget::Unit::generations && budget.amount < 0) {
    fail(std::ostringstream() << "a budget of " << budget.amount << " generations");
  }
  // Exactly 100 evaluations pass and leave room for zero generations; 99 throw.
  if (budget.unit == Budget::Unit::evaluations && budget.amount < initialEvaluations) {
    fail(std::ostringstream() << "a budget of " << budget.amount
                              << " evaluations, fewer than the initialisation's "
                              << initialEvaluations);
  }
}

void checkBoxArithmetic(std::span<const double> lower, std::span<const double> upper) {
  for (std::size_t j = 0; j < lower.size(); ++j) {
    const double lo = lower[j];
    const double hi = upper[j];
    // A width that overflows to infinity fails this too, as from -max to max.
    if (!(hi - lo <= largestBoxWidth)) {
      fail(std::ostringstream() << "x[" << j << "]: the box [" << lo << ", " << hi
                                << "] is too wide for the swarm's moves, which stay finite up to a "
                                   "width of "
                                << largestBoxWidth);
    }
    // Width alone doesn't limit position: a box with both bounds at max / 2 has width 0 yet is
    // rejected here.
    for (const double bound : {lo, hi}) {
      if (!(std::fabs(bound) <= largestBoundMagnitude)) {
        fail(std::ostringstream() << "x[" << j << "]: bound " << bound
                                  << " is too large for the reflections at the bounds, which "
                                     "stay finite up to "
                                  << largestBoundMagnitude << " from 0");
      }
    }
  }
}

}  // namespace hybrid
