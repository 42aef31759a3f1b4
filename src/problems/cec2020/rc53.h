/*
 * Defines one beef ration as data plus a thin type over BeefRation; the designated initialisers
 * must keep the order in which BeefCase declares its fields, or the code does not compile.
 */
#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC53: the beef-cattle feed ration, case 3.
inline constexpr BeefCase rc53Case = {.row5 = {1.170, 2.340},
                                      .row4 = {6.940, 7.430},
                                      .calcium = {0.038, 0.076},
                                      .phosphorus = {0.034, 0.068},
                                      .roughageShare = {0.085, 0.111},
                                      .row3Share = {0.25, 0.4},
                                      .concentrate = {11.6, 14.5},
                                      .dryMatter = 8.7};

// A struct inherits publicly by default, so the template's public static members can be used
// through RC53.
struct RC53 : BeefRation<rc53Case> {
  static constexpr std::string_view name = "RC53";
  static constexpr double fstar = 4.9976069290E+03;
};

static_assert(Problem<RC53>);

}  // namespace hybrid::cec2020
