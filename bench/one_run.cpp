// One whole run with seed 0.22 on a fresh generator, for instruction counting:
// `performOneRun` is the function that callgrind is told to count.
#include <cstdio>

#include "random/subtractive_generator.h"
#include "swarm/g01_swarm.h"

namespace g01 {

[[gnu::noinline]] int performOneRun(Swarm& swarm) {
  swarm.initializeSwarm();
  for (int g = 0; g < generationCount; ++g) swarm.performGeneration();
  return swarm.bestOfPbest();
}

}  // namespace g01

int main() {
  g01::SubtractiveGenerator generator;
  g01::Swarm swarm(generator);
  swarm.setBounds(g01::g01LowerBound, g01::g01UpperBound);
  generator.seedGenerator(0.22);
  const int best = g01::performOneRun(swarm);
  std::printf("best fitness %.17g, violation %.17g\n", swarm.pbest()[best].fitness,
              swarm.pbest()[best].violation);
  return 0;
}
