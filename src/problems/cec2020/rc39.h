#pragma once

#include <string_view>

#include "problems/cec2020/optimal_power_flow.h"

namespace hybrid::cec2020 {

// RC39: optimal power flow for the least fuel cost plus the active power loss.
struct RC39 : OptimalPowerFlow<PowerFlowCost::fuelAndLosses> {
  static constexpr std::string_view name = "RC39";
  static constexpr double fstar = 2.7515909000E+00;
};

static_assert(Problem<RC39>);

}  // namespace hybrid::cec2020
