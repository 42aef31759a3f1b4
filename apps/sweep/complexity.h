#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "random/subtractive_generator.h"
#include "swarm/particle.h"

// The CEC 2006 algorithm complexity: T1, the mean over the suite's problems of the time of
// 10,000 evaluations of the problem alone; T2, the mean of the time of one whole run of the
// algorithm with a budget of 10,000 evaluations; and (T2 - T1) / T1, what the algorithm costs
// beyond its evaluations, in evaluation times. Times are the thread's CPU time.
namespace hybrid {

inline constexpr std::int64_t complexityEvaluations = 10'000;
inline constexpr int complexityRepetitions = 5;

struct ComplexityFigures {
  double t1;     // seconds
  double t2;     // seconds
  double ratio;  // (T2 - T1) / T1
};

// Each figure the median over `repetitions` measurements of all three, on the calling thread.
ComplexityFigures measureComplexity(int repetitions);

// Three lines, T1 and T2 in seconds, then the ratio.
void writeComplexity(std::ostream& out, const ComplexityFigures& figures, int repetitions);

// `count` points uniform in P's box, placed as the initialisation places particles, by the
// program's generator seeded 0.22.
template <Problem P>
std::vector<Particle<P>> uniformPointsInBox(std::size_t count) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  std::vector<Particle<P>> points(count);
  for (Particle<P>& point : points) {
    for (int j = 0; j < P::dimension; ++j) {
      const double u = generator.uniform01();
      point.x[j] = (u * P::upperBound[j]) + ((1.0 - u) * P::lowerBound[j]);
    }
  }
  return points;
}

}  // namespace hybrid
