// The mechanical designs of the CEC 2020 real-world suite against the organisers' values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "problems/cec2020/rc15.h"
#include "problems/cec2020/rc16.h"
#include "problems/cec2020/rc17.h"
#include "problems/cec2020/rc18.h"
#include "problems/cec2020/rc19.h"
#include "problems/cec2020/rc20.h"
#include "problems/cec2020/rc21.h"
#include "problems/cec2020/rc22.h"
#include "problems/cec2020/rc23.h"
#include "problems/cec2020/rc25.h"
#include "problems/cec2020/rc26.h"
#include "problems/cec2020/rc28.h"
#include "problems/cec2020/rc29.h"
#include "problems/cec2020/rc30.h"
#include "problems/cec2020/rc31.h"
#include "problems/cec2020/rc32.h"
#include "support/csv_rows.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::parseDouble;
using test_support::parseDoubles;
using test_support::readRows;
using test_support::ReferencePoint;

using MechanicalDesigns = std::tuple<RC15, RC16, RC17, RC18, RC19, RC20, RC21, RC22, RC23, RC25,
                                     RC26, RC28, RC29, RC30, RC31, RC32>;

template <typename Visit>
void forEachMechanicalDesign(Visit visit) {
  test_support::forEachType<MechanicalDesigns>(visit);
}

template <typename Visit>
void visitByName(std::string_view name, Visit visit) {
  test_support::visitTypeNamed<MechanicalDesigns>(name, visit);
}

using test_support::pointOf;

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points = test_support::readReferencePoints("data/cec2020/reference-values.csv");
  return points;
}

const ReferencePoint& referencePoint(std::string_view problem, int point) {
  for (const ReferencePoint& row : referencePoints().at(std::string(problem))) {
    if (row.point == point) return row;
  }
  throw std::runtime_error("no reference point " + std::to_string(point));
}

// f, then g1..gq, then h1..hm.
template <typename P>
std::vector<double> valuesAt(const Point<P::dimension>& x) {
  std::vector<double> values{P::objective(x)};
  for (const double g : P::inequalities(x)) values.push_back(g);
  for (const double h : P::equalities(x)) values.push_back(h);
  return values;
}

TEST(Cec2020MechanicalDesignTest, EveryValueEqualsTheReferenceAtAll23Points) {
  forEachMechanicalDesign([]<typename P>() {
    SCOPED_TRACE(P::name);
    const std::vector<ReferencePoint>& rows = referencePoints().at(std::string(P::name));
    EXPECT_EQ(rows.size(), 23u);
    test_support::expectReferenceValues<P>(rows);
  });
}

// The mean violation at reference points, against the sum of the constraints read off the
// table as violated there, divided by the organisers' declared count.
TEST(Cec2020MechanicalDesignTest, MeanViolationIsTheViolatedValuesOverTheDeclaredCount) {
  struct Case {
    std::string_view problem;
    int point;
    std::vector<int> violatedG;  // 1-based, in order
    std::vector<int> violatedH;  // counted with their whole |h|
    double declared;
  };
  const Case cases[] = {
      // Declared 3 although there are 4 inequalities.
      {"RC17", 1, {1, 4}, {}, 3},
      {"RC17", 2, {1}, {}, 3},
      // Declared 7 although there are 8.
      {"RC21", 21, {6, 7}, {}, 7},
      {"RC21", 22, {2}, {}, 7},
      {"RC21", 1, {}, {}, 7},
      // g8's 1e6 counts like any other value.
      {"RC22", 5, {2, 4, 6, 7, 8, 9, 10}, {}, 11},
      {"RC22", 21, {4, 9, 10}, {1}, 11},
      {"RC23", 4, {5, 6, 7, 8}, {1, 2, 3}, 11},
      // At the upper corner only the equalities are violated; at the lower one they are 0.
      {"RC23", 22, {}, {1, 2, 3}, 11},
      {"RC23", 21, {5, 6, 7, 8}, {}, 11},
      // g7's rounding residue of 1.8e-15 is a violation.
      {"RC30", 15, {1, 7}, {}, 8},
      {"RC30", 8, {5, 8}, {}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.problem << " point " << c.point);
    const ReferencePoint& row = referencePoint(c.problem, c.point);
    double sum = 0.0;
    for (const int i : c.violatedG) sum += row.g.at(i - 1);
    for (const int j : c.violatedH) sum += std::fabs(row.h.at(j - 1));
    visitByName(c.problem, [&]<typename P>() {
      EXPECT_EQ(constraintViolationAt<P>(pointOf<P>(row.x)), sum / c.declared);
    });
  }
}

