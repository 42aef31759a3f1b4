#include "run/checks.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace hybrid {
namespace {

[[noreturn]] void fail(const std::ostringstream& message) {
  throw std::invalid_argument(message.str());
}

}  // namespace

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
