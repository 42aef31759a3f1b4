#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sweep/records.h"

// The figures of the CEC 2006 and the CEC 2020 tables, computed from a problem's runs.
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

// The figures of the CEC 2020 tables at one checkpoint: of f itself, the runs ordered by the
// feasibility rule on their best at that checkpoint, as for CEC 2006.
struct Cec2020CheckpointSummary {
  std::int64_t evaluations = 0;
  double best = 0.0;  // f of the first, the median and the last run of that order
  double median = 0.0;
  double mean = 0.0;  // of f over all runs
  double worst = 0.0;
  std::optional<double> standardDeviation;  // sample (n - 1) of f; none for a single run
  double feasibleRate = 0.0;                // runs that have found a feasible point, a fraction
  double meanViolation = 0.0;               // the mean of the runs' bests' mean violations
  ConstraintTally medianTally;              // c of the median run's best
};

struct Cec2020ProblemSummary {
  std::string problem;
  std::vector<Cec2020CheckpointSummary> checkpoints;
};

// The summaries of a sweep's problems, each by its competition, in the sweep's order.
struct SweepSummary {
  std::vector<ProblemSummary> cec2006;
  std::vector<Cec2020ProblemSummary> cec2020;
};

// Among n ordered values, the index from 0 of the one at position ceil(n * quarters / 4)
// counted from 1.
constexpr std::size_t quartileIndex(std::size_t n, std::size_t quarters) {
  return (n * quarters + 3) / 4 - 1;
}

// The median: the 13th of 25, the 1st of 2.
constexpr std::size_t medianIndex(std::size_t n) {
  return quartileIndex(n, 2);
}

// A NaN ranks last, so that an order by this stays a strict weak order.
inline bool lessWithNanLast(double a, double b) {
  return std::isnan(b) ? !std::isnan(a) : a < b;
}

// The feasibility rule on recorded bests, as the swarm applies it to particles.
template <typename Best>
bool ranksBefore(const Best& a, const Best& b) {
  if (a.isFeasible() != b.isFeasible()) return a.isFeasible();
  if (a.isFeasible()) return lessWithNanLast(a.fitness, b.fitness);
  return lessWithNanLast(a.violation, b.violation);
}

// The runs must share their checkpoints' evaluation counts; a problem without runs throws
// std::invalid_argument.
ProblemSummary summarizeProblem(const ProblemRuns& problemRuns);
Cec2020ProblemSummary summarizeCec2020Problem(const ProblemRuns& problemRuns);

SweepSummary summarizeSweep(const std::vector<ProblemRuns>& problems);

}  // namespace hybrid
