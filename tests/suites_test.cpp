// Both suites behind one table: names, sizes and f* as the tools see them, each problem with
// its suite's violation rule.
#include "problems/suites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/csv_rows.h"

namespace hybrid {
namespace {

using test_support::parseDouble;
using test_support::readRows;

// RC18's f* is the proven optimum of the problem as coded, not Table 4's.
constexpr double rc18Optimum = 6059.714335048436;

// The anchors list the whole competition, problems this suite lacks included; the suite's
// problems are among them in the same order.
TEST(SuitesTest, EveryCec2020ProblemHasTheAnchorsDimensionAndFstar) {
  const std::vector<std::vector<std::string>> anchors = readRows("data/cec2020/anchors.csv");
  std::size_t row = 0;
  for (const ProblemInfo& info : cec2020::suiteTable) {
    while (row < anchors.size() && anchors[row][0] != info.name) ++row;
    ASSERT_LT(row, anchors.size()) << info.name << " has no anchors, or not in the suite's order";
    EXPECT_EQ(info.competition, Competition::cec2020) << info.name;
    EXPECT_EQ(info.dimension, std::stoi(anchors[row][1])) << info.name;
    EXPECT_EQ(info.fstar, info.name == "RC18" ? rc18Optimum : parseDouble(anchors[row][2]))
        << info.name;
  }
}

TEST(SuitesTest, TheTableHoldsTheCec2006SuiteThenTheCec2020Suite) {
  ASSERT_EQ(problemTable.size(), cec2006::suiteSize + cec2020::suiteSize);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < problemTable.size(); ++i) {
    const ProblemInfo& info = problemTable[i];
    const ProblemInfo& expected = i < cec2006::suiteSize
                                      ? cec2006::suiteTable[i]
                                      : cec2020::suiteTable[i - cec2006::suiteSize];
    EXPECT_EQ(info.name, expected.name);
    EXPECT_EQ(info.competition, expected.competition) << info.name;
    EXPECT_EQ(findProblem(info.name), &info) << info.name;
    names.insert(info.name);
  }
  EXPECT_EQ(names.size(), problemTable.size()) << "no two problems share a name";
}

TEST(SuitesTest, NamesAreExactAndFoundInEitherSuite) {
  struct Case {
    std::string name;
    bool found;
    Competition competition;
    int dimension, inequalities, equalities;
  };
  const Case cases[] = {
      {"g05", true, Competition::cec2006, 4, 2, 3},
      {"RC11", true, Competition::cec2020, 7, 4, 4},
      {"RC44", true, Competition::cec2020, 30, 91, 0},
      {"RC24", false, {}, 0, 0, 0},
      {"rc15", false, {}, 0, 0, 0},
      {"G05", false, {}, 0, 0, 0},
      {"all", false, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ProblemInfo* info = findProblem(c.name);
    ASSERT_EQ(info != nullptr, c.found) << c.name;
    if (!info) continue;
    EXPECT_EQ(info->competition, c.competition) << c.name;
    EXPECT_EQ(info->dimension, c.dimension) << c.name;
    EXPECT_EQ(info->inequalityCount, c.inequalities) << c.name;
    EXPECT_EQ(info->equalityCount, c.equalities) << c.name;
  }
}

TEST(SuitesTest, VisitingANameReachesTheTypeOfThatEntry) {
  for (const ProblemInfo& info : problemTable) {
    int visits = 0;
    EXPECT_TRUE(visitProblem(info.name, [&]<Problem P>() {
      ++visits;
      EXPECT_EQ(P::name, info.name);
      EXPECT_EQ(P::dimension, info.dimension);
      EXPECT_EQ(P::inequalityCount, info.inequalityCount);
      EXPECT_EQ(P::equalityCount, info.equalityCount);
      EXPECT_EQ(P::fstar, info.fstar);
    }));
    EXPECT_EQ(visits, 1) << info.name;
  }
  EXPECT_FALSE(visitProblem("g25", []<Problem>() {}));
}

TEST(SuitesTest, EachProblemFollowsItsSuitesViolationRule) {
  cec2006::forEachProblem(
      []<Problem P>() { EXPECT_EQ(violationRuleOf<P>(), ViolationRule::cec2006Sum) << P::name; });
  cec2020::forEachProblem(
      []<Problem P>() { EXPECT_EQ(violationRuleOf<P>(), ViolationRule::cec2020Mean) << P::name; });
}

}  // namespace
}  // namespace hybrid
