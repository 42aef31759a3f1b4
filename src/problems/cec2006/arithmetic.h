#pragma once

#include "problems/problem.h"

// The few building blocks the formulas share, each fixing one order of rounding.
namespace hybrid::cec2006 {

// u², the product u·u, rounded before it enters anything else.
constexpr double square(double u) {
  return u * u;
}

// term(0) + term(1) + ... + term(count - 1), accumulated one term at a time from the first.
template <int count, typename Term>
double sumOf(Term term) {
  double total = term(0);
  for (int i = 1; i < count; ++i) total += term(i);
  return total;
}

// A bound shared by every variable.
template <int dimension>
constexpr Point<dimension> everyCoordinate(double value) {
  Point<dimension> point{};
  point.fill(value);
  return point;
}

}  // namespace hybrid::cec2006
