#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

// What a suite of problem types shares: visiting its types in order, and a run-time table of
// their names and sizes for the places that choose a problem from text.
namespace hybrid {

// The competition a problem comes from, whose protocol and tables the tools follow.
enum class Competition { cec2006, cec2020 };

struct ProblemInfo {
  std::string_view name;
  int dimension;
  int inequalityCount;
  int equalityCount;
  double fstar;
  Competition competition = Competition::cec2006;
};

// Calls visitor.template operator()<P>() for every problem type P of the tuple Suite, in order.
template <typename Suite, typename Visitor>
constexpr void forEachProblemOf(Visitor&& visitor) {
  [&]<typename... P>(std::type_identity<std::tuple<P...>>) {
    (visitor.template operator()<P>(), ...);
  }(std::type_identity<Suite>{});
}

// Calls visitor.template operator()<P>() for the problem P of Suite called name; false if there is
// none.
template <typename Suite, typename Visitor>
constexpr bool visitProblemOf(std::string_view name, Visitor&& visitor) {
  bool found = false;
  forEachProblemOf<Suite>([&]<typename P>() {
    if (!found && P::name == name) {
      found = true;
      visitor.template operator()<P>();
    }
  });
  return found;
}

template <typename Suite, Competition competition>
constexpr std::array<ProblemInfo, std::tuple_size_v<Suite>> tableOf() {
  std::array<ProblemInfo, std::tuple_size_v<Suite>> table{};
  std::size_t next = 0;
  forEachProblemOf<Suite>([&]<typename P>() {
    table[next++] = {P::name,          P::dimension, P::inequalityCount,
                     P::equalityCount, P::fstar,     competition};
  });
  return table;
}

// The entry called name, or nullptr if there is none.
inline const ProblemInfo* findIn(std::span<const ProblemInfo> table, std::string_view name) {
  for (const ProblemInfo& info : table) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// "g01, g02, ..., g24", for messages that list the valid names.
inline std::string namesOf(std::span<const ProblemInfo> table) {
  std::string names;
  for (const ProblemInfo& info : table) {
    if (!names.empty()) names += ", ";
    names += info.name;
  }
  return names;
}

}  // namespace hybrid
