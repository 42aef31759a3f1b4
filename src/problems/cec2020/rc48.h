#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC48: synchronous optimal pulse-width modulation of a 9-level inverter, 30 switching angles.
inline constexpr Modulation<30> rc48Modulation = {
    .amplitudeFactor = 1.0 / 4.0,
    .levelFactor = 4,
    .modulationIndex = 0.32,
    .signs = signsOf<30>("++++-+---+--++++-+---+--++++-+")};

struct RC48 : SopwmInverter<30, rc48Modulation> {
  static constexpr std::string_view name = "RC48";
  static constexpr double fstar = 1.6787535766E-02;
};

static_assert(Problem<RC48>);

}  // namespace hybrid::cec2020
