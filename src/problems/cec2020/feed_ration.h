#pragma once

#include <array>
#include <cstddef>

#include "problems/cec2020/tables/rm_dairy.h"
#include "problems/cec2020/tables/rm_feed.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// What the rations share: x_j in 0..10, the amount of feed j, and the suite's mean violation
// over the constraints that the organisers declare.
template <int feedCount, int declaredCount>
struct FeedRation {
  static constexpr int dimension = feedCount;
  static constexpr Point<dimension> lowerBound{};
  static constexpr Point<dimension> upperBound = [] {
    Point<dimension> bound{};
    bound.fill(10.0);
    return bound;
  }();
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = declaredCount;
};

// The running sum of x_j * T[row][j] over j, from 0.0 and one rounded product a term; row is
// 1-based, as the tables' rows are numbered.
template <std::size_t columns, std::size_t size>
constexpr double rowSum(const std::array<double, size>& table, std::size_t row,
                        const std::array<double, columns>& x) {
  const std::size_t start = (row - 1) * columns;
  double sum = 0.0;
  for (std::size_t j = 0; j < columns; ++j) sum = sum + x[j] * table[start + j];
  return sum;
}

// x_first + ... + x_last, 1-based and inclusive, from 0.0.
template <std::size_t dimension>
constexpr double amountOf(const std::array<double, dimension>& x, std::size_t first,
                          std::size_t last) {
  double sum = 0.0;
  for (std::size_t j = first - 1; j < last; ++j) sum = sum + x[j];
  return sum;
}

// The lower limit b and upper limit c of one beef-ration constraint.
struct Limits {
  double lower;
  double upper;
};

// What sets one beef-cattle case apart: the limits of each bounded quantity, and the dry
// matter d that h1 must meet. The code names no rows, and the report's names do not follow the
// rows it uses, so most go by their number.
struct BeefCase {
  Limits row5;           // g1, g2
  Limits row4;           // g3, g4
  Limits calcium;        // row 6
  Limits phosphorus;     // row 7
  Limits roughageShare;  // feeds 1-17 in the total
  Limits row3Share;      // row 3 over the total
  Limits concentrate;    // feeds 34-59
  double dryMatter;      // row 2
};

// The beef-cattle ration over FunctionRM_feed.csv: f is the cost (row 1); g1..g14 keep seven
// quantities within their limits, b - q <= 0 and q - c <= 0 each; h1 fixes the dry matter.
// At x = 0 the two shares are 0 / 0, NaN, as in the organisers' code.
template <const BeefCase& limits>
struct BeefRation : FeedRation<59, 15> {
  static constexpr int inequalityCount = 14;
  static constexpr int equalityCount = 1;
  static_assert(tables::rmFeedColumns == dimension, "one column a feed");

  static double objective(const Point<dimension>& x) { return nutrient(1, x); }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const double total = amountOf(x, 1, dimension);
    const double roughageShare = amountOf(x, 1, 17) / total;
    const double row3Share = nutrient(3, x) / total;
    const double concentrate = amountOf(x, 34, 59);
    const double row5 = nutrient(5, x);
    const double row4 = nutrient(4, x);
    const double calcium = nutrient(6, x);
    const double phosphorus = nutrient(7, x);
    return {limits.row5.lower - row5,
            row5 - limits.row5.upper,
            limits.row4.lower - row4,
            row4 - limits.row4.upper,
            limits.calcium.lower - calcium,
            calcium - limits.calcium.upper,
            limits.phosphorus.lower - phosphorus,
            phosphorus - limits.phosphorus.upper,
            limits.roughageShare.lower - roughageShare,
            roughageShare - limits.roughageShare.upper,
            limits.row3Share.lower - row3Share,
            row3Share - limits.row3Share.upper,
            limits.concentrate.lower - concentrate,
            concentrate - limits.concentrate.upper};
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    return {nutrient(2, x) - limits.dryMatter};
  }

 private:
  static double nutrient(std::size_t row, const Point<dimension>& x) {
    return rowSum(tables::rmFeed, row, x);
  }
};

// s_j = T[2][j] + ... + T[11][j] for each feed j of FunctionRM_dairy.csv, summed down the
// column from 0.0: h6 weighs x by these totals, not by the ten rows one at a time.
inline constexpr std::array<double, tables::rmDairyColumns> dairyColumnTotals = [] {
  std::array<double, tables::rmDairyColumns> totals{};
  for (std::size_t j = 0; j < tables::rmDairyColumns; ++j) {
    double sum = 0.0;
    for (std::size_t row = 2; row <= 11; ++row) {
      sum = sum + tables::rmDairy[(row - 1) * tables::rmDairyColumns + j];
    }
    totals[j] = sum;
  }
  return totals;
}();

// The amounts e1..e6 that the dairy ration's six equalities fix.
using DairyCase = std::array<double, 6>;

// The dairy-cattle ration over FunctionRM_dairy.csv: f is the cost (row 1), and six
// equalities fix rows 12, 2, 3, 13 and 14 and the column totals' sum. The organisers' code
// returns a placeholder g = 0, which is no constraint and is left out.
template <const DairyCase& amounts>
struct DairyRation : FeedRation<64, 6> {
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 6;
  static_assert(tables::rmDairyColumns == dimension, "one column a feed");

  static double objective(const Point<dimension>& x) { return nutrient(1, x); }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const double total = rowSum(dairyColumnTotals, 1, x);
    return {nutrient(12, x) - amounts[0], nutrient(2, x) - amounts[1],  nutrient(3, x) - amounts[2],
            nutrient(13, x) - amounts[3], nutrient(14, x) - amounts[4], total - amounts[5]};
  }

 private:
  static double nutrient(std::size_t row, const Point<dimension>& x) {
    return rowSum(tables::rmDairy, row, x);
  }
};

}  // namespace hybrid::cec2020
