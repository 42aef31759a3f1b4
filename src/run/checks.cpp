#include "run/checks.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace hybrid {
namespace {

[[noreturn]] void fail(const std::ostringstream& message) {
  throw std::invalid_argument(message.str());
}

}  // namespace

void checkBox(std::span<const double> lower, std::span<const double> upper) {
  if (lower.size() != upper.size()) {
    fail(std::ostringstream() << lower.size() << " lower bounds but " << upper.size()
                              << " upper bounds");
  }
  for (std::size_t j = 0; j < lower.size(); ++j) {
    for (const auto& [bound, value] :
         {std::pair{"lower", lower[j]}, std::pair{"upper", upper[j]}}) {
      if (!std::isfinite(value))
        fail(std::ostringstream() << "x[" << j << "]: " << bound << " bound " << value
                                  << " is not finite");
    }
    if (lower[j] > upper[j]) {
      fail(std::ostringstream() << "x[" << j << "]: lower bound " << lower[j]
                                << " is above upper bound " << upper[j]);
    }
  }
}

void checkOptions(const RunOptions& options) {
  if (!(options.seed >= 0.0 && options.seed < 1.0)) {
    fail(std::ostringstream() << "seed " << options.seed << " is outside [0, 1)");
  }
  const Budget& budget = options.budget;
  if (budget.unit == Budget::Unit::generations && budget.amount < 0) {
    fail(std::ostringstream() << "a budget of " << budget.amount << " generations");
  }
  if (budget.unit == Budget::Unit::evaluations && budget.amount < initialEvaluations) {
    fail(std::ostringstream() << "a budget of " << budget.amount
                              << " evaluations, fewer than the initialisation's "
                              << initialEvaluations);
  }
}

}  // namespace hybrid
