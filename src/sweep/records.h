#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "problems/suite.h"

// What a sweep keeps of each run: enough to compute every figure of the summary, whether the
// runs were just performed or read back from the runs CSVs of several processes.
namespace hybrid {

// The best so far is recorded after exactly these evaluations, where a run reaches them, and
// after the run's last evaluation.
inline constexpr std::array<std::int64_t, 2> fixedCheckpoints = {5'000, 50'000};

// The evaluations of the checkpoints of a run whose last evaluation is `lastEvaluation`.
inline std::vector<std::int64_t> checkpointEvaluations(std::int64_t lastEvaluation) {
  std::vector<std::int64_t> evaluations;
  for (const std::int64_t fixed : fixedCheckpoints) {
    if (fixed < lastEvaluation) evaluations.push_back(fixed);
  }
  evaluations.push_back(lastEvaluation);
  return evaluations;
}

// A run succeeds once its best so far is feasible with an error of at most this.
inline constexpr double successErrorThreshold = 1e-4;

// How far a point is from meeting its constraints, counted as its suite's tables count it (see
// tallyConstraints): how many constraints are violated by amounts in three ranges, and v.
struct ConstraintTally {
  int c1 = 0;  // CEC 2006: violated by more than 1; CEC 2020 as well
  int c2 = 0;  // CEC 2006: by more than 0.01; CEC 2020: by more than 0.01 and at most 1
  int c3 = 0;  // CEC 2006: by more than 0.0001; CEC 2020: by at most 0.01
  double meanViolation = 0.0;  // v: CEC 2006, the amounts over q + m; CEC 2020, the mean violation
  bool operator==(const ConstraintTally&) const = default;
};

// A run's best so far after a given number of evaluations.
struct Checkpoint {
  std::int64_t evaluations = 0;
  double fitness = 0.0;
  double violation = 0.0;
  double error = 0.0;  // fitness - f*
  ConstraintTally tally;
  bool isFeasible() const { return violation == 0.0; }
};

struct RunRecord {
  int run = 0;                          // position of the run in the sweep that performed it
  int seedNumber = 0;                   // K: the run was seeded with K / 100.0
  std::vector<Checkpoint> checkpoints;  // by increasing evaluations; the last is the run's end
  std::optional<std::int64_t> successEvaluations;  // the first evaluation that succeeded
};

struct ProblemRuns {
  std::string problem;
  std::vector<RunRecord> runs;                     // by increasing seed number
  Competition competition = Competition::cec2006;  // whose figures summarise the runs
};

}  // namespace hybrid
