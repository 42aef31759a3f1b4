// The suite against the published best-known points: every problem must give, bit for bit,
// the reference values of f and of the total violation there.
#include "problems/cec2006.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/csv_rows.h"

namespace hybrid::cec2006 {
namespace {

using test_support::parseDouble;
using test_support::readRows;
using test_support::split;

struct BestKnown {
  std::string name;
  int dimension;
  int inequalityCount;
  int equalityCount;
  double fstar;
  std::vector<double> x;
};

// In the file's order, g01 first.
std::vector<BestKnown> readBestKnown() {
  std::vector<BestKnown> entries;
  for (const auto& row : readRows("data/cec2006/best-known.csv")) {
    std::vector<double> x;
    for (const std::string& coordinate : split(row.at(5), ';'))
      x.push_back(parseDouble(coordinate));
    entries.push_back({row.at(0), std::stoi(row.at(1)), std::stoi(row.at(2)), std::stoi(row.at(3)),
                       parseDouble(row.at(4)), x});
  }
  return entries;
}

template <typename P>
Point<P::dimension> bestKnownPoint() {
  for (const BestKnown& entry : readBestKnown()) {
    if (entry.name != P::name) continue;
    if (entry.x.size() != P::dimension) throw std::runtime_error("wrong number of coordinates");
    Point<P::dimension> x{};
    std::copy(entry.x.begin(), entry.x.end(), x.begin());
    return x;
  }
  throw std::runtime_error("no best-known point for " + std::string(P::name));
}

struct ValuesAtBestKnown {
  double f;
  double violation;
};

std::map<std::string, ValuesAtBestKnown> readValuesAtBestKnown() {
  std::map<std::string, ValuesAtBestKnown> values;
  for (const auto& row : readRows("data/cec2006/values-at-best-known.csv")) {
    values[row.at(0)] = {parseDouble(row.at(1)), parseDouble(row.at(2))};
  }
  return values;
}

TEST(Cec2006SuiteTest, TableMatchesTheBestKnownFile) {
  const std::vector<BestKnown> entries = readBestKnown();
  ASSERT_EQ(entries.size(), suiteTable.size());
  for (std::size_t i = 0; i < suiteTable.size(); ++i) {
    const ProblemInfo& info = suiteTable[i];
    SCOPED_TRACE(info.name);
    EXPECT_EQ(info.name, entries[i].name);
    EXPECT_EQ(info.dimension, entries[i].dimension);
    EXPECT_EQ(info.inequalityCount, entries[i].inequalityCount);
    EXPECT_EQ(info.equalityCount, entries[i].equalityCount);
    EXPECT_EQ(info.fstar, entries[i].fstar);
  }
}

TEST(Cec2006SuiteTest, BestKnownPointsGiveTheReferenceValuesExactly) {
  const auto reference = readValuesAtBestKnown();
  forEachProblem([&]<typename P>() {
    SCOPED_TRACE(P::name);
    const Point<P::dimension> x = bestKnownPoint<P>();
    for (int i = 0; i < P::dimension; ++i) {
      EXPECT_TRUE(P::lowerBound[i] <= x[i] && x[i] <= P::upperBound[i]) << "x" << i + 1;
    }
    const ValuesAtBestKnown& expected = reference.at(std::string(P::name));
    EXPECT_EQ(P::objective(x), expected.f);
    EXPECT_EQ(constraintViolationAt<P>(x), expected.violation);
  });
}

// The violation sees only the constraints that are violated; these are the published values
// of some that are met at the best-known point, most of them active. An equality is given by
// its excess |h| - 1e-4, which is 0 or below where it is met.
enum class Constraint { inequality, equalityExcess };

// Published only as lying on the tolerance boundary.
constexpr double atTheTolerance = 1e-11;

struct PublishedValue {
  std::string_view problem;
  Constraint kind;
  int number;  // g1 or h1 is 1
  double value;
  double margin;  // half a unit in the last digit published; 0 where the value is exact
};

constexpr PublishedValue publishedValues[] = {
    {"g02", Constraint::inequality, 1, -1.3e-14, 0.05e-14},
    {"g03", Constraint::equalityExcess, 1, -1.1e-17, 0.05e-17},
    {"g04", Constraint::inequality, 1, 0.0, 0.0},
    {"g04", Constraint::inequality, 6, -3.6e-15, 0.05e-15},
    {"g05", Constraint::equalityExcess, 1, -2.5e-14, 0.05e-14},
    {"g06", Constraint::inequality, 1, -7.1e-15, 0.05e-15},
    {"g06", Constraint::inequality, 2, 0.0, 0.0},
    {"g09", Constraint::inequality, 1, -1.4e-14, 0.05e-14},
    {"g09", Constraint::inequality, 4, -2.5e-14, 0.05e-14},
    {"g11", Constraint::equalityExcess, 1, -1.1e-17, 0.05e-17},
    {"g12", Constraint::inequality, 1, -0.0625, 0.0},
    {"g15", Constraint::equalityExcess, 1, -2.3e-16, 0.05e-16},
    {"g17", Constraint::equalityExcess, 2, -1e-13, 0.5e-13},
    {"g17", Constraint::equalityExcess, 4, -4e-13, 0.5e-13},
    {"g20", Constraint::inequality, 6, 0.0, 0.0},
    // h1..h12 weigh each half by its own sum; h14 uses d for the first half, b for the second.
    {"g20", Constraint::equalityExcess, 1, 0.0, atTheTolerance},
    {"g20", Constraint::equalityExcess, 5, 0.0, atTheTolerance},
    {"g20", Constraint::equalityExcess, 10, 0.0, atTheTolerance},
    {"g20", Constraint::equalityExcess, 11, 0.0, atTheTolerance},
    {"g20", Constraint::equalityExcess, 13, 0.0, atTheTolerance},
    {"g20", Constraint::equalityExcess, 14, 0.0, atTheTolerance},
    {"g21", Constraint::equalityExcess, 1, 0.0, atTheTolerance},
    {"g21", Constraint::equalityExcess, 3, 0.0, atTheTolerance},
    {"g21", Constraint::equalityExcess, 4, 0.0, atTheTolerance},
    {"g21", Constraint::equalityExcess, 5, 0.0, atTheTolerance},
    {"g22", Constraint::inequality, 1, -2.2e-7, 0.05e-7},
};

template <typename P>
double valueAt(const Point<P::dimension>& x, Constraint kind, int number) {
  if (kind == Constraint::inequality) return P::inequalities(x).at(number - 1);
  return std::fabs(P::equalities(x).at(number - 1)) - equalityTolerance;
}

TEST(Cec2006SuiteTest, MetConstraintsHaveTheirPublishedValuesAtTheBestKnownPoints) {
  for (const PublishedValue& published : publishedValues) {
    SCOPED_TRACE(testing::Message()
                 << published.problem << (published.kind == Constraint::inequality ? " g" : " h")
                 << published.number);
    EXPECT_TRUE(visitProblem(published.problem, [&]<typename P>() {
      const double actual = valueAt<P>(bestKnownPoint<P>(), published.kind, published.number);
      EXPECT_NEAR(actual, published.value, published.margin);
    }));
  }
}

TEST(Cec2006SuiteTest, FindsProblemsByTheirExactName) {
  struct Case {
    std::string_view name;
    bool known;
  };
  const Case cases[] = {
      {"g01", true},  {"g17", true}, {"g24", true}, {"g00", false},  {"g25", false},
      {"G01", false}, {"g1", false}, {"", false},   {"g01 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.name << "'");
    int visits = 0;
    std::string_view visited;
    EXPECT_EQ(visitProblem(c.name,
                           [&]<typename P>() {
                             ++visits;
                             visited = P::name;
                           }),
              c.known);
    EXPECT_EQ(visits, c.known ? 1 : 0);
    const ProblemInfo* info = findProblem(c.name);
    ASSERT_EQ(info != nullptr, c.known);
    if (c.known) {
      EXPECT_EQ(visited, c.name);
      EXPECT_EQ(info->name, c.name);
    }
  }
}

TEST(Cec2006SuiteTest, ListsTheNamesInOrder) {
  EXPECT_EQ(suiteNames(),
            "g01, g02, g03, g04, g05, g06, g07, g08, g09, g10, g11, g12, g13, g14, g15, g16, "
            "g17, g18, g19, g20, g21, g22, g23, g24");
}

// g12's one inequality is the smallest over all 729 centres (p, q, r), p, q, r in 1..9, the
// corners of the grid included, and none at 0 or 10.
TEST(Cec2006TrapTest, G12MeasuresFromTheNearestOfAllCentres) {
  struct Case {
    Point<3> x;
    double g1;
  };
  const Case cases[] = {
      {{1, 1, 1}, -0.0625},  {{9, 9, 9}, -0.0625},      {{1, 9, 5}, -0.0625},
      {{9, 2, 7}, -0.0625},  {{0, 0, 0}, 2.9375},       {{10, 10, 10}, 2.9375},
      {{1.5, 2, 3}, 0.1875}, {{8.5, 8.5, 8.5}, 0.6875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.x));
    EXPECT_EQ(G12::inequalities(c.x)[0], c.g1);
  }
}

// g17's rate is chosen by x1 and x2 on pieces closed below, the last one closed above too, and
// is 0 outside the box. x3..x6 fix u1 and u2, so with the other variable outside the box f is
// the rate of one piece times a fixed u, and the ratio of two such values is that of the rates.
TEST(Cec2006TrapTest, G17TakesTheRateOfThePieceHoldingTheVariable) {
  const auto below = [](double v) { return std::nextafter(v, -1e9); };
  const auto above = [](double v) { return std::nextafter(v, 1e9); };
  struct Case {
    int variable;  // 0 for x1, 1 for x2
    double value;
    double rate;
  };
  const Case cases[] = {
      {0, 0.0, 30},        {0, below(300), 30}, {0, 300, 31}, {0, 400, 31},
      {0, above(400), 0},  {0, below(0), 0},    {1, 0.0, 28}, {1, below(100), 28},
      {1, 100, 29},        {1, below(200), 29}, {1, 200, 30}, {1, 1000, 30},
      {1, above(1000), 0}, {1, below(0), 0},
  };
  const Point<G17::dimension> bestKnown = bestKnownPoint<G17>();
  const auto costAt = [&](int variable, double value) {
    Point<G17::dimension> x = bestKnown;
    x[variable] = value;
    x[1 - variable] = -1.0;
    return G17::objective(x);
  };
  const double firstPieceRate[] = {30, 28};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x" << c.variable + 1 << " = " << c.value);
    const double cost = costAt(c.variable, c.value);
    if (c.rate == 0) {
      EXPECT_EQ(cost, 0.0);
    } else {
      EXPECT_DOUBLE_EQ(cost / costAt(c.variable, 0.0), c.rate / firstPieceRate[c.variable]);
    }
  }
}

// g20's gi is (xa + xb) / (T + ei) for a pair a, b with one variable from each half. With one
// variable 1 and the rest 0, only the constraint of that variable's pair is non-zero.
TEST(Cec2006TrapTest, G20PairsEachInequalityWithOneVariableFromEachHalf) {
  struct Pair {
    int first;   // 1-based, in x1..x12
    int second;  // 1-based, in x13..x24
    double e;
  };
  const Pair pairs[G20::inequalityCount] = {
      {1, 13, 0.1}, {2, 14, 0.3}, {3, 15, 0.4}, {7, 19, 0.3}, {8, 20, 0.6}, {9, 21, 0.3},
  };
  for (int variable = 1; variable <= G20::dimension; ++variable) {
    SCOPED_TRACE(testing::Message() << "x" << variable << " = 1");
    Point<G20::dimension> x{};
    x[variable - 1] = 1.0;
    const auto g = G20::inequalities(x);
    for (int i = 0; i < G20::inequalityCount; ++i) {
      const bool paired = pairs[i].first == variable || pairs[i].second == variable;
      EXPECT_EQ(g[i], paired ? 1.0 / (1.0 + pairs[i].e) : 0.0) << "g" << i + 1;
    }
  }
}

// At the best-known point x1..x12 are all but 0, so only this shows that h14 weighs the first
// half by d (and not by b, as it does the second).
TEST(Cec2006TrapTest, G20WeighsTheFirstHalfByDInH14) {
  Point<G20::dimension> x{};
  x[0] = 1.0;
  EXPECT_EQ(G20::equalities(x)[13], 1.0 / 31.244 - 1.671);
}

// On these edges of the box the formulas give no number; the optimizer must survive them.
TEST(Cec2006TrapTest, EdgesOfTheBoxWhereTheFormulasBreakDown) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(G02::objective(G02::lowerBound), -infinity) << "divides by sqrt(0)";
  EXPECT_TRUE(std::isnan(G08::objective({0.0, 1.0}))) << "0/0";
  Point<G14::dimension> oneAtZero = everyCoordinate<G14::dimension>(1.0);
  oneAtZero[3] = 0.0;
  EXPECT_TRUE(std::isnan(G14::objective(oneAtZero))) << "0 ln 0";
  EXPECT_EQ(constraintViolationAt<G20>(G20::lowerBound), infinity) << "h1..h12 are 0/0";
}

}  // namespace
}  // namespace hybrid::cec2006
