#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "problems/suite.h"
#include "sweep/records.h"

// What each competition's protocol asks of a run: its default budget and the evaluations at
// which its best so far is recorded.
namespace hybrid {

inline constexpr std::int64_t cec2006Budget = 500'000;

// CEC 2020: 100,000 evaluations for D <= 10, 200,000 for D <= 30, 400,000 for D <= 50, 800,000
// for D <= 150 and 1,000,000 above.
constexpr std::int64_t cec2020Budget(int dimension) {
  if (dimension <= 10) return 100'000;
  if (dimension <= 30) return 200'000;
  if (dimension <= 50) return 400'000;
  if (dimension <= 150) return 800'000;
  return 1'000'000;
}

constexpr std::int64_t defaultBudget(const ProblemInfo& problem) {
  return problem.competition == Competition::cec2006 ? cec2006Budget
                                                     : cec2020Budget(problem.dimension);
}

// The largest budget whose checkpoints tenthsOfBudget computes without overflow.
inline constexpr std::int64_t largestCheckpointedBudget =
    (std::numeric_limits<std::int64_t>::max() - 9) / 9;

// CEC 2020: the first evaluations at or beyond 10 %, 20 %, ..., 90 % of the budget that come
// before the last evaluation, then the last.
inline std::vector<std::int64_t> tenthsOfBudget(std::int64_t budget, std::int64_t lastEvaluation) {
  std::vector<std::int64_t> evaluations;
  for (std::int64_t tenths = 1; tenths < 10; ++tenths) {
    // ceil(tenths * budget / 10), by the budget's tens and units so that no budget overflows.
    const std::int64_t evaluation = budget / 10 * tenths + (budget % 10 * tenths + 9) / 10;
    if (evaluation < lastEvaluation) evaluations.push_back(evaluation);
  }
  evaluations.push_back(lastEvaluation);
  return evaluations;
}

// The checkpoints of a run with this budget whose last evaluation is `lastEvaluation`.
inline std::vector<std::int64_t> protocolCheckpoints(Competition competition, std::int64_t budget,
                                                     std::int64_t lastEvaluation) {
  return competition == Competition::cec2006 ? checkpointEvaluations(lastEvaluation)
                                             : tenthsOfBudget(budget, lastEvaluation);
}

// Whether a run's recorded evaluations, increasing, are the checkpoints of a budget whose whole
// generations end at the last of them: one of the `generationEvaluations` budgets from there.
inline bool areProtocolCheckpoints(Competition competition,
                                   std::span<const std::int64_t> evaluations,
                                   std::int64_t generationEvaluations) {
  const std::int64_t last = evaluations.back();
  for (std::int64_t budget = last; budget < last + generationEvaluations; ++budget) {
    const std::vector<std::int64_t> expected = protocolCheckpoints(competition, budget, last);
    if (std::ranges::equal(expected, evaluations)) return true;
  }
  return false;
}

}  // namespace hybrid
