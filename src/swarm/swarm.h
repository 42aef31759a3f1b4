#pragma once

#include <array>
#include <cstdint>

#include "random/subtractive_generator.h"
#include "swarm/constants.h"
#include "swarm/particle.h"

namespace g01 {

using Bounds = std::array<double, variableCount>;
using Particles = std::array<Particle, swarmSize>;

// The bounds of g01: x0..x8 and x12 in [0, 1], x9..x11 in [0, 100].
inline constexpr Bounds g01LowerBound = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr Bounds g01UpperBound = {1, 1, 1, 1, 1, 1, 1, 1, 1, 100, 100, 100, 1};

// The hybrid PSO/DE optimizer's state and its operations. Zero on
// construction, like the program's start state; every draw comes from the
// generator it is given, which outlives it and is shared across runs.
class Swarm {
 public:
  explicit Swarm(SubtractiveGenerator& generator) : generator_(generator) {}

  void setBounds(const Bounds& lower, const Bounds& upper);

  // Places every particle uniformly inside the bounds (1300 draws, particle by
  // particle, variable by variable), evaluates it and copies it into pbest.
  void initializeSwarm();

  // Index of the best pbest entry under the feasibility rule; lowest index among equals.
  int bestOfPbest() const;

  // First half of a generation: moves the 49 worst-ranked particles.
  void psoPhase();

  // Second half of a generation: DE trials on pbest, in place.
  void dePhase();

  // One generation: psoPhase, then dePhase.
  void performGeneration() {
    psoPhase();
    dePhase();
  }

  Particles& population() { return population_; }
  const Particles& population() const { return population_; }
  Particles& pbest() { return pbest_; }
  const Particles& pbest() const { return pbest_; }
  const Bounds& lowerBound() const { return lowerBound_; }
  const Bounds& upperBound() const { return upperBound_; }

  // Diagnostic only: evaluate calls since the last initializeSwarm.
  std::uint64_t evaluationsSinceInitialization() const { return evaluations_; }

 private:
  void evaluate(Particle& particle) {
    particle.evaluate();
    ++evaluations_;
  }

  // One evaluation of a DE trial, of which only the fitness is computed here:
  // the replacement test computes the violation when the fitness lets it pass.
  void evaluateTrialFitness(Particle& trial) {
    trial.fitness = trial.objective();
    ++evaluations_;
  }

  SubtractiveGenerator& generator_;
  Particles population_{};  // current particles
  Particles pbest_{};       // pbest_[i] is the personal best of population_[i]
  Bounds lowerBound_{};
  Bounds upperBound_{};
  std::uint64_t evaluations_ = 0;
};

}  // namespace g01
