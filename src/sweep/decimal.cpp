/*
 * Parses strictly: the text must be consumed to its end and lie within the caller's bounds,
 * otherwise the thrown message quotes it.
 */
#include "sweep/decimal.h"

#include <charconv>

namespace hybrid {

std::int64_t parseDecimal(std::string_view text, std::int64_t smallest, std::int64_t largest,
                          std::string_view what) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const bool digitsOnly = !text.empty() && text.front() != '-';
  // from_chars itself refuses a plus sign but takes a minus, so "-0" needs the separate test;
  // "5e5" stops at the e, before end.
  if (!digitsOnly || error != std::errc() || stop != end || value < smallest || value > largest) {
    throw BadArgument{std::string(what) + " must be a whole number from " +
                      std::to_string(smallest) + " to " + std::to_string(largest) + ", got '" +
                      std::string(text) + "'"};
  }
  return value;
}

}  // namespace hybrid
