// Both suites behind one table: names, sizes and f* as the tools see them, each problem with
// its suite's violation rule.
#include "problems/suites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "problems/cec2020.h"
#include "run/minimize.h"
#include "support/csv_rows.h"

namespace hybrid {
namespace {

using test_support::parseDouble;
using test_support::readRows;

// RC18's f* is the proven optimum of the problem as coded, not Table 4's.
constexpr double rc18Optimum = 6059.714335048436;

// The anchors cover the whole suite, in the organisers' order; the build holds some of it.
TEST(SuitesTest, EveryCec2020ProblemHasTheAnchorsDimensionAndFstarInTheirOrder) {
  const std::vector<std::vector<std::string>> anchors = readRows("data/cec2020/anchors.csv");
  std::size_t next = 0;  // the anchors' row after the last problem found
  for (const ProblemInfo& info : cec2020::suiteTable) {
    // The search starts at next, so a problem listed ahead of its place in the anchors is not
    // found. Rows of problems that the build leaves out are passed over: a table of RC23 and then
    // RC25 steps over RC24's row.
    const auto row = std::find_if(anchors.begin() + static_cast<std::ptrdiff_t>(next),
                                  anchors.end(), [&](const auto& r) { return r[0] == info.name; });
    ASSERT_NE(row, anchors.end()) << info.name << " has no anchors' row after the previous one";
    // One past the row just matched, so a repeated name in the suite's table cannot match the same
    // row twice.
    next = static_cast<std::size_t>(row - anchors.begin()) + 1;
    EXPECT_EQ(info.competition, Competition::cec2020) << info.name;
    EXPECT_EQ(info.dimension, std::stoi((*row)[1])) << info.name;
    // Compared with ==, so the f* in the code must be the very double that the anchor's text reads
    // as.
    EXPECT_EQ(info.fstar, info.name == "RC18" ? rc18Optimum : parseDouble((*row)[2])) << info.name;
  }
}

// RC28's best of the top three is the released problem's (x3 rounded), which COLSHADE and
// EnMODE ran: 16958.2, where a run of the hybrid ends too. SASS and sCMAgES ran x3 unrounded,
// and their 14614.1 is out of reach here.
TEST(SuitesTest, TheAnchorsBestOnRc28IsReachedOnTheReleasedProblem) {
  const std::vector<std::vector<std::string>> anchors = readRows("data/cec2020/anchors.csv");
  const auto row =
      std::find_if(anchors.begin(), anchors.end(), [](const auto& r) { return r[0] == "RC28"; });
  ASSERT_NE(row, anchors.end());
  // The row's last field is the best of the top three.
  const double anchor = parseDouble(row->back());
  EXPECT_EQ(anchor, 16958.2);
  const RunResult result =
      minimize<cec2020::RC28>({.seed = 0.0, .budget = Budget::evaluations(100'000)});
  // This comes before the fitness check, since an infeasible point may lie below the anchor
  // without having solved the problem.
  ASSERT_TRUE(result.feasible);
  // The tolerance is relative: 1e-4 of 16958.2 is about 1.7, so a fitness from about 16956.5 to
  // 16959.9 passes and 14614.1 would not.
  EXPECT_LE(std::fabs(result.fitness - anchor), 1e-4 * anchor) << result.fitness;
}

TEST(SuitesTest, TheTableHoldsTheCec2006SuiteThenTheCec2020Suite) {
  ASSERT_EQ(problemTable.size(), cec2006::suiteSize + cec2020::suiteSize);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < problemTable.size(); ++i) {
    const ProblemInfo& info = problemTable[i];
    // The second suite's index starts over: i equal to cec2006::suiteSize is entry 0 of
    // cec2020::suiteTable.
    const ProblemInfo& expected = i < cec2006::suiteSize
                                      ? cec2006::suiteTable[i]
                                      : cec2020::suiteTable[i - cec2006::suiteSize];
    EXPECT_EQ(info.name, expected.name);
    EXPECT_EQ(info.competition, expected.competition) << info.name;
    // Pointers are compared, not contents: findProblem must return the entry of problemTable
    // itself, neither a copy nor the suite's own entry.
    EXPECT_EQ(findProblem(info.name), &info) << info.name;
    names.insert(info.name);
  }
  EXPECT_EQ(names.size(), problemTable.size()) << "no two problems share a name";
}

// A name must match in case and in full: rc15 and G05 fail though RC15 and g05 exist. RC24 has the
// right form but is not in the build, and "all" is a choice of the sweep, not a problem.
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
    // Presence itself is compared, so the skip below is reached just for names that should be
    // missing, whose other fields are placeholders.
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
    // The visitor is a template, so it sees the problem as a type. Comparing P's static members
    // with the table's entry shows that the name led to the matching type, and the counter that it
    // was called exactly once.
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
  // The visitor does nothing here; the result alone tells that the name is unknown.
  EXPECT_FALSE(visitProblem("g25", []<Problem>() {}));
}

// The rule is chosen per type at compile time, so the check walks the types of both suites and not
// the table's entries.
TEST(SuitesTest, EachProblemFollowsItsSuitesViolationRule) {
  cec2006::forEachProblem(
      []<Problem P>() { EXPECT_EQ(violationRuleOf<P>(), ViolationRule::cec2006Sum) << P::name; });
  cec2020::forEachProblem(
      []<Problem P>() { EXPECT_EQ(violationRuleOf<P>(), ViolationRule::cec2020Mean) << P::name; });
}

// "RC25 to RC27" back to "RC25, RC26, RC27", every other item as it is.
std::string expandedRanges(const std::string& ranges) {
  // Undoes the shortening item by item. For "RC08 to RC10", to is 4 and digits is 2, which gives
  // the prefix "RC", the width 2 and k from 8 to 10, written as RC08, RC09, RC10.
  std::string names;
  std::size_t start = 0;
  while (start < ranges.size()) {
    std::size_t end = ranges.find(", ", start);
    // The last item has no separator after it and runs to the end of the text; start then lands
    // beyond the size and the loop ends.
    if (end == std::string::npos) end = ranges.size();
    const std::string item = ranges.substr(start, end - start);
    const std::size_t to = item.find(" to ");
    if (to == std::string::npos) {
      names += (names.empty() ? "" : ", ") + item;
    } else {
      const std::size_t digits = item.find_first_of("0123456789");
      const std::string prefix = item.substr(0, digits);
      // The width of the first number is kept for the whole range, so 8 is padded back to "08". No
      // number of a range may be wider than its first one.
      const int width = static_cast<int>(to - digits);
      for (int k = std::stoi(item.substr(digits, to - digits));
           k <= std::stoi(item.substr(to + 4 + digits)); ++k) {
        const std::string number = std::to_string(k);
        names += (names.empty() ? "" : ", ") + prefix +
                 std::string(static_cast<std::size_t>(width) - number.size(), '0') + number;
      }
    }
    start = end + 2;
  }
  return names;
}

TEST(SuitesTest, RangesRunOverConsecutiveNumbersOfOneCompetition) {
  constexpr Competition cec2006 = Competition::cec2006;
  constexpr Competition cec2020 = Competition::cec2020;
  struct Case {
    std::vector<ProblemInfo> table;
    std::string ranges;
  };
  // Two neighbours stay a list and three become a range. The gap at RC11 ends a range, and g24 and
  // RC25 are not joined although 24 and 25 follow each other, because the competition changes.
  const Case cases[] = {
      {{}, ""},
      {{{"g07", 1, 0, 0, 0.0, cec2006}}, "g07"},
      {{{"RC25", 1, 0, 0, 0.0, cec2020}, {"RC26", 1, 0, 0, 0.0, cec2020}}, "RC25, RC26"},
      {{{"RC08", 1, 0, 0, 0.0, cec2020},
        {"RC09", 1, 0, 0, 0.0, cec2020},
        {"RC10", 1, 0, 0, 0.0, cec2020},
        {"RC12", 1, 0, 0, 0.0, cec2020}},
       "RC08 to RC10, RC12"},
      {{{"g23", 1, 0, 0, 0.0, cec2006},
        {"g24", 1, 0, 0, 0.0, cec2006},
        {"RC25", 1, 0, 0, 0.0, cec2020},
        {"RC26", 1, 0, 0, 0.0, cec2020}},
       "g23, g24, RC25, RC26"},
  };
  for (const Case& c : cases) EXPECT_EQ(rangesOf(c.table), c.ranges) << c.ranges;
}

// The messages name exactly the problems the build holds, whatever gaps the suites have.
TEST(SuitesTest, ProblemRangesNameEveryProblemOfTheTable) {
  const std::string ranges = problemRanges();
  // The beginning pins the gaps at RC24 and RC27 by hand; the comma at its end requires more items
  // after RC32. Expanding the text then checks the rest against the full list of names.
  EXPECT_TRUE(ranges.starts_with("g01 to g24, RC01 to RC23, RC25, RC26, RC28 to RC32, ")) << ranges;
  EXPECT_EQ(expandedRanges(ranges), problemNames()) << ranges;
}

}  // namespace
}  // namespace hybrid
