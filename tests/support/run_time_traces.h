#pragma once

#include <cstddef>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "problems/problem.h"
#include "trace/trace.h"

namespace hybrid::test_support {

// The trace CSV of runs from seeds 0, 11, .., 99 (the first seedCount of them) on one generator.
template <Problem P>
std::string traceOf(const P& problem, int seedCount = 10, int generations = 60) {
  std::vector<int> seeds(static_cast<std::size_t>(seedCount));
  std::iota(seeds.begin(), seeds.end(), 0);
  for (int& seed : seeds) seed *= 11;
  std::ostringstream csv;
  writeRunsOf(problem, seeds, generations, csv);
  return csv.str();
}

}  // namespace hybrid::test_support
