#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sweep/records.h"

// The figures of the CEC 2006 tables, computed from a problem's runs.
namespace hybrid {

// The runs ordered by the feasibility rule on their best at one checkpoint.
struct CheckpointSummary {
  std::int64_t evaluations = 0;
  double best = 0.0;  // errors of the first, the median and the last run of that order
  double median = 0.0;
  double worst = 0.0;
  ConstraintTally medianTally;              // c and v of the median run's best
  double mean = 0.0;                        // of the errors of all runs
  std::optional<double> standardDeviation;  // sample (n - 1); none for a single run
};

// Evaluations to success over the successful runs.
struct SuccessSummary {
  std::int64_t min = 0;
  std::int64_t median = 0;
  std::int64_t max = 0;
  double mean = 0.0;
  std::optional<double> standardDeviation;  // sample (n - 1); none for a single success
  double performance = 0.0;                 // mean x runs / successful runs
};

struct ProblemSummary {
  std::string problem;
  std::vector<CheckpointSummary> checkpoints;
  double feasibleRate = 0.0;  // runs whose last best is feasible, as a fraction
  double successRate = 0.0;
  std::optional<SuccessSummary> success;  // none when no run succeeded
};

// Position of the median among n ordered values, counted from 0: the value at position
// ceil(n / 2) counted from 1, the 13th of 25 and the 1st of 2.
constexpr std::size_t medianIndex(std::size_t n) {
  return (n - 1) / 2;
}

// The feasibility rule on records, as the swarm applies it to particles; a NaN ranks last,
// so that the order stays a strict weak order.
bool ranksBefore(const Checkpoint& a, const Checkpoint& b);

// The runs must be non-empty and share their checkpoints' evaluation counts.
ProblemSummary summarizeProblem(const ProblemRuns& problemRuns);

}  // namespace hybrid
