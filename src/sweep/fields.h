#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One record of named values, written as a CSV row or a JSON object, so that both formats
// share their column names and their order by construction.
namespace hybrid {

using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;  // empty first

struct Field {
  std::string_view name;
  FieldValue value;
};

using Record = std::vector<Field>;

// %.17g: enough digits to read back the very double.
std::string formatExactDouble(double value);

void writeCsvHeader(std::ostream& csv, const Record& record);

// An empty value is an empty cell.
void writeCsvRow(std::ostream& csv, const Record& record);

}  // namespace hybrid
