#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC57: the dairy-cattle feed ration, case 3.
inline constexpr DairyCase rc57Amounts = {30.05, 0.0259, 0.077, 0.096, 0.025, 1.214};

struct RC57 : DairyRation<rc57Amounts> {
  static constexpr std::string_view name = "RC57";
  static constexpr double fstar = 3.2132917019E+03;
};

static_assert(Problem<RC57>);

}  // namespace hybrid::cec2020
