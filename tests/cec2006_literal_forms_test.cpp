// Problems whose evaluation is arranged for speed, against their formulas written out
// literally: every value must be the same double at many points, in the box and beyond it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "problems/cec2006.h"

namespace hybrid::cec2006 {
namespace {

constexpr int pointCount = 50'000;

// The same double, the sign of a zero included, or NaN for both (a NaN's payload is not fixed).
testing::AssertionResult sameDouble(double actual, double literal) {
  if (std::isnan(actual) && std::isnan(literal)) return testing::AssertionSuccess();
  if (actual == literal && std::signbit(actual) == std::signbit(literal))
    return testing::AssertionSuccess();
  std::ostringstream message;
  message << std::hexfloat << actual << " instead of " << literal;
  return testing::AssertionFailure() << message.str();
}

// Coordinates where rounding and ties show: whole and half numbers (the centres of g12 and the
// midpoints between them), their neighbours, zeros of both signs, extremes and a NaN.
std::vector<double> edgeCoordinates() {
  std::vector<double> values = {-0.0,
                                1e-300,
                                -1e-300,
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (int twice = -2; twice <= 22; ++twice) {
    const double v = twice / 2.0;
    values.insert(values.end(), {v, std::nextafter(v, -1e9), std::nextafter(v, 1e9)});
  }
  return values;
}

// pointCount points of P's dimension, fixed by the seed: a third uniform in the box, a third
// uniform in the box three times as wide around it, and a third whose coordinates are each
// either uniform in the box or, one time in two, an edge coordinate.
template <Problem P, typename Check>
void forEachTestPoint(Check check) {
  std::mt19937_64 engine(20061);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::vector<double> edges = edgeCoordinates();
  std::uniform_int_distribution<std::size_t> edge(0, edges.size() - 1);
  for (int n = 0; n < pointCount; ++n) {
    Point<P::dimension> x;
    for (int i = 0; i < P::dimension; ++i) {
      const double lo = P::lowerBound[i];
      const double width = P::upperBound[i] - lo;
      const double u = unit(engine);
      if (n % 3 == 0) x[i] = lo + u * width;
      if (n % 3 == 1) x[i] = lo - width + 3.0 * u * width;
      if (n % 3 == 2) x[i] = unit(engine) < 0.5 ? edges[edge(engine)] : lo + u * width;
    }
    check(x);
    if (testing::Test::HasFailure()) return;  // one point is enough to see the fault
  }
}

// g12's one inequality as defined: the least of the 729 sums, the centres in the order p, q, r.
double literalG12Inequality(const Point<3>& x) {
  double nearest = 0.0;
  for (int ball = 0; ball < 729; ++ball) {
    const double p = ball / 81 + 1;
    const double q = ball / 9 % 9 + 1;
    const double r = ball % 9 + 1;
    const double value = square(x[0] - p) + square(x[1] - q) + square(x[2] - r) - 0.0625;
    nearest = ball == 0 ? value : std::min(nearest, value);
  }
  return nearest;
}

TEST(Cec2006LiteralFormTest, G12InequalityIsTheLeastOverAllCentres) {
  forEachTestPoint<G12>([](const Point<3>& x) {
    EXPECT_TRUE(sameDouble(G12::inequalities(x)[0], literalG12Inequality(x)))
        << "at " << testing::PrintToString(x);
  });
}

// g02's objective as defined: each cosine computed where the formula names it.
double literalG02Objective(const Point<20>& x) {
  const double fourthPowers = sumOf<20>([&](int i) { return std::pow(std::cos(x[i]), 4.0); });
  double squares = 1.0;
  for (const double xi : x) {
    const double cosine = std::cos(xi);
    squares = squares * cosine * cosine;
  }
  const double weighted = sumOf<20>([&](int i) { return (i + 1.0) * x[i] * x[i]; });
  return -std::fabs((fourthPowers - 2.0 * squares) / std::sqrt(weighted));
}

TEST(Cec2006LiteralFormTest, G02ObjectiveTakesEachCosineOnce) {
  forEachTestPoint<G02>([](const Point<20>& x) {
    EXPECT_TRUE(sameDouble(G02::objective(x), literalG02Objective(x)))
        << "at " << testing::PrintToString(x);
  });
}

}  // namespace
}  // namespace hybrid::cec2006
