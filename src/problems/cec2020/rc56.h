#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC56: the dairy-cattle feed ration, case 2.
inline constexpr DairyCase rc56Amounts = {65.24, 0.066, 0.159, 0.103, 0.052, 2.644};

struct RC56 : DairyRation<rc56Amounts> {
  static constexpr std::string_view name = "RC56";
  static constexpr double fstar = 1.4746580000E+04;
};

static_assert(Problem<RC56>);

}  // namespace hybrid::cec2020
