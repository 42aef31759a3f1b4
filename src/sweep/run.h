#pragma once

#include <cstdint>

#include "random/subtractive_generator.h"
#include "swarm/swarm.h"
#include "sweep/best_so_far.h"
#include "sweep/convergence.h"
#include "sweep/protocol.h"
#include "sweep/records.h"

namespace hybrid {

inline constexpr std::int64_t initialEvaluations = swarmSize;                               // 100
inline constexpr std::int64_t generationEvaluations = movedCount + swarmSize * trialCount;  // 349

// Whole generations after the initialisation, as many as the budget holds.
constexpr std::int64_t generationsWithin(std::int64_t budget) {
  return (budget - initialEvaluations) / generationEvaluations;
}

constexpr std::int64_t lastEvaluationWithin(std::int64_t budget) {
  return initialEvaluations + generationsWithin(budget) * generationEvaluations;
}

struct RunOutcome {
  RunRecord record;
  ConvergenceTrace convergence;  // if traced: after the initialisation and every generation
};

// One run from the program-start state: a fresh generator seeded with K / 100.0 and a fresh
// swarm, so that it depends on nothing but K and the budget (at least the initialisation's);
// its checkpoints are those of the competition's protocol.
template <ProblemWithOptimum P>
RunOutcome performRun(int run, int seedNumber, std::int64_t budget, Competition protocol,
                      bool traced) {
  SubtractiveGenerator generator;
  generator.seedGenerator(seedNumber / 100.0);
  Swarm<P, BestSoFar<P>> swarm(
      generator, BestSoFar<P>(protocolCheckpoints(protocol, budget, lastEvaluationWithin(budget))));
  swarm.initializeSwarm();
  RunOutcome outcome;
  const auto sample = [&] {
    if (traced) outcome.convergence.push_back(swarm.observer().sample());
  };
  sample();
  for (std::int64_t generation = 0; generation < generationsWithin(budget); ++generation) {
    swarm.performGeneration();
    sample();
  }
  outcome.record = swarm.observer().record(run, seedNumber);
  return outcome;
}

}  // namespace hybrid
