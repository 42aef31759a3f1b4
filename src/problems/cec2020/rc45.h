#pragma once

#include <string_view>

#include "problems/cec2020/sopwm.h"

namespace hybrid::cec2020 {

// RC45: synchronous optimal pulse-width modulation of a 3-level inverter, 25 switching angles.
// No factor: 1 * u is u.
inline constexpr Modulation<25> rc45Modulation = {.amplitudeFactor = 1.0,
                                                  .levelFactor = 1,
                                                  .modulationIndex = 0.32,
                                                  .signs = alternatingSigns<25>()};

struct RC45 : SopwmInverter<25, rc45Modulation> {
  static constexpr std::string_view name = "RC45";
  static constexpr double fstar = 3.0739360000E-02;
};

static_assert(Problem<RC45>);

}  // namespace hybrid::cec2020
