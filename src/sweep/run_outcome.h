#pragma once

#include "sweep/convergence.h"
#include "sweep/records.h"

namespace hybrid {

// What one run of a sweep gives it.
struct RunOutcome {
  RunRecord record;
  ConvergenceTrace convergence;  // if traced: after the initialisation and every generation
};

}  // namespace hybrid
