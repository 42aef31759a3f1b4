// The chemical-process and process-synthesis problems RC01..RC14 against the organisers'
// values: f, g and h bit for bit at the reference points, the mean violation, the traps the
// definitions name, and the organisers' best points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "problems/cec2020/rc01.h"
#include "problems/cec2020/rc02.h"
#include "problems/cec2020/rc03.h"
#include "problems/cec2020/rc04.h"
#include "problems/cec2020/rc05.h"
#include "problems/cec2020/rc06.h"
#include "problems/cec2020/rc07.h"
#include "problems/cec2020/rc08.h"
#include "problems/cec2020/rc09.h"
#include "problems/cec2020/rc10.h"
#include "problems/cec2020/rc11.h"
#include "problems/cec2020/rc12.h"
#include "problems/cec2020/rc13.h"
#include "problems/cec2020/rc14.h"
#include "support/csv_rows.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

using PartA =
    std::tuple<RC01, RC02, RC03, RC04, RC05, RC06, RC07, RC08, RC09, RC10, RC11, RC12, RC13, RC14>;

template <typename Visitor>
void forEachProblem(Visitor&& visitor) {
  test_support::forEachType<PartA>(visitor);
}

template <typename Visitor>
void visitProblem(std::string_view name, Visitor&& visitor) {
  test_support::visitTypeNamed<PartA>(name, visitor);
}

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points = test_support::readReferencePoints("data/cec2020/reference-values.csv");
  return points;
}

using test_support::pointOf;

// 20 uniform points in the box, the lower corner, the upper corner and the centre.
constexpr std::size_t pointsPerProblem = 23;

TEST(Cec2020PartATest, ValuesEqualTheReferenceAtEveryPoint) {
  std::size_t points = 0;
  forEachProblem([&]<typename P>() {
    SCOPED_TRACE(P::name);
    const std::vector<ReferencePoint>& rows = referencePoints().at(std::string(P::name));
    EXPECT_EQ(rows.size(), pointsPerProblem);
    test_support::expectReferenceValues<P>(rows);
    points += rows.size();
  });
  EXPECT_EQ(points, 14 * pointsPerProblem);
}

// The mean rule divides by the organisers' declared count, which for these problems is the
// real q + m: the dummy zero rows of their code are no constraints.
TEST(Cec2020PartATest, DeclaredCountIsTheRealOne) {
  forEachProblem([]<typename P>() {
    SCOPED_TRACE(P::name);
    EXPECT_EQ(violationRuleOf<P>(), ViolationRule::cec2020Mean);
    EXPECT_EQ(P::declaredConstraintCount, P::inequalityCount + P::equalityCount);
  });
}

// The suite's mean, summed here from the reference values: positive parts of g1..gq, then the
// whole |h| of each equality beyond 1e-4, divided by the declared count.
double plainMeanViolation(const ReferencePoint& row, int declaredCount) {
  double total = 0.0;
  for (const double g : row.g) total += std::max(0.0, g);
  for (const double h : row.h) {
    if (std::fabs(h) > 1e-4) total += std::fabs(h);
  }
  return total / declaredCount;
}

TEST(Cec2020PartATest, ViolationIsTheMeanAtEveryReferencePoint) {
  forEachProblem([]<typename P>() {
    SCOPED_TRACE(P::name);
    for (const ReferencePoint& row : referencePoints().at(std::string(P::name))) {
      EXPECT_EQ(constraintViolationAt<P>(pointOf<P>(row.x)),
                plainMeanViolation(row, P::declaredConstraintCount))
          << "point " << row.point;
    }
  });
}

// RC09 (one inequality, one equality) with its inequality met: h1 = x1 - 2 exp(-x2) set just
// inside or just outside the tolerance, on either side of 0. Outside, the whole |h1| counts.
TEST(Cec2020PartATest, EqualityCountsWhollyOnlyBeyondTheTolerance) {
  const double x2 = 0.8;
  const double balanced = 2.0 * std::exp(-x2);
  for (const double offset : {0.99e-4, -0.99e-4, 1e-4 * (1 - 1e-9), 1.01e-4, -1.01e-4, 2e-4}) {
    SCOPED_TRACE(testing::Message() << "x1 - 2 exp(-x2) near " << offset);
    const Point<RC09::dimension> x = {balanced + offset, x2, 0.0};
    ASSERT_LT(RC09::inequalities(x)[0], 0.0);
    const double h = RC09::equalities(x)[0];
    const bool outside = std::fabs(offset) > 1e-4;
    ASSERT_EQ(std::fabs(h) > 1e-4, outside) << "h1 = " << h;
    EXPECT_EQ(constraintViolationAt<RC09>(x), outside ? std::fabs(h) / 2 : 0.0);
  }
}

// The code writes the bound 2.05*10^6, which in double is one ulp below 2050000, where the
// organisers' best point has x3.
TEST(Cec2020PartATrapTest, Rc02UpperBoundOfX3IsOneUlpBelow2050000) {
  EXPECT_EQ(RC02::upperBound[2], 2049999.9999999998);
  EXPECT_EQ(RC02::upperBound[2], std::nextafter(2050000.0, 0.0));
  EXPECT_EQ(RC02::upperBound[0], 819000.0);
  EXPECT_EQ(RC02::upperBound[1], 1131000.0);
}

