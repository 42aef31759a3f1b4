#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "problems/cec2006.h"
#include "problems/cec2020.h"
#include "problems/suite.h"

// Both suites as one: the tools choose a problem of either by its name, which no two share.
namespace hybrid {

using AllProblems =
    decltype(std::tuple_cat(std::declval<cec2006::Suite>(), std::declval<cec2020::Suite>()));

// The CEC 2006 suite, then the CEC 2020 suite, each in its order.
inline constexpr std::array<ProblemInfo, std::tuple_size_v<AllProblems>> problemTable = [] {
  std::array<ProblemInfo, std::tuple_size_v<AllProblems>> table{};
  std::size_t next = 0;
  for (const ProblemInfo& info : cec2006::suiteTable) table[next++] = info;
  for (const ProblemInfo& info : cec2020::suiteTable) table[next++] = info;
  return table;
}();

// The entry of the problem called name in either suite, or nullptr if there is none.
inline const ProblemInfo* findProblem(std::string_view name) {
  return findIn(problemTable, name);
}

// Calls visitor.template operator()<P>() for the problem P called name, of either suite; false if
// there is none.
template <typename Visitor>
constexpr bool visitProblem(std::string_view name, Visitor&& visitor) {
  return visitProblemOf<AllProblems>(name, visitor);
}

// "g01, ..., g24, RC01, ...", for messages that list the valid names.
inline std::string problemNames() {
  return namesOf(problemTable);
}

// "g01 to g24, RC01 to RC23, ...": the same names, shortened to runs.
inline std::string problemRanges() {
  return rangesOf(problemTable);
}

}  // namespace hybrid
