#pragma once

#include <array>

#include "random/subtractive_generator.h"
#include "swarm/swarm.h"

namespace g01 {

// Population indices, best first.
using Ranking = std::array<int, swarmSize>;

// Ascending by violation, then by fitness, with the ties in the order that the
// pairwise exchange sort leaves them; another sort would move other particles.
Ranking rankPopulation(const Particles& population);

// Brings a moved coordinate back into [lo, hi]: halving towards the crossed
// bound, then one fresh uniform draw if it is still outside.
double repairPsoCoordinate(double v, double lo, double hi, SubtractiveGenerator& generator);

}  // namespace g01
