// The wind farm RC44 and the inverter problems RC45 to RC50 against the organisers' values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "problems/cec2020/rc44.h"
#include "problems/cec2020/rc45.h"
#include "problems/cec2020/rc46.h"
#include "problems/cec2020/rc47.h"
#include "problems/cec2020/rc48.h"
#include "problems/cec2020/rc49.h"
#include "problems/cec2020/rc50.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points =
      test_support::readReferencePoints("data/cec2020/reference-values-C.csv");
  return points;
}

template <typename P>
const std::vector<ReferencePoint>& rowsOf() {
  return referencePoints().at(std::string(P::name));
}

template <typename P>
class PartC : public testing::Test {};

struct ProblemName {
  template <typename P>
  static std::string GetName(int) {
    return std::string(P::name);
  }
};

using Problems = testing::Types<RC44, RC45, RC46, RC47, RC48, RC49, RC50>;
TYPED_TEST_SUITE(PartC, Problems, ProblemName);

TYPED_TEST(PartC, GivesTheReferenceValuesAtEveryPoint) {
  test_support::expectReferenceValues<TypeParam>(rowsOf<TypeParam>());
}

// The organisers' declared counts, the divisor of the mean violation.
const std::map<std::string, int> declaredCounts = {{"RC44", 105}, {"RC45", 25}, {"RC46", 25},
                                                   {"RC47", 25},  {"RC48", 30}, {"RC49", 30},
                                                   {"RC50", 30}};

// The mean violation summed here term by term, as the suite defines it.
template <typename P>
double excessOfInequalities(const Point<P::dimension>& x) {
  double total = 0.0;
  for (const double g : P::inequalities(x)) total += std::max(0.0, g);
  return total;
}

template <typename P>
double plainMeanViolation(const Point<P::dimension>& x) {
  double total = excessOfInequalities<P>(x);
  for (const double h : P::equalities(x)) total += std::fabs(h) > 1e-4 ? std::fabs(h) : 0.0;
  return total / declaredCounts.at(std::string(P::name));
}

template <typename P>
Point<P::dimension> pointOf(const ReferencePoint& row) {
  return test_support::pointOf<P>(row.x);
}

TYPED_TEST(PartC, MeanViolationDividesByTheDeclaredCount) {
  EXPECT_EQ(TypeParam::declaredConstraintCount, declaredCounts.at(std::string(TypeParam::name)));
  for (const ReferencePoint& row : rowsOf<TypeParam>()) {
    const auto x = pointOf<TypeParam>(row);
    EXPECT_EQ(constraintViolationAt<TypeParam>(x), plainMeanViolation<TypeParam>(x))
        << "point " << row.point;
  }
}

template <typename P>
class Inverter : public testing::Test {};

using Inverters = testing::Types<RC45, RC46, RC47, RC48, RC49, RC50>;
TYPED_TEST_SUITE(Inverter, Inverters, ProblemName);

// h1 near `target`: every angle at 90 degrees, where the cosine is about 6e-17, but as many
// positive ones at 0 as it takes for the first angle's cosine to make up the rest.
template <typename P>
Point<P::dimension> withFundamentalOff(double target) {
  Point<P::dimension> x{};
  x.fill(90.0);
  const auto rest = [&x] {
    return P::equalities(x)[0] - std::cos((x[0] * std::numbers::pi) / 180.0);
  };
  for (int l = 1; target - rest() >= 1.0; ++l) {
    if (P::signs[l] > 0.0) x[l] = 0.0;
  }
  x[0] = std::acos(target - rest()) * 180.0 / std::numbers::pi;
  return x;
}

// An equality counts with its whole |h| once beyond 1e-4, and not at all within it.
TYPED_TEST(Inverter, EqualityCountsWholeJustBeyondTheTolerance) {
  const int n = TypeParam::declaredConstraintCount;
  for (const double sign : {1.0, -1.0}) {
    const auto inside = withFundamentalOff<TypeParam>(sign * 0.999999e-4);
    const auto outside = withFundamentalOff<TypeParam>(sign * 1.000001e-4);
    const double hOutside = TypeParam::equalities(outside)[0];
    ASSERT_LT(std::fabs(TypeParam::equalities(inside)[0]), 1e-4);
    ASSERT_GT(std::fabs(hOutside), 1e-4);
    EXPECT_EQ(constraintViolationAt<TypeParam>(inside),
              excessOfInequalities<TypeParam>(inside) / n);
    EXPECT_EQ(constraintViolationAt<TypeParam>(outside),
              (excessOfInequalities<TypeParam>(outside) + std::fabs(hOutside)) / n);
  }
}

// The organisers' best points print 8 digits, and two angles printed a millionth apart may
// miss the ordering margin by rounding alone, by the 2.52e-15 that RC46's best point shows.
TEST(RC46, AnglesPrintedAMillionthApartBreakTheOrderingByRounding) {
  Point<RC46::dimension> x{};
  x[10] = 38.357380;
  x[11] = 38.357381;
  const double g = RC46::inequalities(x)[10];
  EXPECT_GT(g, 0.0);
  EXPECT_NEAR(g, 2.52e-15, 0.005e-15);
}

