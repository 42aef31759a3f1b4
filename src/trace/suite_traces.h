#pragma once

#include <mutex>
#include <ostream>
#include <vector>

#include "problems/problem.h"
#include "run/options.h"

namespace hybrid {

// writeRunsOf for the suite problem P. Only declared here: each problem's is compiled in a file
// of its own, which CMake writes from suite_trace.cpp.in. All of them in one file made the
// build's longest compilation and exhausted the compiler's inlining budget, which slowed g01's
// traces (docs/performance.md has the measurement).
template <Problem P>
void writeSuiteRuns(const std::vector<int>& seedHundredths, int generations, std::ostream& csv,
                    std::timed_mutex* output, Method method);

}  // namespace hybrid
