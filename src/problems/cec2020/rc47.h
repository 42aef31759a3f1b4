#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC47: synchronous optimal pulse-width modulation of a 7-level inverter, 25 switching angles.
inline constexpr Modulation<25> rc47Modulation = {
    .amplitudeFactor = 1.0 / 3.0,
    .levelFactor = 3,
    .modulationIndex = 0.36,
    .signs = signsOf<25>("+-+++---++--+++---++--+++")};

struct RC47 : SopwmInverter<25, rc47Modulation> {
  static constexpr std::string_view name = "RC47";
  static constexpr double fstar = 1.2783068000E-02;
};

static_assert(Problem<RC47>);

}  // namespace hybrid::cec2020
