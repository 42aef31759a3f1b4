// The feed-ration problems RC51 to RC57 against the organisers' values, and their tables
// against the organisers' files.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "problems/cec2020/rc51.h"
#include "problems/cec2020/rc52.h"
#include "problems/cec2020/rc53.h"
#include "problems/cec2020/rc54.h"
#include "problems/cec2020/rc55.h"
#include "problems/cec2020/rc56.h"
#include "problems/cec2020/rc57.h"
#include "support/csv_rows.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points =
      test_support::readReferencePoints("data/cec2020/reference-values-E.csv");
  return points;
}

template <typename P>
const std::vector<ReferencePoint>& rowsOf() {
  return referencePoints().at(std::string(P::name));
}

// The table read from its file with strtod, row-major, and its shape.
struct ReadTable {
  std::size_t rows;
  std::size_t columns;
  std::vector<double> entries;

  // T[row][column], both 1-based.
  double at(std::size_t row, std::size_t column) const {
    return entries[(row - 1) * columns + column - 1];
  }
};

ReadTable readTable(const std::string& path) {
  const auto text = test_support::readRows(path, test_support::Header::none);
  ReadTable table{text.size(), text.empty() ? 0 : text.front().size(), {}};
  for (const auto& row : text) {
    if (row.size() != table.columns) throw std::runtime_error("ragged table " + path);
    for (const std::string& entry : row) table.entries.push_back(test_support::parseDouble(entry));
  }
  return table;
}

const ReadTable& feedTable() {
  static const ReadTable table = readTable("data/cec2020/data/FunctionRM_feed.csv");
  return table;
}

const ReadTable& dairyTable() {
  static const ReadTable table = readTable("data/cec2020/data/FunctionRM_dairy.csv");
  return table;
}

struct CompiledTable {
  std::string file;
  std::size_t rows;
  std::size_t columns;
  std::span<const double> entries;
};

// Every entry of a compiled-in table is the double strtod reads from the file's text, to the
// bit, and the shape is the file's.
TEST(FeedTables, AreTheOrganisersFilesReadByStrtod) {
  const CompiledTable tables[] = {
      {"FunctionRM_feed.csv", tables::rmFeedRows, tables::rmFeedColumns, tables::rmFeed},
      {"FunctionRM_dairy.csv", tables::rmDairyRows, tables::rmDairyColumns, tables::rmDairy},
  };
  for (const CompiledTable& compiled : tables) {
    const ReadTable read = readTable("data/cec2020/data/" + compiled.file);
    ASSERT_EQ(compiled.rows, read.rows) << compiled.file;
    ASSERT_EQ(compiled.columns, read.columns) << compiled.file;
    ASSERT_EQ(compiled.entries.size(), read.entries.size()) << compiled.file;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(compiled.entries[i]),
                std::bit_cast<std::uint64_t>(read.entries[i]))
          << compiled.file << " row " << i / read.columns + 1 << " column " << i % read.columns + 1;
    }
  }
}

template <typename P>
class PartE : public testing::Test {};

struct ProblemName {
  template <typename P>
  static std::string GetName(int) {
    return std::string(P::name);
  }
};

using Problems = testing::Types<RC51, RC52, RC53, RC54, RC55, RC56, RC57>;
TYPED_TEST_SUITE(PartE, Problems, ProblemName);

TYPED_TEST(PartE, GivesTheReferenceValuesAtEveryPoint) {
  test_support::expectReferenceValues<TypeParam>(rowsOf<TypeParam>());
}

// The mean violation summed here term by term, as the suite defines it, over the declared
// 15 constraints of a beef ration and 6 of a dairy one.
template <typename P>
double plainMeanViolation(const Point<P::dimension>& x) {
  double total = 0.0;
  for (const double g : P::inequalities(x)) total += std::max(0.0, g);
  for (const double h : P::equalities(x)) total += std::fabs(h) > 1e-4 ? std::fabs(h) : 0.0;
  return total / (P::dimension == 59 ? 15 : 6);
}

// The lower corner is the reference's 21st point: there the beef shares are 0 / 0.
TYPED_TEST(PartE, MeanViolationDividesByTheDeclaredCountAndIsInfiniteAtNaN) {
  for (const ReferencePoint& row : rowsOf<TypeParam>()) {
    const auto x = test_support::pointOf<TypeParam>(row.x);
    const double expected = row.point == 21 && TypeParam::dimension == 59
                                ? std::numeric_limits<double>::infinity()
                                : plainMeanViolation<TypeParam>(x);
    EXPECT_EQ(constraintViolationAt<TypeParam>(x), expected) << "point " << row.point;
  }
}

// Only feed j, by the given amount.
template <typename P>
Point<P::dimension> onlyFeed(int j, double amount = 1.0) {
  Point<P::dimension> x{};
  x[j - 1] = amount;
  return x;
}

