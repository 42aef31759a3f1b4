#pragma once

#include <string_view>

#include "problems/cec2020/optimal_power_flow.h"

namespace hybrid::cec2020 {

// RC37: optimal power flow for the least active power loss.
struct RC37 : OptimalPowerFlow<PowerFlowCost::activeLoss> {
  static constexpr std::string_view name = "RC37";
  static constexpr double fstar = 1.8593563000E-02;
};

static_assert(Problem<RC37>);

}  // namespace hybrid::cec2020
