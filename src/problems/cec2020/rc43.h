#pragma once

#include <string_view>

#include "problems/cec2020/microgrid.h"

namespace hybrid::cec2020 {

// RC43: the droop gains of the islanded microgrid for the least mean of the active and reactive
// losses.
struct RC43 : IslandedMicrogrid<MicrogridGoal::reactiveLoss> {
  static constexpr std::string_view name = "RC43";
  static constexpr double fstar = 7.9835970000E-02;
};

static_assert(Problem<RC43>);

}  // namespace hybrid::cec2020