template <typename P>
class Beef : public testing::Test {};

using BeefRations = testing::Types<RC51, RC52, RC53, RC54>;
TYPED_TEST_SUITE(Beef, BeefRations, ProblemName);

// With one unit of feed j alone, each sum is that feed's entry of its row, and the limits are
// what the lower corner shows (g = b - 0 and 0 - c there): rows 5, 4, 6 and 7 in that order,
// f row 1 and h1 row 2; the concentrate counts feeds 34 to 59 and the first share feeds 1 to
// 17, nothing else.
TYPED_TEST(Beef, EachLimitBoundsItsRowAndItsFeeds) {
  using P = TypeParam;
  const ReadTable& t = feedTable();
  const auto atZero = P::inequalities(Point<P::dimension>{});
  const double noRoughageShareG9 = P::inequalities(onlyFeed<P>(18))[8];  // b5 - 0
  for (int j = 1; j <= P::dimension; ++j) {
    const auto g = P::inequalities(onlyFeed<P>(j));
    const double rows[] = {t.at(5, j), t.at(4, j), t.at(6, j), t.at(7, j)};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(g[2 * k], atZero[2 * k] - rows[k]) << "g" << 2 * k + 1 << ", feed " << j;
      EXPECT_EQ(g[2 * k + 1], rows[k] + atZero[2 * k + 1]) << "g" << 2 * k + 2 << ", feed " << j;
    }
    EXPECT_EQ(g[8], noRoughageShareG9 - (j <= 17 ? 1.0 : 0.0)) << "g9, feed " << j;
    const double concentrate = j >= 34 ? 1.0 : 0.0;
    EXPECT_EQ(g[12], atZero[12] - concentrate) << "g13, feed " << j;
    EXPECT_EQ(g[13], concentrate + atZero[13]) << "g14, feed " << j;
    EXPECT_EQ(P::objective(onlyFeed<P>(j)), t.at(1, j)) << "f, feed " << j;
    EXPECT_EQ(P::equalities(onlyFeed<P>(j))[0], t.at(2, j) + P::equalities({})[0])
        << "h1, feed " << j;
  }
}

// g9 to g12 bound shares of the total, which more of the same feed leaves as they are
// (doubling is exact), where a plain sum would double; and wherever the total is positive,
// down to the smallest double, no value is NaN: only x = 0 gives 0 / 0.
TYPED_TEST(Beef, SharesAreRatiosDefinedForAnyPositiveTotal) {
  using P = TypeParam;
  for (int j = 1; j <= P::dimension; ++j) {
    const auto once = P::inequalities(onlyFeed<P>(j));
    const auto twice = P::inequalities(onlyFeed<P>(j, 2.0));
    for (int k = 8; k < 12; ++k) EXPECT_EQ(twice[k], once[k]) << "g" << k + 1 << ", feed " << j;
    const auto tiny = P::inequalities(onlyFeed<P>(j, std::numeric_limits<double>::denorm_min()));
    EXPECT_TRUE(std::ranges::none_of(tiny, [](double g) { return std::isnan(g); })) << "feed " << j;
  }
  for (int k = 8; k < 12; ++k) EXPECT_TRUE(std::isnan(P::inequalities({})[k])) << "g" << k + 1;
}

template <typename P>
class Dairy : public testing::Test {};

using DairyRations = testing::Types<RC55, RC56, RC57>;
TYPED_TEST_SUITE(Dairy, DairyRations, ProblemName);

// With one unit of feed j alone: h1..h5 read rows 12, 2, 3, 13 and 14, and h6 the feed's total
// of rows 2 to 11, summed down the column first; the amounts are what x = 0 shows (h = 0 - e).
// No inequality: the code's placeholder g is left out.
TYPED_TEST(Dairy, EachEqualityReadsItsRows) {
  using P = TypeParam;
  static_assert(P::inequalityCount == 0 && P::declaredConstraintCount == 6);
  const ReadTable& t = dairyTable();
  const auto atZero = P::equalities({});
  for (int j = 1; j <= P::dimension; ++j) {
    double columnTotal = 0.0;
    for (std::size_t r = 2; r <= 11; ++r) columnTotal += t.at(r, j);
    const double rows[] = {t.at(12, j), t.at(2, j),  t.at(3, j),
                           t.at(13, j), t.at(14, j), columnTotal};
    const auto h = P::equalities(onlyFeed<P>(j));
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(h[k], rows[k] + atZero[k]) << "h" << k + 1 << ", feed " << j;
    }
    EXPECT_EQ(P::objective(onlyFeed<P>(j)), t.at(1, j)) << "f, feed " << j;
  }
}

}  // namespace
}  // namespace hybrid::cec2020
