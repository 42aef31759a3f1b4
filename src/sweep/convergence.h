#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// How the runs of a problem approach the optimum, generation by generation.
namespace hybrid {

// A run's best so far after a given number of evaluations.
struct ConvergenceSample {
  std::int64_t evaluations = 0;
  double fitness = 0.0;
  double violation = 0.0;
  double error = 0.0;  // fitness - f*
  bool isFeasible() const { return violation == 0.0; }
};

// One run's samples: after the initialisation and after every generation.
using ConvergenceTrace = std::vector<ConvergenceSample>;

struct ProblemConvergence {
  std::string problem;
  std::vector<ConvergenceTrace> runs;  // all of the same length, by increasing seed number
};

// Per problem one row per sample: the evaluations, the errors of the runs at the positions
// ceil(R/4), ceil(R/2) and ceil(3R/4) of the order by the feasibility rule, and the fraction
// of runs whose best so far is feasible.
void writeConvergenceCsv(std::ostream& csv, const std::vector<ProblemConvergence>& problems);

// The rows of one problem, as writeConvergenceCsv writes them, after the header if asked.
void writeProblemConvergence(std::ostream& csv, const ProblemConvergence& problem, bool withHeader);

}  // namespace hybrid
