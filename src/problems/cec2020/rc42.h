#pragma once

#include <string_view>

#include "problems/cec2020/microgrid.h"

namespace hybrid::cec2020 {

// RC42: the droop gains of the islanded microgrid that least lose active power.
struct RC42 : IslandedMicrogrid<MicrogridGoal::activeLoss> {
  static constexpr std::string_view name = "RC42";
  static constexpr double fstar = 7.7027102000E-02;
};

static_assert(Problem<RC42>);

}  // namespace hybrid::cec2020