// At the lower corner RC20's g1 and g2 are 0/0 and RC25's g6 divides by a zero pressure.
TEST(Cec2020MechanicalDesignTest, NaNOrInfiniteConstraintsMakeTheViolationInfinite) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(constraintViolationAt<RC20>(pointOf<RC20>(referencePoint("RC20", 21).x)), infinity);
  EXPECT_EQ(constraintViolationAt<RC25>(pointOf<RC25>(referencePoint("RC25", 21).x)), infinity);
}

// RC31 has no constraint, so its violation is 0 everywhere, its declared count of 2 only a
// divisor.
TEST(Cec2020MechanicalDesignTest, Rc31IsFeasibleEverywhere) {
  for (const ReferencePoint& row : referencePoints().at("RC31")) {
    EXPECT_EQ(constraintViolationAt<RC31>(pointOf<RC31>(row.x)), 0.0) << "point " << row.point;
  }
}

struct BestKnown {
  std::string problem;
  int dimension;
  double fstarTable4;
  double fThere;
  std::vector<double> x;
};

std::vector<BestKnown> readBestKnown() {
  std::vector<BestKnown> entries;
  for (const auto& row : readRows("data/cec2020/best-known-B.csv")) {
    entries.push_back({row.at(0), std::stoi(row.at(1)), parseDouble(row.at(2)),
                       parseDouble(row.at(3)), parseDoubles(row.at(4))});
  }
  return entries;
}

template <typename P>
Point<P::dimension> bestKnownPoint() {
  for (const BestKnown& entry : readBestKnown()) {
    if (entry.problem == P::name) return pointOf<P>(entry.x);
  }
  throw std::runtime_error("no best-known point for " + std::string(P::name));
}

// RC23's best-known point meets its three equalities by less than 3e-10 each; a step of 1e-7
// in x1 moves one of them just beyond 1e-4, and it then counts with its whole |h|.
TEST(Cec2020MechanicalDesignTest, AnEqualityCountsWholeOnceJustBeyondTheTolerance) {
  const Point<RC23::dimension> bestKnown = bestKnownPoint<RC23>();
  struct Case {
    double step;
    int beyond;  // 1-based, 0 for none
  };
  const Case cases[] = {{0.0, 0}, {1e-7, 2}, {-1e-7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x1 moved by " << c.step);
    Point<RC23::dimension> x = bestKnown;
    x[0] += c.step;
    const auto g = RC23::inequalities(x);
    const auto h = RC23::equalities(x);
    for (int j = 0; j < RC23::equalityCount; ++j) {
      EXPECT_EQ(std::fabs(h[j]) > 1e-4, j + 1 == c.beyond) << "h" << j + 1 << " = " << h[j];
      EXPECT_LT(std::fabs(std::fabs(h[j]) - 1e-4), 3e-9) << "h" << j + 1;
    }
    // Only g8 is violated there, by 4.6e-7.
    double sum = g[7];
    if (c.beyond != 0) sum += std::fabs(h[c.beyond - 1]);
    EXPECT_GT(g[7], 0.0);
    EXPECT_EQ(constraintViolationAt<RC23>(x), sum / 11.0);
  }
}

TEST(Cec2020MechanicalDesignTest, BestKnownPointsGiveThePublishedValues) {
  const std::vector<BestKnown> entries = readBestKnown();
  EXPECT_EQ(entries.size(), 16u);
  forEachMechanicalDesign([&]<typename P>() {
    SCOPED_TRACE(P::name);
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [](const BestKnown& e) { return e.problem == P::name; });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(P::dimension, entry->dimension);
    // The gauged pressure vessel cannot reach the continuous optimum of Table 4.
    EXPECT_EQ(P::fstar, P::name == "RC18" ? 6059.714335048436 : entry->fstarTable4);
    EXPECT_EQ(P::objective(pointOf<P>(entry->x)), entry->fThere);
  });
}

// Where the organisers' point is feasible under this code, and where it is not. The others
// are infeasible only by their 8-digit print and are left out.
TEST(Cec2020MechanicalDesignTest, BestKnownPointsAreFeasibleWhereTheCodeSaysSo) {
  const auto expectFeasibility = []<typename P>(bool feasible) {
    SCOPED_TRACE(P::name);
    const double violation = constraintViolationAt<P>(bestKnownPoint<P>());
    if (feasible) {
      EXPECT_EQ(violation, 0.0);
    } else {
      EXPECT_GT(violation, 0.0);
    }
  };
  expectFeasibility.operator()<RC19>(true);
  expectFeasibility.operator()<RC21>(true);
  expectFeasibility.operator()<RC22>(true);
  expectFeasibility.operator()<RC26>(true);
  expectFeasibility.operator()<RC28>(true);
  expectFeasibility.operator()<RC29>(true);
  expectFeasibility.operator()<RC31>(true);
  expectFeasibility.operator()<RC25>(false);
}

