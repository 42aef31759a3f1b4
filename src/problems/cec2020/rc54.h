/*
 * Pairs a constant set of ration figures with the BeefRation template to form a separate problem
 * type; a change to the figures affects this case alone, while a change to the template reaches
 * every case built on it.
 */
#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC54: the beef-cattle feed ration, case 4.
inline constexpr BeefCase rc54Case = {.row5 = {0.56, 1.12},
                                      .row4 = {3.23, 3.46},
                                      .calcium = {0.018, 0.036},
                                      .phosphorus = {0.0116, 0.040},
                                      .roughageShare = {0.25, 0.9},
                                      .row3Share = {0.3, 0.4384},
                                      .concentrate = {7.470, 9.340},
                                      .dryMatter = 5.6};

struct RC54 : BeefRation<rc54Case> {
  static constexpr std::string_view name = "RC54";
  static constexpr double fstar = 4.2405482538E+03;
};

// Comes after the closing brace because RC54 is a complete type only from there.
static_assert(Problem<RC54>);

}  // namespace hybrid::cec2020
