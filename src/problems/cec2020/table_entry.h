#pragma once

#include <array>
#include <cstddef>

namespace hybrid::cec2020 {

// The entry of a table numbered from 1, at an index already rounded to a whole number; the
// box keeps every such index within 1..n.
template <typename T, std::size_t n>
constexpr T tableEntry(const std::array<T, n>& table, double index) {
  return table[static_cast<std::size_t>(index) - 1];
}

}  // namespace hybrid::cec2020
