#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC49: synchronous optimal pulse-width modulation of a 11-level inverter, 30 switching angles.
inline constexpr Modulation<30> rc49Modulation = {
    .amplitudeFactor = 1.0 / 5.0,
    .levelFactor = 5,
    .modulationIndex = 0.3333,
    .signs = signsOf<30>("+-+++---++++--+---++++-++--+--")};

struct RC49 : SopwmInverter<30, rc49Modulation> {
  static constexpr std::string_view name = "RC49";
  static constexpr double fstar = 9.3118741800E-03;
};

static_assert(Problem<RC49>);

}  // namespace hybrid::cec2020