// Every best-known point lies in its box but RC28's, whose x3 = 4 is below 4.51.
TEST(Cec2020MechanicalDesignTest, BestKnownPointsLieInTheBoxButRc28s) {
  forEachMechanicalDesign([]<typename P>() {
    SCOPED_TRACE(P::name);
    const Point<P::dimension> x = bestKnownPoint<P>();
    for (int k = 0; k < P::dimension; ++k) {
      const bool inside = P::lowerBound[k] <= x[k] && x[k] <= P::upperBound[k];
      EXPECT_EQ(inside, P::name != "RC28" || k != 2) << "x" << k + 1 << " = " << x[k];
    }
  });
}

// Values the pages state exactly at the best-known points.
TEST(Cec2020MechanicalDesignTest, BestKnownPointsHaveTheStatedConstraintValues) {
  {
    // The thicknesses round to 13 and 7 gauges of 0.0625.
    const Point<RC18::dimension> x = bestKnownPoint<RC18>();
    const auto g = RC18::inequalities(x);
    EXPECT_EQ(g[0], -0.8125 + 0.0193 * x[2]);
    EXPECT_EQ(g[1], -0.4375 + 0.00954 * x[2]);
  }
  EXPECT_EQ(RC21::inequalities(bestKnownPoint<RC21>())[0], 0.0);
  {
    const Point<RC22::dimension> x = bestKnownPoint<RC22>();
    const auto g = RC22::inequalities(x);
    EXPECT_EQ(*std::max_element(g.begin(), g.end()), -2.0);
    EXPECT_EQ(RC22::equalities(x)[0], 0.0);
  }
  {
    // The wire of table entry 36, 0.283; g7's residue is exactly 0 there.
    const auto g = RC30::inequalities(bestKnownPoint<RC30>());
    EXPECT_EQ(g[2], 0.2 - 0.283);
    EXPECT_EQ(g[6], 0.0);
  }
}

// A coordinate on a rounding tie goes away from zero: the values equal those one half up and
// differ from those one half down, where round-half-even would have gone. The caller's point
// keeps its tie.
TEST(Cec2020MechanicalDesignTest, RoundingTiesGoAwayFromZeroInsideTheEvaluation) {
  struct Case {
    std::string_view problem;
    int variable;  // 1-based
    double tie;    // an even integer plus one half
  };
  const Case cases[] = {
      {"RC18", 1, 12.5}, {"RC18", 2, 6.5},  {"RC22", 1, 36.5}, {"RC22", 7, 2.5},
      {"RC22", 8, 2.5},  {"RC26", 1, 20.5}, {"RC26", 9, 2.5},  {"RC26", 13, 6.5},
      {"RC28", 3, 10.5}, {"RC30", 1, 8.5},  {"RC30", 3, 24.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.problem << " x" << c.variable << " = " << c.tie);
    visitByName(c.problem, [&]<typename P>() {
      Point<P::dimension> x = bestKnownPoint<P>();
      const auto at = [&](double value) {
        Point<P::dimension> moved = x;
        moved[c.variable - 1] = value;
        return valuesAt<P>(moved);
      };
      x[c.variable - 1] = c.tie;
      const Point<P::dimension> before = x;
      const std::vector<double> onTheTie = valuesAt<P>(x);
      EXPECT_EQ(x, before);
      EXPECT_EQ(onTheTie, at(c.tie + 0.5));
      EXPECT_NE(onTheTie, at(c.tie - 0.5));
    });
  }
}

// RC22's g8 is decided point by point: 1e6 where the cosine rule's argument a leaves [-1, 1]
// or is not a number, the formula at a = 1 exactly, and a point's value is the same whatever
// was evaluated before it.
TEST(Cec2020MechanicalDesignTest, Rc22PlanetClearanceIsDecidedPointByPoint) {
  struct Case {
    double n3, n4, n5, n6;
    bool capped;
  };
  // N6 = 2 N3 + N4 + 2 N5 makes a exactly 1, one tooth more makes it exceed 1, and N6 = N3
  // makes it 0/0.
  const Case cases[] = {
      {14, 17, 14, 73, false},
      {14, 17, 14, 74, true},
      {50, 20, 20, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "N3..N6 = " << c.n3 << ", " << c.n4 << ", " << c.n5 << ", " << c.n6);
    Point<RC22::dimension> x = bestKnownPoint<RC22>();
    x[2] = c.n3;
    x[3] = c.n4;
    x[4] = c.n5;
    x[5] = c.n6;
    const double g8 = RC22::inequalities(x)[7];
    EXPECT_EQ(g8 == 1e6, c.capped) << g8;
    EXPECT_TRUE(std::isfinite(g8));
  }
  // The table's points in both orders: those with a cap and those without keep their own g8.
  std::vector<ReferencePoint> rows = referencePoints().at("RC22");
  int capped = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const ReferencePoint& row : rows) {
      const double g8 = RC22::inequalities(pointOf<RC22>(row.x))[7];
      EXPECT_EQ(g8, row.g.at(7)) << "point " << row.point;
      capped += g8 == 1e6 ? 1 : 0;
    }
    std::reverse(rows.begin(), rows.end());
  }
  EXPECT_EQ(capped, 2 * 3);
}

