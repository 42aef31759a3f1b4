#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hybrid {

// An argument that the program refuses, with the line that says why.
struct BadArgument {
  std::string message;
};

// A whole number written in decimal digits only, from smallest to largest: "010" is ten;
// "-1", "+1", "1.5", "5e5" and "0x10" are refused. Throws BadArgument
// "<what> must be a whole number from <smallest> to <largest>, got '<text>'".
std::int64_t parseDecimal(std::string_view text, std::int64_t smallest, std::int64_t largest,
                          std::string_view what);

}  // namespace hybrid
