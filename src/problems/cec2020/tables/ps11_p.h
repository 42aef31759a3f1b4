#pragma once

#include <array>
#include <cstddef>

// FunctionPS11_P.csv, the organisers' decimal text, row by row.
// Written by tools/cec2020-table-headers.py; do not edit.
namespace hybrid::cec2020::tables {

inline constexpr std::size_t ps11PRows = 30;
inline constexpr std::size_t ps11PColumns = 1;
// One line a table row, as in the file.
// clang-format off
inline constexpr std::array<double, ps11PRows * ps11PColumns> ps11P = {
    0.0000000e+00,
    2.1700000e-01,
    2.4000000e-02,
    7.6000000e-02,
    0.0000000e+00,
    0.0000000e+00,
    2.2800000e-01,
    3.0000000e-01,
    0.0000000e+00,
    5.8000000e-02,
    0.0000000e+00,
    1.1200000e-01,
    0.0000000e+00,
    6.2000000e-02,
    8.2000000e-02,
    3.5000000e-02,
    9.0000000e-02,
    3.2000000e-02,
    9.5000000e-02,
    2.2000000e-02,
    1.7500000e-01,
    0.0000000e+00,
    3.2000000e-02,
    8.7000000e-02,
    0.0000000e+00,
    3.5000000e-02,
    0.0000000e+00,
    0.0000000e+00,
    2.4000000e-02,
    1.0600000e-01,
};
// clang-format on

}  // namespace hybrid::cec2020::tables
