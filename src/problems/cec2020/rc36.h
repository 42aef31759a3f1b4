#pragma once

#include <string_view>

#include "problems/cec2020/dg_sizing.h"

namespace hybrid::cec2020 {

// RC36: distributed generation and capacitors sized for the least mean of the active and
// reactive losses.
struct RC36 : DgSizing<true> {
  static constexpr std::string_view name = "RC36";
  static constexpr double fstar = 4.7733529000E-02;
};

static_assert(Problem<RC36>);

}  // namespace hybrid::cec2020
