#pragma once

#include <array>
#include <cstddef>

#include "problems/problem.h"
#include "random/subtractive_generator.h"

namespace hybrid {

// Points uniform in the box, drawn once, so that a loop over them times the evaluation alone.
template <typename P>
std::array<Point<P::dimension>, 64> pointsInTheBox() {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  std::array<Point<P::dimension>, 64> points{};
  for (auto& x : points) {
    for (int k = 0; k < P::dimension; ++k) {
      x[k] = P::lowerBound[k] + generator.uniform01() * (P::upperBound[k] - P::lowerBound[k]);
    }
  }
  return points;
}

}  // namespace hybrid
