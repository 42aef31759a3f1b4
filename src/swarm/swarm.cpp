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

// The feasibility rule in two stretches, each with its one test: while the
// best is infeasible a lower violation replaces it (a feasible entry has one,
// violations being never negative); once it is feasible, only a feasible
// entry with a lower fitness does.
int Swarm::bestOfPbest() const {
  int best = 0;
  int i = 1;
  for (; i < swarmSize && !pbest_[best].isFeasible(); ++i) {
    if (pbest_[i].violation < pbest_[best].violation) best = i;
  }
  for (; i < swarmSize; ++i) {
    if (pbest_[i].fitness < pbest_[best].fitness && pbest_[i].isFeasible()) best = i;
  }
  return best;
}

}  // namespace g01
