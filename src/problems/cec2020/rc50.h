#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC50: synchronous optimal pulse-width modulation of a 13-level inverter, 30 switching angles.
inline constexpr Modulation<30> rc50Modulation = {
    .amplitudeFactor = 1.0 / 6.0,
    .levelFactor = 6,
    .modulationIndex = 0.32,
    .signs = signsOf<30>("+++-+-+-++++----+-+-++++---+-+")};

struct RC50 : SopwmInverter<30, rc50Modulation> {
  static constexpr std::string_view name = "RC50";
  static constexpr double fstar = 1.5051470000E-02;
};

static_assert(Problem<RC50>);

}  // namespace hybrid::cec2020
