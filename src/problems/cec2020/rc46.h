#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC46: synchronous optimal pulse-width modulation of a 5-level inverter, 25 switching angles.
inline constexpr Modulation<25> rc46Modulation = {
    .amplitudeFactor = 0.5,
    .levelFactor = 2,
    .modulationIndex = 0.32,
    .signs = signsOf<25>("+-++-+-+--+-++-+-+--+-++-")};

struct RC46 : SopwmInverter<25, rc46Modulation> {
  static constexpr std::string_view name = "RC46";
  static constexpr double fstar = 2.0240335000E-02;
};

static_assert(Problem<RC46>);

}  // namespace hybrid::cec2020
