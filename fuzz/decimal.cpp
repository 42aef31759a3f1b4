// parseDecimal on any text, against ranges that the programs use and the widest: it accepts
// exactly the texts of decimal digits whose value lies in the range, that value is strtoll's,
// and a refusal is the documented message.
#include "sweep/decimal.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "support.h"

namespace {

using hybrid::fuzz::require;

struct Range {
  std::int64_t smallest;
  std::int64_t largest;
};

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr Range ranges[] = {{0, 99},
                            {1, 100},
                            {100, 100'000'000},
                            {1, 1024},
                            {0, 1'000'000},
                            {0, std::numeric_limits<int>::max()},
                            {1, int64Max},
                            {int64Min, int64Max},
                            {7, 7},
                            {5, 4}};

// The value by a different reader: digits only, then strtoll, which says when it overflows.
std::optional<std::int64_t> referenceValue(const std::string& text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

std::string refusal(const std::string& text, const Range& range) {
  return "N must be a whole number from " + std::to_string(range.smallest) + " to " +
         std::to_string(range.largest) + ", got '" + text + "'";
}

void checkIn(const std::string& text, const Range& range) {
  const std::optional<std::int64_t> expected = referenceValue(text);
  const bool accepts = expected && *expected >= range.smallest && *expected <= range.largest;
  try {
    const std::int64_t value = hybrid::parseDecimal(text, range.smallest, range.largest, "N");
    require(accepts, "accepts only digits whose value is in the range");
    require(value == *expected, "reads the value that strtoll reads");
  } catch (const hybrid::BadArgument& error) {
    require(!accepts, "refuses only what is no decimal in the range");
    require(error.message == refusal(text, range), "refuses with the documented message");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(hybrid::fuzz::textOf(data, size));
  for (const Range& range : ranges) checkIn(text, range);
  return 0;
}