// RC26 measures every stage's centre distance from the first pinion: a stage-2 gear placed
// there has c2 = 0, so its strength constraints are capped at 1e6 and g14 is dmin itself.
TEST(Cec2020MechanicalDesignTest, Rc26MeasuresEveryStageFromTheFirstPinion) {
  const Point<RC26::dimension> bestKnown = bestKnownPoint<RC26>();
  Point<RC26::dimension> x = bestKnown;
  x[14] = x[12];  // xg2 on xp1
  x[19] = x[17];  // yg2 on yp1
  const auto g = RC26::inequalities(x);
  const auto before = RC26::inequalities(bestKnown);
  EXPECT_EQ(g[1], 1e6);
  EXPECT_EQ(g[5], 1e6);
  EXPECT_EQ(g[13], 25.4);
  for (const int stage : {0, 2, 3}) {
    EXPECT_EQ(g[stage], before[stage]) << "g" << stage + 1;
    EXPECT_EQ(g[4 + stage], before[4 + stage]) << "g" << 5 + stage;
  }
  EXPECT_LT(RC26::objective(x), RC26::objective(bestKnown));
}

// The code's g79 and g80 take the pinions of stages 2 and 3. With face widths of 8.255 in
// stages 3 and 4 none of their factors is 0, so a changed pinion shows where it is used.
TEST(Cec2020MechanicalDesignTest, Rc26FaceWidthRowsKeepTheCodesPinions) {
  Point<RC26::dimension> base = bestKnownPoint<RC26>();
  base[10] = 3;
  base[11] = 3;
  struct Case {
    int pinion;  // the stage whose pinion gets one tooth more
    std::vector<int> changed;
    std::vector<int> unchanged;
  };
  const Case cases[] = {
      {4, {64}, {79, 80}},
      {3, {80, 63}, {79}},
      {2, {79}, {80}},
  };
  const auto g = RC26::inequalities(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Np" << c.pinion << " + 1");
    Point<RC26::dimension> x = base;
    x[2 * (c.pinion - 1)] += 1.0;
    const auto moved = RC26::inequalities(x);
    for (const int i : c.changed) EXPECT_NE(moved[i - 1], g[i - 1]) << "g" << i;
    for (const int i : c.unchanged) EXPECT_EQ(moved[i - 1], g[i - 1]) << "g" << i;
  }
}

// The code's wire table, its entries 25 (0.0105) and 38 (0.331) included, read through
// g3 = 0.2 - dw; a tie on the index goes up.
TEST(Cec2020MechanicalDesignTest, Rc30LooksUpTheCodesWireTable) {
  struct Case {
    double x3;
    double wire;
  };
  const Case cases[] = {
      {0.51, 0.009}, {1, 0.009},  {24, 0.092},   {25, 0.0105}, {24.5, 0.0105},
      {26, 0.120},   {38, 0.331}, {37.5, 0.331}, {42, 0.500},  {42.49, 0.500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x3 = " << c.x3);
    EXPECT_EQ(RC30::inequalities({9, 1.223041, c.x3})[2], 0.2 - c.wire);
  }
}

// The box keeps every table index in range; a caller may evaluate outside it, and the point
// then has no value (NaN, so infinite violation) instead of reading past the table.
TEST(Cec2020MechanicalDesignTest, TableIndicesOutsideTheBoxGiveNaN) {
  for (const double x3 : {-3.0, 0.49, 42.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(testing::Message() << "x3 = " << x3);
    EXPECT_TRUE(std::isnan(RC30::inequalities({9, 1.223041, x3})[2]));
    EXPECT_EQ(constraintViolationAt<RC30>({9, 1.223041, x3}),
              std::numeric_limits<double>::infinity());
  }
  Point<RC22::dimension> gears{};
  std::ranges::copy(RC22::upperBound, gears.begin());
  gears[6] = 1e9;  // the planets' count, an index into a table of three
  EXPECT_EQ(constraintViolationAt<RC22>(gears), std::numeric_limits<double>::infinity());
}

// RC21's friction radius divides by ro² ri² rather than ro² - ri², which leaves the sliding
// velocity tiny: g5 = Vsr - 10 is near -10 at the best-known point (the usual radius would
// make it about +690).
TEST(Cec2020MechanicalDesignTest, Rc21KeepsTheCodesFrictionRadius) {
  const double g5 = RC21::inequalities(bestKnownPoint<RC21>())[4];
  EXPECT_GT(g5, -10.0);
  EXPECT_LT(g5, -9.0);
}

}  // namespace
}  // namespace hybrid::cec2020
