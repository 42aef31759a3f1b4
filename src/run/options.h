#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "swarm/constants.h"
#include "swarm/epsilon_options.h"

namespace hybrid {

inline constexpr std::int64_t defaultGenerations = experimentGenerations;  // a run's, by default

// Whole generations after the initialisation, as many as an evaluation budget holds.
constexpr std::int64_t generationsWithin(std::int64_t evaluations) {
  return (evaluations - initialEvaluations) / generationEvaluations;
}

// The evaluations of a run of that many generations, the initialisation's included.
constexpr std::int64_t evaluationsOf(std::int64_t generations) {
  return initialEvaluations + generations * generationEvaluations;
}

constexpr std::int64_t lastEvaluationWithin(std::int64_t evaluations) {
  return evaluationsOf(generationsWithin(evaluations));
}

// How long a run may go: a number of generations after the initialisation, or of evaluations
// (the initialisation's, then whole generations while they fit).
struct Budget {
  enum class Unit { generations, evaluations };
  Unit unit = Unit::generations;
  std::int64_t amount = defaultGenerations;

  static constexpr Budget generations(std::int64_t count) { return {Unit::generations, count}; }
  static constexpr Budget evaluations(std::int64_t count) { return {Unit::evaluations, count}; }

  // The generations it allows; an evaluation budget of at least 100 allows at least none.
  constexpr std::int64_t generationCount() const {
    return unit == Unit::generations ? amount : generationsWithin(amount);
  }
};

// What a callback is shown after the initialisation (generation 0) and after every generation.
struct RunProgress {
  std::int64_t generation = 0;
  std::int64_t evaluations = 0;
  std::span<const double> x;  // the best point so far, valid during the call only
  double fitness = 0.0;       // its objective value
  double violation = 0.0;     // its total constraint violation; 0 when feasible
  bool feasible() const { return violation == 0.0; }
};

enum class CallbackReply { proceed, stop };

// Which method runs: the classic hybrid, or the epsilon method (swarm/epsilon_swarm.h), whose
// parameters are RunOptions::epsilon.
enum class Method { classic, epsilon };

constexpr std::string_view methodName(Method method) {
  return method == Method::classic ? "classic" : "epsilon";
}

// The method of that name, if any.
constexpr std::optional<Method> methodNamed(std::string_view name) {
  if (name == "classic") return Method::classic;
  if (name == "epsilon") return Method::epsilon;
  return std::nullopt;
}

// The options of one run; the defaults give the experiment's run of 800 generations at seed 0.
struct RunOptions {
  double seed = 0.0;  // the generator's seed, in [0, 1)
  Budget budget = Budget::generations(defaultGenerations);
  // Stop after the first generation whose best so far is feasible with at most this fitness.
  std::optional<double> target = std::nullopt;
  // Called after the initialisation and after every generation; stop ends the run there.
  std::function<CallbackReply(const RunProgress&)> callback = nullptr;
  bool keepHistory = false;  // one history row after the initialisation and every generation
  Method method = Method::classic;
  EpsilonOptions epsilon{};  // read by the epsilon method only
};

}  // namespace hybrid
