#pragma once

#include <string_view>

#include "problems/cec2020/optimal_power_flow.h"

namespace hybrid::cec2020 {

// RC38: optimal power flow for the least fuel cost.
struct RC38 : OptimalPowerFlow<PowerFlowCost::fuel> {
  static constexpr std::string_view name = "RC38";
  static constexpr double fstar = 2.7139366000E+00;
};

static_assert(Problem<RC38>);

}  // namespace hybrid::cec2020
