/*
 * Gathers the problem types into one tuple from which the size, the compile-time loop and the
 * table are all derived, so they cannot disagree about what the suite holds. A new problem needs
 * its header among the includes and its type in the tuple, at the place where it should be
 * visited. Nothing here runs a problem: callers reach the types through the loop or read the
 * table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <tuple>

#include "problems/cec2020/rc01.h"
#include "problems/cec2020/rc02.h"
#include "problems/cec2020/rc03.h"
#include "problems/cec2020/rc04.h"
#include "problems/cec2020/rc05.h"
#include "problems/cec2020/rc06.h"
#include "problems/cec2020/rc07.h"
#include "problems/cec2020/rc08.h"
#include "problems/cec2020/rc09.h"
#include "problems/cec2020/rc10.h"
#include "problems/cec2020/rc11.h"
#include "problems/cec2020/rc12.h"
#include "problems/cec2020/rc13.h"
#include "problems/cec2020/rc14.h"
#include "problems/cec2020/rc15.h"
#include "problems/cec2020/rc16.h"
#include "problems/cec2020/rc17.h"
#include "problems/cec2020/rc18.h"
#include "problems/cec2020/rc19.h"
#include "problems/cec2020/rc20.h"
#include "problems/cec2020/rc21.h"
#include "problems/cec2020/rc22.h"
#include "problems/cec2020/rc23.h"
#include "problems/cec2020/rc25.h"
#include "problems/cec2020/rc26.h"
#include "problems/cec2020/rc28.h"
#include "problems/cec2020/rc29.h"
#include "problems/cec2020/rc30.h"
#include "problems/cec2020/rc31.h"
#include "problems/cec2020/rc32.h"
#include "problems/cec2020/rc34.h"
#include "problems/cec2020/rc35.h"
#include "problems/cec2020/rc36.h"
#include "problems/cec2020/rc37.h"
#include "problems/cec2020/rc38.h"
#include "problems/cec2020/rc39.h"
#include "problems/cec2020/rc40.h"
#include "problems/cec2020/rc41.h"
#include "problems/cec2020/rc42.h"
#include "problems/cec2020/rc43.h"
#include "problems/cec2020/rc44.h"
#include "problems/cec2020/rc45.h"
#include "problems/cec2020/rc46.h"
#include "problems/cec2020/rc47.h"
#include "problems/cec2020/rc48.h"
#include "problems/cec2020/rc49.h"
#include "problems/cec2020/rc50.h"
#include "problems/cec2020/rc51.h"
#include "problems/cec2020/rc52.h"
#include "problems/cec2020/rc53.h"
#include "problems/cec2020/rc54.h"
#include "problems/cec2020/rc55.h"
#include "problems/cec2020/rc56.h"
#include "problems/cec2020/rc57.h"
#include "problems/suite.h"

// The problems of the CEC 2020 real-world suite defined here as one list of types, in the
// organisers' order, with a run-time table; problems/suites.h finds a name in both suites.
namespace hybrid::cec2020 {

using Suite =
    std::tuple<RC01, RC02, RC03, RC04, RC05, RC06, RC07, RC08, RC09, RC10, RC11, RC12, RC13, RC14,
               RC15, RC16, RC17, RC18, RC19, RC20, RC21, RC22, RC23, RC25, RC26, RC28, RC29, RC30,
               RC31, RC32, RC34, RC35, RC36, RC37, RC38, RC39, RC40, RC41, RC42, RC43, RC44, RC45,
               RC46, RC47, RC48, RC49, RC50, RC51, RC52, RC53, RC54, RC55, RC56, RC57>;

// Not the highest problem number: the tuple skips 24, 27 and 33, so it holds 54 types. Counting
// from 0, RC23 is at position 22, RC25 at 23 and RC57 at 53, so a position must not be turned into
// a name by adding 1.
inline constexpr std::size_t suiteSize = std::tuple_size_v<Suite>;

// Calls visitor.template operator()<P>() for every problem P of the suite, RC01 first.
template <typename Visitor>
constexpr void forEachProblem(Visitor&& visitor) {
  // A named parameter is an lvalue, so a temporary visitor is not moved from here.
  forEachProblemOf<Suite>(visitor);
}

// Being constexpr, the table is built during compilation and needs no set-up before use; being
// inline, it is one object shared by every source file that includes this header. The Competition
// argument marks which suite the table is for.
inline constexpr std::array<ProblemInfo, suiteSize> suiteTable =
    tableOf<Suite, Competition::cec2020>();

}  // namespace hybrid::cec2020
