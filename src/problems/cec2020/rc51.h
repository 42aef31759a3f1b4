/*
 * Feeds one set of compile-time figures, with the lower value first in each pair, to the shared
 * BeefRation template, which must supply whatever Problem asks for beyond the two constants
 * declared here.
 */
#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC51: the beef-cattle feed ration, case 1.
inline constexpr BeefCase rc51Case = {.row5 = {1.090, 2.170},
                                      .row4 = {4.870, 5.200},
                                      .calcium = {0.043, 0.086},
                                      .phosphorus = {0.023, 0.046},
                                      .roughageShare = {0.295, 0.36},
                                      .row3Share = {0.3, 0.4712},
                                      .concentrate = {9.2, 11.5},
                                      .dryMatter = 6.9};

struct RC51 : BeefRation<rc51Case> {
  static constexpr std::string_view name = "RC51";
  static constexpr double fstar = 4.5508511497E+03;
};

// Stops the build here, rather than at some later use, if RC51 no longer meets Problem.
static_assert(Problem<RC51>);

}  // namespace hybrid::cec2020
