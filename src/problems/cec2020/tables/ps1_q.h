#pragma once

#include <array>
#include <cstddef>

// FunctionPS1_Q.csv, the organisers' decimal text, row by row.
// Written by tools/cec2020-table-headers.py; do not edit.
namespace hybrid::cec2020::tables {

inline constexpr std::size_t ps1QRows = 30;
inline constexpr std::size_t ps1QColumns = 1;
// One line a table row, as in the file.
// clang-format off
inline constexpr std::array<double, ps1QRows * ps1QColumns> ps1Q = {
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    -1.1000000e-02,
    -9.0000000e-03,
    -9.0000000e-03,
    0.0000000e+00,
    0.0000000e+00,
    2.0000000e-03,
    0.0000000e+00,
    -1.2500000e-02,
    0.0000000e+00,
    0.0000000e+00,
    -1.3200000e-02,
    0.0000000e+00,
    -8.6000000e-03,
    0.0000000e+00,
    0.0000000e+00,
    -2.3000000e-02,
    -2.5800000e-02,
    -4.3900000e-02,
    1.0000000e-03,
    1.4000000e-02,
    -1.2000000e-03,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
};
// clang-format on

}  // namespace hybrid::cec2020::tables
