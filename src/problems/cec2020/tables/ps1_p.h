#pragma once

#include <array>
#include <cstddef>

// FunctionPS1_P.csv, the organisers' decimal text, row by row.
// Written by tools/cec2020-table-headers.py; do not edit.
namespace hybrid::cec2020::tables {

inline constexpr std::size_t ps1PRows = 30;
inline constexpr std::size_t ps1PColumns = 1;
// One line a table row, as in the file.
// clang-format off
inline constexpr std::array<double, ps1PRows * ps1PColumns> ps1P = {
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    -1.6000000e-02,
    -1.2000000e-02,
    -1.2000000e-02,
    0.0000000e+00,
    0.0000000e+00,
    -1.7000000e-02,
    0.0000000e+00,
    -1.7000000e-02,
    0.0000000e+00,
    0.0000000e+00,
    -2.3000000e-02,
    0.0000000e+00,
    -1.2800000e-02,
    0.0000000e+00,
    0.0000000e+00,
    -4.0200000e-02,
    -4.5100000e-02,
    -6.7200000e-02,
    -4.8500000e-02,
    -6.8000000e-03,
    -2.9000000e-02,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
    0.0000000e+00,
};
// clang-format on

}  // namespace hybrid::cec2020::tables
