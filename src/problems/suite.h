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

namespace detail {

// The number that ends a problem's name: 24 of "g24", 5 of "RC05"; -1 if there is none.
constexpr int numberOf(std::string_view name) {
  const std::size_t start = name.find_first_of("0123456789");
  if (start == std::string_view::npos) return -1;
  int number = 0;
  for (const char digit : name.substr(start)) number = number * 10 + (digit - '0');
  return number;
}

}  // namespace detail

// "g01 to g24, RC01 to RC23, RC25, RC26, RC28 to RC32": the names in runs of consecutive
// numbers within a competition, a run of three or more as its first and last, for messages
// that say which problems there are.
inline std::string rangesOf(std::span<const ProblemInfo> table) {
  const auto follows = [&](std::size_t k) {
    return table[k].competition == table[k - 1].competition &&
           detail::numberOf(table[k].name) == detail::numberOf(table[k - 1].name) + 1;
  };
  std::string text;
  const auto add = [&text](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
  for (std::size_t first = 0; first < table.size();) {
    std::size_t last = first;
    while (last + 1 < table.size() && follows(last + 1)) ++last;
    if (last - first >= 2) {
      add(std::string(table[first].name) + " to " + std::string(table[last].name));
    } else {
      for (std::size_t k = first; k <= last; ++k) add(std::string(table[k].name));
    }
    first = last + 1;
  }
  return text;
}

}  // namespace hybrid
