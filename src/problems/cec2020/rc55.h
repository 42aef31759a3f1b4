#pragma once

#include <string_view>

#include "problems/cec2020/feed_ration.h"

namespace hybrid::cec2020 {

// RC55: the dairy-cattle feed ration, case 1.
inline constexpr DairyCase rc55Amounts = {25.67, 0.0218, 0.062, 0.034, 0.021, 0.999};

struct RC55 : DairyRation<rc55Amounts> {
  static constexpr std::string_view name = "RC55";
  static constexpr double fstar = 6.6964145128E+03;
};

static_assert(Problem<RC55>);

}  // namespace hybrid::cec2020
