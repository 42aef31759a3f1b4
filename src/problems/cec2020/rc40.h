#pragma once

#include <string_view>

#include "problems/cec2020/microgrid.h"

namespace hybrid::cec2020 {

// RC40: the islanded microgrid's power flow, with fixed droop gains.
struct RC40 : IslandedMicrogrid<MicrogridGoal::powerFlow> {
  static constexpr std::string_view name = "RC40";
  static constexpr double fstar = 0.0;
};

static_assert(Problem<RC40>);

}  // namespace hybrid::cec2020
