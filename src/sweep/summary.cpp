#include "sweep/summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hybrid {
namespace {

struct MeanAndDeviation {
  double mean;
  std::optional<double> standardDeviation;
};

// Two passes in the given order, so that the figures depend on the values alone.
MeanAndDeviation meanAndDeviation(const std::vector<double>& values) {
  const auto n = static_cast<double>(values.size());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  if (values.size() < 2) return {mean, std::nullopt};
  double squares = 0.0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  return {mean, std::sqrt(squares / (n - 1.0))};
}

CheckpointSummary summarizeCheckpoint(const std::vector<RunRecord>& runs, std::size_t index) {
  std::vector<const Checkpoint*> ordered;
  std::vector<double> errors;
  for (const RunRecord& run : runs) {
    ordered.push_back(&run.checkpoints[index]);
    errors.push_back(run.checkpoints[index].error);
  }
  // Stable, so that runs whose bests tie keep their seed order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Checkpoint* a, const Checkpoint* b) { return ranksBefore(*a, *b); });
  const Checkpoint& median = *ordered[medianIndex(ordered.size())];
  const MeanAndDeviation spread = meanAndDeviation(errors);
  return {.evaluations = median.evaluations,
          .best = ordered.front()->error,
          .median = median.error,
          .worst = ordered.back()->error,
          .medianTally = median.tally,
          .mean = spread.mean,
          .standardDeviation = spread.standardDeviation};
}

std::optional<SuccessSummary> summarizeSuccess(const std::vector<RunRecord>& runs) {
  std::vector<std::int64_t> evaluations;
  for (const RunRecord& run : runs) {
    if (run.successEvaluations) evaluations.push_back(*run.successEvaluations);
  }
  if (evaluations.empty()) return std::nullopt;
  const MeanAndDeviation spread =
      meanAndDeviation(std::vector<double>(evaluations.begin(), evaluations.end()));
  std::sort(evaluations.begin(), evaluations.end());
  const auto successes = static_cast<double>(evaluations.size());
  return SuccessSummary{.min = evaluations.front(),
                        .median = evaluations[medianIndex(evaluations.size())],
                        .max = evaluations.back(),
                        .mean = spread.mean,
                        .standardDeviation = spread.standardDeviation,
                        .performance = spread.mean * static_cast<double>(runs.size()) / successes};
}

}  // namespace

ProblemSummary summarizeProblem(const ProblemRuns& problemRuns) {
  const std::vector<RunRecord>& runs = problemRuns.runs;
  ProblemSummary summary;
  summary.problem = problemRuns.problem;
  for (std::size_t index = 0; index < runs.front().checkpoints.size(); ++index) {
    summary.checkpoints.push_back(summarizeCheckpoint(runs, index));
  }
  const auto count = static_cast<double>(runs.size());
  const auto feasible = std::count_if(runs.begin(), runs.end(), [](const RunRecord& run) {
    return run.checkpoints.back().isFeasible();
  });
  const auto successful = std::count_if(runs.begin(), runs.end(), [](const RunRecord& run) {
    return run.successEvaluations.has_value();
  });
  summary.feasibleRate = static_cast<double>(feasible) / count;
  summary.successRate = static_cast<double>(successful) / count;
  summary.success = summarizeSuccess(runs);
  return summary;
}

}  // namespace hybrid
