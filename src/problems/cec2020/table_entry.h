#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace hybrid::cec2020 {

// The entry of a table numbered from 1, at an index already rounded to a whole number. The box
// keeps every such index within 1..n; a point outside it (a caller evaluating anywhere) gets
// NaN, never another entry or memory past the table.
template <std::size_t n>
constexpr double tableEntry(const std::array<double, n>& table, double index) {
  if (!(index >= 1.0 && index <= static_cast<double>(n))) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return table[static_cast<std::size_t>(index) - 1];
}

}  // namespace hybrid::cec2020
