// Every problem of the suite through every part of the optimizer, one generation each, so that
// each of the library's templates is instantiated in a user's translation unit.
#include <cstdio>
#include <memory>

#include "problems/cec2006.h"
#include "random/subtractive_generator.h"
#include "swarm/swarm.h"

int main() {
  hybrid::SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  int feasible = 0;
  hybrid::cec2006::forEachProblem([&]<typename P>() {
    const auto swarm = std::make_unique<hybrid::Swarm<P>>(generator);
    swarm->initializeSwarm();
    swarm->performGeneration();
    if (swarm->pbest()[static_cast<std::size_t>(swarm->bestOfPbest())].violation == 0.0) ++feasible;
  });
  std::printf("%d problems with a feasible best after one generation\n", feasible);
  return 0;
}