// The zero lower bounds written -0*ones are -0.0; RC07's four others are 0.849999.
TEST(Cec2020PartATrapTest, NegativeZeroLowerBounds) {
  for (const double lo : RC05::lowerBound) EXPECT_TRUE(lo == 0.0 && std::signbit(lo));
  for (int k = 1; k <= RC07::dimension; ++k) {
    SCOPED_TRACE(testing::Message() << "x" << k);
    const double lo = RC07::lowerBound[k - 1];
    if (k == 24 || k == 26 || k == 28 || k == 31) {
      EXPECT_EQ(lo, 0.849999);
    } else {
      EXPECT_TRUE(lo == 0.0 && std::signbit(lo));
    }
  }
}

// The divisions by x4..x6 and ln(y4 + 1) reach infinity inside the box; f is +infinity there,
// not NaN.
TEST(Cec2020PartATrapTest, ObjectiveIsInfiniteOnTheEdgesWhereTheCodeDividesByZero) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RC02::objective(RC02::lowerBound), infinity);
  for (const double x7 : {-0.51, -0.5}) {
    EXPECT_EQ(RC12::objective({0.5, 2, 3, 1, 1, 1, x7}), infinity) << "x7 = " << x7;
  }
  EXPECT_EQ(RC12::objective({1, 2, 3, 1, 1, 1, std::nextafter(-0.5, 0.0)}), 0.0);
}

// (x1 - 1)^22 is the code's fault that Table 4 keeps; a square would give 0.64 at x1 = 0.198.
// With the rounded terms at 0 and x2 = 2, x3 = 3, f is the power alone.
TEST(Cec2020PartATrapTest, Rc12RaisesX1MinusOneToThe22nd) {
  EXPECT_NEAR(RC12::objective({0.198, 2, 3, 1, 1, 1, 0}), 0.0078, 0.00005);
  EXPECT_NEAR(RC12::objective({100, 2, 3, 1, 1, 1, 0}) / 8.0e43, 1.0, 0.01);
  EXPECT_EQ(RC12::objective({3, 2, 3, 1, 1, 1, 0}), 4194304.0);
}

template <typename P>
struct Values {
  double f;
  std::array<double, P::inequalityCount> g;
  std::array<double, P::equalityCount> h;
  bool operator==(const Values&) const = default;
};

template <typename P>
Values<P> valuesAt(const Point<P::dimension>& x) {
  return {P::objective(x), P::inequalities(x), P::equalities(x)};
}

// A tie of an integer-coded variable, the integer it rounds to (away from zero) and the one
// that halves-to-even rounding would give instead.
struct Tie {
  std::string_view problem;
  int variable;  // x1 is 1
  double tie;
  double awayFromZero;
  double toEven;
};

constexpr Tie ties[] = {
    {"RC08", 2, 0.5, 1, 0},    {"RC08", 2, -0.5, -1, 0},  {"RC09", 3, 0.5, 1, 0},
    {"RC09", 3, -0.5, -1, 0},  {"RC10", 3, 0.5, 1, 0},    {"RC10", 3, -0.5, -1, 0},
    {"RC11", 5, 0.5, 1, 0},    {"RC11", 6, -0.5, -1, 0},  {"RC12", 4, 0.5, 1, 0},
    {"RC12", 5, -0.5, -1, 0},  {"RC12", 6, 0.5, 1, 0},    {"RC12", 7, -0.5, -1, 0},
    {"RC13", 4, 78.5, 79, 78}, {"RC13", 5, 34.5, 35, 34}, {"RC14", 1, 2.5, 3, 2},
    {"RC14", 2, 0.5, 1, 0},    {"RC14", 3, 2.5, 3, 2},
};

// At every reference point with the variable moved to the tie, f, g and h are those at the
// integer away from zero; at the centre they differ from those at the even one. The caller's
// point is left as it was.
TEST(Cec2020PartATrapTest, TiesRoundHalfAwayFromZero) {
  for (const Tie& t : ties) {
    SCOPED_TRACE(testing::Message() << t.problem << " x" << t.variable << " = " << t.tie);
    visitProblem(t.problem, [&]<typename P>() {
      for (const ReferencePoint& row : referencePoints().at(std::string(P::name))) {
        SCOPED_TRACE(testing::Message() << "point " << row.point);
        Point<P::dimension> x = pointOf<P>(row.x);
        x[t.variable - 1] = t.tie;
        const Point<P::dimension> before = x;
        const Values<P> atTie = valuesAt<P>(x);
        EXPECT_EQ(x, before);
        Point<P::dimension> rounded = x;
        rounded[t.variable - 1] = t.awayFromZero;
        EXPECT_TRUE(atTie == valuesAt<P>(rounded));
        if (row.point == pointsPerProblem) {
          rounded[t.variable - 1] = t.toEven;
          EXPECT_FALSE(atTie == valuesAt<P>(rounded));
        }
      }
    });
  }
}

