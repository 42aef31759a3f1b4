#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hybrid {

enum class StopReason { budget, target, callback };

// Why a run stopped, as a sentence fragment for messages.
constexpr std::string_view describe(StopReason reason) {
  switch (reason) {
    case StopReason::budget:
      return "budget exhausted";
    case StopReason::target:
      return "target reached";
    case StopReason::callback:
      return "stopped by the callback";
  }
  return "";
}

// The best so far after the initialisation (generation 0) or after a generation.
struct HistoryRow {
  std::int64_t generation = 0;
  std::int64_t evaluations = 0;
  double fitness = 0.0;
  double violation = 0.0;
};

// The outcome of one run: the best point over every evaluation by the feasibility rule.
struct RunResult {
  std::vector<double> x;             // the best point so far
  double fitness = 0.0;              // f(x)
  double violation = 0.0;            // total constraint violation of x; 0 when feasible
  std::vector<double> inequalities;  // g1..gq at x
  std::vector<double> equalities;    // h1..hm at x
  bool feasible = false;             // violation == 0
  std::int64_t evaluations = 0;      // evaluations performed, the initialisation's included
  std::int64_t generations = 0;      // generations performed after the initialisation
  StopReason stopReason = StopReason::budget;
  std::vector<HistoryRow> history;  // if asked for: generation 0, then one row per generation
};

}  // namespace hybrid
