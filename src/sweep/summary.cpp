/*
 * Reduces each problem's recorded runs to the figures of the result tables. summarizeSweep sends a
 * problem down one of two paths by its competition; both refuse a problem without runs, then step
 * through the checkpoint positions of its first run and summarise all runs at each position. Best,
 * median and worst come from the runs sorted by the feasibility rule, while means and deviations
 * take the values in the order of the runs. Nothing is kept between calls.
 */
#include "sweep/summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace hybrid {
namespace {

struct MeanAndDeviation {
  double mean;
  std::optional<double> standardDeviation;
};

// An empty list would divide 0.0 by 0.0 and give a NaN, so callers make sure of at least one value
// first.
double meanOf(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Two passes in the given order, so that the figures depend on the values alone.
MeanAndDeviation meanAndDeviation(const std::vector<double>& values) {
  const auto n = static_cast<double>(values.size());
  const double mean = meanOf(values);
  // With one value the divisor n - 1 below would be zero, so the deviation is left out instead.
  if (values.size() < 2) return {mean, std::nullopt};
  double squares = 0.0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  // For 2, 4 and 6 the mean is 4, the squares add up to 8 and the deviation is sqrt(8 / 2) = 2.
  return {mean, std::sqrt(squares / (n - 1.0))};
}

// The runs' bests at one checkpoint by the feasibility rule; stable, so that runs whose bests
// tie keep their seed order.
std::vector<const Checkpoint*> orderedAt(const std::vector<RunRecord>& runs, std::size_t index) {
  std::vector<const Checkpoint*> ordered;
  // The pointers lead into the caller's runs, which must stay in place while the order is in use.
  // The index is not checked, so every run needs a checkpoint there.
  for (const RunRecord& run : runs) ordered.push_back(&run.checkpoints[index]);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Checkpoint* a, const Checkpoint* b) { return ranksBefore(*a, *b); });
  return ordered;
}

// A figure of every run's best at one checkpoint, in seed order.
template <typename Member>
std::vector<double> valuesAt(const std::vector<RunRecord>& runs, std::size_t index, Member member) {
  std::vector<double> values;
  for (const RunRecord& run : runs) values.push_back(run.checkpoints[index].*member);
  return values;
}

CheckpointSummary summarizeCheckpoint(const std::vector<RunRecord>& runs, std::size_t index) {
  const std::vector<const Checkpoint*> ordered = orderedAt(runs, index);
  // The median is an actual run, never an average of two, so its evaluations, error and tally
  // belong together. For 4 runs the index is (4 * 2 + 3) / 4 - 1 = 1, the lower of the middle two.
  const Checkpoint& median = *ordered[medianIndex(ordered.size())];
  const MeanAndDeviation spread = meanAndDeviation(valuesAt(runs, index, &Checkpoint::error));
  // Best and worst are the ends of the feasibility order, not the smallest and largest error: an
  // infeasible best with a tiny error still ranks after every feasible one.
  return {.evaluations = median.evaluations,
          .best = ordered.front()->error,
          .median = median.error,
          .worst = ordered.back()->error,
          .medianTally = median.tally,
          .mean = spread.mean,
          .standardDeviation = spread.standardDeviation};
}

Cec2020CheckpointSummary summarizeCec2020Checkpoint(const std::vector<RunRecord>& runs,
                                                    std::size_t index) {
  const std::vector<const Checkpoint*> ordered = orderedAt(runs, index);
  const Checkpoint& median = *ordered[medianIndex(ordered.size())];
  const MeanAndDeviation spread = meanAndDeviation(valuesAt(runs, index, &Checkpoint::fitness));
  // Feasibility is counted at this checkpoint, so the rate can differ from one checkpoint to the
  // next, unlike the single rate that summarizeProblem takes from the last one.
  const auto feasible = std::count_if(ordered.begin(), ordered.end(),
                                      [](const Checkpoint* best) { return best->isFeasible(); });
  return {.evaluations = median.evaluations,
          .best = ordered.front()->fitness,
          .median = median.fitness,
          .mean = spread.mean,
          .worst = ordered.back()->fitness,
          .standardDeviation = spread.standardDeviation,
          .feasibleRate = static_cast<double>(feasible) / static_cast<double>(runs.size()),
          .meanViolation = meanOf(valuesAt(runs, index, &Checkpoint::violation)),
          .medianTally = median.tally};
}

// Every figure is of the runs, the median's first: none to summarise is an error.
void checkHasRuns(const ProblemRuns& problemRuns) {
  if (problemRuns.runs.empty()) {
    throw std::invalid_argument(problemRuns.problem + ": no runs to summarise");
  }
}

// Runs without a success are left out of every figure here except performance, which also counts
// them.
std::optional<SuccessSummary> summarizeSuccess(const std::vector<RunRecord>& runs) {
  std::vector<std::int64_t> evaluations;
  for (const RunRecord& run : runs) {
    if (run.successEvaluations) evaluations.push_back(*run.successEvaluations);
  }
  if (evaluations.empty()) return std::nullopt;
  // Taken before the sort below, so that the values are added up in run order.
  const MeanAndDeviation spread =
      meanAndDeviation(std::vector<double>(evaluations.begin(), evaluations.end()));
  std::sort(evaluations.begin(), evaluations.end());
  const auto successes = static_cast<double>(evaluations.size());
  // Performance scales the mean up by the share of failed runs: a mean of 1000 over 20 successes
  // in 25 runs gives 1000 * 25 / 20 = 1250.
  return SuccessSummary{.min = evaluations.front(),
                        .median = evaluations[medianIndex(evaluations.size())],
                        .max = evaluations.back(),
                        .mean = spread.mean,
                        .standardDeviation = spread.standardDeviation,
                        .performance = spread.mean * static_cast<double>(runs.size()) / successes};
}

}  // namespace

ProblemSummary summarizeProblem(const ProblemRuns& problemRuns) {
  checkHasRuns(problemRuns);
  const std::vector<RunRecord>& runs = problemRuns.runs;
  ProblemSummary summary;
  summary.problem = problemRuns.problem;
  // The first run sets the number of checkpoints for all; a run with fewer would be read past its
  // end.
  for (std::size_t index = 0; index < runs.front().checkpoints.size(); ++index) {
    summary.checkpoints.push_back(summarizeCheckpoint(runs, index));
  }
  const auto count = static_cast<double>(runs.size());
  // Looks at the last checkpoint of each run, so each must have at least one.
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

Cec2020ProblemSummary summarizeCec2020Problem(const ProblemRuns& problemRuns) {
  checkHasRuns(problemRuns);
  Cec2020ProblemSummary summary{.problem = problemRuns.problem, .checkpoints = {}};
  for (std::size_t index = 0; index < problemRuns.runs.front().checkpoints.size(); ++index) {
    summary.checkpoints.push_back(summarizeCec2020Checkpoint(problemRuns.runs, index));
  }
  return summary;
}

SweepSummary summarizeSweep(const std::vector<ProblemRuns>& problems) {
  SweepSummary summary;
  for (const ProblemRuns& problem : problems) {
    // Whatever is not CEC 2006 is summarised as CEC 2020. Order is kept within each suite, but how
    // the two were interleaved is not.
    if (problem.competition == Competition::cec2006) {
      summary.cec2006.push_back(summarizeProblem(problem));
    } else {
      summary.cec2020.push_back(summarizeCec2020Problem(problem));
    }
  }
  return summary;
}

}  // namespace hybrid
