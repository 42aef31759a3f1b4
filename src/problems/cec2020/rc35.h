#pragma once

#include <string_view>

#include "problems/cec2020/dg_sizing.h"

namespace hybrid::cec2020 {

// RC35: distributed generation sized for the least active power loss.
struct RC35 : DgSizing<false> {
  static constexpr std::string_view name = "RC35";
  static constexpr double fstar = 7.9963854000E-02;
};

static_assert(Problem<RC35>);

}  // namespace hybrid::cec2020
