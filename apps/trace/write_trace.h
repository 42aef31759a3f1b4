#pragma once

#include <ostream>

#include "trace/arguments.h"

namespace hybrid {

// The runs, in order on one generator as the experiment performs them, as CSV:
// a row after initialisation and after every generation.
void writeTrace(const TraceOptions& options, std::ostream& csv);

}  // namespace hybrid
