#pragma once

#include <array>
#include <cstddef>
#include <tuple>

#include "problems/suite.h"

// The closed-form problems of the CEC 2020 real-world suite as one list of types, in the
// organisers' order, with a run-time table; problems/suites.h finds a name in both suites.
namespace hybrid::cec2020 {

using Suite = std::tuple<>;

inline constexpr std::size_t suiteSize = std::tuple_size_v<Suite>;

// Calls visitor.template operator()<P>() for every problem P of the suite, RC01 first.
template <typename Visitor>
constexpr void forEachProblem(Visitor&& visitor) {
  forEachProblemOf<Suite>(visitor);
}

inline constexpr std::array<ProblemInfo, suiteSize> suiteTable =
    tableOf<Suite, Competition::cec2020>();

}  // namespace hybrid::cec2020
