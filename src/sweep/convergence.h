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
  std::vector<ConvergenceTrace> runs;  // by increasing seed number
};

// Per problem one row per sample: the evaluations, the errors of the runs at the positions
// ceil(R/4), ceil(R/2) and ceil(3R/4) of the order by the feasibility rule, and the fraction
// of runs whose best so far is feasible. The classic method's runs all have as many samples;
// the epsilon method's end after as many generations as their repairs leave room for, and a
// run that has ended stands in the later rows with its last sample. The evaluations are the
// most that any run has made by that row.
void writeConvergenceCsv(std::ostream& csv, const std::vector<ProblemConvergence>& problems);

// The rows of one problem, as writeConvergenceCsv writes them, after the header if asked.
void writeProblemConvergence(std::ostream& csv, const ProblemConvergence& problem, bool withHeader);

}  // namespace hybrid
