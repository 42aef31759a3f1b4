/*
 * Turns records into CSV lines, with one conversion per kind of value; header and rows walk a
 * record in the same order.
 */
#include "sweep/fields.h"

#include <array>
#include <cstdio>

namespace hybrid {
namespace {

struct CellText {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(std::int64_t value) const { return std::to_string(value); }
  std::string operator()(double value) const { return formatExactDouble(value); }
  // Text goes out without quoting, so it must hold no comma or line break.
  std::string operator()(const std::string& value) const { return value; }
};

}  // namespace

std::string formatExactDouble(double value) {
  std::array<char, 32> text{};
  // The longest result, such as -1.7976931348623157e+308, has 24 characters and fits the buffer.
  const int length = std::snprintf(text.data(), text.size(), "%.17g", value);
  return {text.data(), static_cast<std::size_t>(length)};
}

void writeCsvHeader(std::ostream& csv, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) csv << (i ? "," : "") << record[i].name;
  csv << '\n';
}

void writeCsvRow(std::ostream& csv, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    csv << (i ? "," : "") << std::visit(CellText{}, record[i].value);
  }
  csv << '\n';
}

}  // namespace hybrid
