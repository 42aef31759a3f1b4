#include "swarm/swarm.h"

namespace g01 {

void Swarm::setBounds(const Bounds& lower, const Bounds& upper) {
  lowerBound_ = lower;
  upperBound_ = upper;
}

void Swarm::initializeSwarm() {
  evaluations_ = 0;
  for (int i = 0; i < swarmSize; ++i) {
    Particle& particle = population_[i];
    for (int j = 0; j < variableCount; ++j) {
      const double u = generator_.uniform01();
      particle.x[j] = (u * upperBound_[j]) + ((1.0 - u) * lowerBound_[j]);
    }
    evaluate(particle);
    pbest_[i] = particle;
  }
}

int Swarm::bestOfPbest() const {
  int best = 0;
  for (int i = 1; i < swarmSize; ++i) {
    if (beatsByFeasibilityRule(pbest_[i], pbest_[best])) best = i;
  }
  return best;
}

}  // namespace g01
