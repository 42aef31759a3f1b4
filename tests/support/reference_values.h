#pragma once

// A problem's f, g and h against a table of reference points (problem,point,x,f,g,h with
// ';'-separated lists), every value compared with ==.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "problems/problem.h"
#include "support/csv_rows.h"

namespace hybrid::test_support {

struct ReferencePoint {
  int point;
  std::vector<double> x;
  double f;
  std::vector<double> g;
  std::vector<double> h;
};

// The table's points grouped by problem name, in the file's order.
inline std::map<std::string, std::vector<ReferencePoint>> readReferencePoints(
    const std::string& path) {
  std::map<std::string, std::vector<ReferencePoint>> points;
  for (const auto& row : readRows(path)) {
    if (row.size() != 6) throw std::runtime_error("expected 6 fields in " + path);
    points[row[0]].push_back({std::stoi(row[1]), parseDoubles(row[2]), parseDouble(row[3]),
                              parseDoubles(row[4]), parseDoubles(row[5])});
  }
  return points;
}

// A NaN of the table is met by a NaN of either sign, since == fails on every NaN.
inline void expectSameValue(double actual, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual << " is not NaN";
  } else {
    EXPECT_EQ(actual, expected) << what;
  }
}

// The point of P with these coordinates; a table row of another length is a broken table.
template <Problem P>
Point<P::dimension> pointOf(const std::vector<double>& coordinates) {
  if (coordinates.size() != static_cast<std::size_t>(P::dimension)) {
    throw std::runtime_error("expected " + std::to_string(P::dimension) + " coordinates for " +
                             std::string(P::name));
  }
  Point<P::dimension> x{};
  std::ranges::copy(coordinates, x.begin());
  return x;
}

// Calls visitor.template operator()<P>() for every type P of the tuple Types, in order.
template <typename Types, typename Visitor>
void forEachType(Visitor&& visitor) {
  [&]<typename... P>(std::type_identity<std::tuple<P...>>) {
    (visitor.template operator()<P>(), ...);
  }(std::type_identity<Types>{});
}

// The same for the one type of Types called name; the test fails if there is none.
template <typename Types, typename Visitor>
void visitTypeNamed(std::string_view name, Visitor&& visitor) {
  bool found = false;
  forEachType<Types>([&]<typename P>() {
    if (P::name != name) return;
    found = true;
    visitor.template operator()<P>();
  });
  EXPECT_TRUE(found) << "no problem " << name;
}

template <std::size_t n>
void expectSameValues(const std::array<double, n>& actual, const std::vector<double>& expected,
                      const std::string& what, int point) {
  ASSERT_EQ(actual.size(), expected.size()) << what << " at point " << point;
  for (std::size_t i = 0; i < n; ++i) {
    expectSameValue(actual[i], expected[i],
                    what + std::to_string(i + 1) + " at point " + std::to_string(point));
  }
}

// Every point of P's rows: the point is P's dimension, and f, g1..gq, h1..hm are the table's.
template <Problem P>
void expectReferenceValues(const std::vector<ReferencePoint>& rows) {
  ASSERT_FALSE(rows.empty()) << "no reference points for " << P::name;
  for (const ReferencePoint& row : rows) {
    const Point<P::dimension> x = pointOf<P>(row.x);
    expectSameValue(P::objective(x), row.f, "f at point " + std::to_string(row.point));
    expectSameValues(P::inequalities(x), row.g, "g", row.point);
    expectSameValues(P::equalities(x), row.h, "h", row.point);
  }
}

}  // namespace hybrid::test_support
