/*
 * Turns one set of constants into a problem type by passing it to BeefRation as a template
 * argument, so the figures are fixed when the code is compiled and cannot be changed at run time.
 */
#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC52: the beef-cattle feed ration, case 2.
inline constexpr BeefCase rc52Case = {.row5 = {1.280, 2.560},
                                      .row4 = {7.300, 7.810},
                                      .calcium = {0.005, 0.094},
                                      .phosphorus = {0.031, 0.062},
                                      .roughageShare = {0.2, 0.24},
                                      .row3Share = {0.3, 0.4},
                                      .concentrate = {9.8, 16.4},
                                      .dryMatter = 9.8};

struct RC52 : BeefRation<rc52Case> {
  static constexpr std::string_view name = "RC52";
  // Exponent form, so 3.3489821493E+03 is 3348.9821493.
  static constexpr double fstar = 3.3489821493E+03;
};

static_assert(Problem<RC52>);

}  // namespace hybrid::cec2020
