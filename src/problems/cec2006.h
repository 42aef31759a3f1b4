#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "problems/cec2006/g01.h"
#include "problems/cec2006/g02.h"
#include "problems/cec2006/g03.h"
#include "problems/cec2006/g04.h"
#include "problems/cec2006/g05.h"
#include "problems/cec2006/g06.h"
#include "problems/cec2006/g07.h"
#include "problems/cec2006/g08.h"
#include "problems/cec2006/g09.h"
#include "problems/cec2006/g10.h"
#include "problems/cec2006/g11.h"
#include "problems/cec2006/g12.h"
#include "problems/cec2006/g13.h"
#include "problems/cec2006/g14.h"
#include "problems/cec2006/g15.h"
#include "problems/cec2006/g16.h"
#include "problems/cec2006/g17.h"
#include "problems/cec2006/g18.h"
#include "problems/cec2006/g19.h"
#include "problems/cec2006/g20.h"
#include "problems/cec2006/g21.h"
#include "problems/cec2006/g22.h"
#include "problems/cec2006/g23.h"
#include "problems/cec2006/g24.h"
#include "problems/suite.h"

// The 24 problems as one list of types, in order, with a run-time table and lookup by name
// for the places that choose a problem from text.
namespace hybrid::cec2006 {

using Suite = std::tuple<G01, G02, G03, G04, G05, G06, G07, G08, G09, G10, G11, G12, G13, G14, G15,
                         G16, G17, G18, G19, G20, G21, G22, G23, G24>;

inline constexpr std::size_t suiteSize = std::tuple_size_v<Suite>;

using ProblemInfo = hybrid::ProblemInfo;

// Calls visitor.template operator()<P>() for every problem P of the suite, g01 first.
template <typename Visitor>
constexpr void forEachProblem(Visitor&& visitor) {
  forEachProblemOf<Suite>(visitor);
}

// Calls visitor.template operator()<P>() for the problem P called name; false if there is none.
template <typename Visitor>
constexpr bool visitProblem(std::string_view name, Visitor&& visitor) {
  return visitProblemOf<Suite>(name, visitor);
}

inline constexpr std::array<ProblemInfo, suiteSize> suiteTable =
    tableOf<Suite, Competition::cec2006>();

// The entry of the problem called name, or nullptr if there is none.
inline const ProblemInfo* findProblem(std::string_view name) {
  return findIn(suiteTable, name);
}

// "g01, g02, ..., g24", for messages that list the valid names.
inline std::string suiteNames() {
  return namesOf(suiteTable);
}

}  // namespace hybrid::cec2006