// Octave's cosd(t) and sind(t), sin((u / 180) pi) with u = mod(t - 90, 360) - 180 and
// u = mod(t - 180, 360) - 180, exact up to the sine for the sectors' angles.
double octaveSineOfShifted(double degrees) {
  double u = std::fmod(degrees, 360.0);
  if (u < 0.0) u += 360.0;
  u -= 180.0;
  return std::sin((u / 180.0) * std::numbers::pi);
}

// The reference values hardly see one bit of a direction cosine, so the table is checked
// here: the same angle rounds differently from one sector to another, and from cos in radians.
TEST(RC44Directions, AreOctavesCosdAndSind) {
  for (int n = 0; n < RC44::sectorCount; ++n) {
    const double theta = (n + 0.5) * 15.0;
    EXPECT_EQ(RC44::directionCosine[n], octaveSineOfShifted(theta - 90.0)) << "sector " << n + 1;
    EXPECT_EQ(RC44::directionSine[n], octaveSineOfShifted(theta - 180.0)) << "sector " << n + 1;
  }
  EXPECT_NE(RC44::directionCosine[0], RC44::directionCosine[23]);  // cos 7.5 and cos 352.5
  EXPECT_NE(RC44::directionCosine[0], std::cos(7.5 * std::numbers::pi / 180.0));
}

// Near the wake's edge and at the margins where the square alone settles it, the test is
// the organisers' reach > sqrt(rho) - R, to the last double.
TEST(RC44Wake, IsTheSquareRootComparisonWhereRhoIsNotNegative) {
  for (const double d : {1e-3, 1.0, 37.5, 300.0, 1000.0, 2715.0}) {
    const double reach = d * RC44::wakeSpreading + RC44::rotorRadius;
    const double edge = (reach + RC44::rotorRadius) * (reach + RC44::rotorRadius);
    for (const double scale : {0.0, 0.5, 0.998, 0.999, 0.9995, 1.0, 1.0005, 1.001, 1.002, 2.0}) {
      double rho = scale * edge;
      for (int step = 0; step < 64; ++step) rho = std::nextafter(rho, 0.0);
      for (int step = 0; step < 128; ++step, rho = std::nextafter(rho, edge * 4.0)) {
        EXPECT_EQ(RC44::wakeReaches(d, rho), reach > std::sqrt(rho) - RC44::rotorRadius)
            << "d " << d << ", rho " << rho;
      }
    }
  }
}

// Two turbines on the wind line of one sector: turbine 2 at `distance` downwind of turbine 1,
// the others where the first reference point has them.
struct WindLine {
  Point<RC44::dimension> x;
  double downwind;
  double crosswindSquared;
};

WindLine onWindLine(int sector, double distance) {
  auto x = pointOf<RC44>(rowsOf<RC44>().front());
  x[0] = 1000.0;
  x[1] = 1000.0;
  x[2] = 1000.0 + distance * RC44::directionCosine[sector];
  x[3] = 1000.0 + distance * RC44::directionSine[sector];
  const double tx = x[2] - x[0];
  const double ty = x[3] - x[1];
  const double d = RC44::directionCosine[sector] * tx + RC44::directionSine[sector] * ty;
  return {x, d, (tx * tx + ty * ty) - d * d};
}

// The first distance from 300 m, in whole metres, at which rounding makes rho negative.
WindLine roundedBelowZero(int sector) {
  for (double distance = 300.0; distance < 900.0; distance += 1.0) {
    const WindLine line = onWindLine(sector, distance);
    if (line.crosswindSquared < 0.0) return line;
  }
  throw std::runtime_error("no layout with a negative rho in sector " + std::to_string(sector));
}

class WakeOnTheWindLine : public testing::TestWithParam<int> {};

// Where rho < 0, sqrt's NaN would leave the downwind turbine out of the wake; it is in it,
// and loses the power that it loses a tenth of a millimetre off the line (a wake's deficit
// depends on the downwind distance only). Leaving it out would move f by 2e-3 to 40.
TEST_P(WakeOnTheWindLine, CountsATurbineLinedUpWithTheWind) {
  const int sector = GetParam();
  const WindLine line = roundedBelowZero(sector);
  ASSERT_GT(line.downwind, 0.0);
  const double reach = line.downwind * RC44::wakeSpreading + RC44::rotorRadius;
  EXPECT_FALSE(reach > std::sqrt(line.crosswindSquared) - RC44::rotorRadius);
  EXPECT_TRUE(RC44::wakeReaches(line.downwind, line.crosswindSquared));

  auto offTheLine = line.x;
  offTheLine[2] -= 1e-4 * RC44::directionSine[sector];
  offTheLine[3] += 1e-4 * RC44::directionCosine[sector];
  EXPECT_NEAR(RC44::objective(line.x), RC44::objective(offTheLine), 2e-4);
}

INSTANTIATE_TEST_SUITE_P(EverySector, WakeOnTheWindLine, testing::Range(0, RC44::sectorCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return "sector" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace hybrid::cec2020