// What the definitions state of the organisers' best points (8 printed digits, so most sit on
// the equality tolerance and none is asserted feasible): f exactly, f - f* and ν to their
// printed digits (ν where it is not 0), and the equalities beyond the tolerance where counted.
// RC03 is 3.7e-3 above f*, RC07's point is stale and RC13's f* is printed rounded to 26887.
struct BestKnownStatement {
  std::string_view problem;
  double f;
  double aboveFstar;  // f - f*
  double aboveMargin;
  double violation;  // 0 where it is not asserted
  double violationMargin;
  int equalitiesBeyondTolerance;  // -1 where it is not stated
};

constexpr BestKnownStatement bestKnownStatements[] = {
    {"RC01", 189.31162968662051, 2.7e-08, 0.05e-08, 0, 0, 0},
    {"RC02", 7049.0369543140987, 3.1e-07, 0.05e-07, 0, 0, -1},
    {"RC03", -4529.1160080335576, 3.7e-03, 0.05e-03, 0, 0, -1},
    {"RC04", -0.38825952000000002, 9.2e-07, 0.05e-07, 0, 0, -1},
    {"RC05", -400.00559999999984, 1.7e-13, 0.05e-13, 3.3e-05, 0.05e-05, 2},
    {"RC06", 1.8638304079999999, -8.0e-10, 0.05e-10, 1.9e-05, 0.05e-05, 6},
    {"RC07", 2.1158627569451731, 0.549, 0.0005, 3.4e-05, 0.05e-05, 13},
    {"RC08", 2, 0, 0, 0, 0, -1},
    {"RC09", 2.55765456, -1.4e-08, 0.05e-08, 5.0e-05, 0.05e-05, 1},
    {"RC10", 1.0765430624313779, -2.1e-08, 0.05e-08, 3.3e-09, 0.05e-09, -1},
    {"RC11", 99.2384646, 9.5e-07, 0.05e-07, 5.5e-17, 0.05e-17, -1},
    {"RC12", 2.9248305630875118, 9.4e-09, 0.05e-09, 0, 0, -1},
    {"RC13", 26887.422343570415, 0.42, 0.005, 0, 0, -1},
    {"RC14", 53638.942852747132, 1.3e-04, 0.05e-04, 8.0e-06, 0.05e-06, -1},
};

std::map<std::string, std::vector<double>> readBestKnownPoints() {
  std::map<std::string, std::vector<double>> points;
  for (const auto& row : test_support::readRows("data/cec2020/best-known-A.csv")) {
    points[row.at(0)] = test_support::parseDoubles(row.at(2));
  }
  return points;
}

TEST(Cec2020PartABestKnownTest, OrganisersPointsGiveTheStatedValues) {
  const auto points = readBestKnownPoints();
  ASSERT_EQ(points.size(), std::size(bestKnownStatements));
  for (const BestKnownStatement& s : bestKnownStatements) {
    SCOPED_TRACE(s.problem);
    visitProblem(s.problem, [&]<typename P>() {
      const Point<P::dimension> x = pointOf<P>(points.at(std::string(P::name)));
      const double f = P::objective(x);
      EXPECT_EQ(f, s.f);
      EXPECT_NEAR(f - P::fstar, s.aboveFstar, s.aboveMargin);
      if (s.violation != 0) {
        EXPECT_NEAR(constraintViolationAt<P>(x), s.violation, s.violationMargin);
      }
      if (s.equalitiesBeyondTolerance >= 0) {
        const auto h = P::equalities(x);
        EXPECT_EQ(std::ranges::count_if(h, [](double v) { return std::fabs(v) > 1e-4; }),
                  s.equalitiesBeyondTolerance);
      }
    });
  }
}

// The page's notes on single constraints at the organisers' points.
TEST(Cec2020PartABestKnownTest, OrganisersPointsSitWhereTheNotesSay) {
  const auto points = readBestKnownPoints();
  const Point<RC02::dimension> rc02 = pointOf<RC02>(points.at("RC02"));
  EXPECT_EQ(rc02[2], 2050000.0);
  EXPECT_NEAR(rc02[2] - RC02::upperBound[2], 2.3e-10, 0.05e-10) << "x3 above its bound";
  const auto rc11 = RC11::inequalities(pointOf<RC11>(points.at("RC11")));
  for (const int i : {1, 3}) {
    EXPECT_GT(rc11[i], 0.0) << "RC11 g" << i + 1;
    EXPECT_LT(rc11[i], 1e-15) << "RC11 g" << i + 1;
  }
  const auto rc14 = RC14::inequalities(pointOf<RC14>(points.at("RC14")));
  EXPECT_NEAR(rc14[1], 2e-5, 0.5e-5) << "RC14 g2";
  EXPECT_NEAR(rc14[2], 6e-5, 0.5e-5) << "RC14 g3";
}

}  // namespace
}  // namespace hybrid::cec2020
