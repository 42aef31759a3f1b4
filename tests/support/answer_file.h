#pragma once

#include <array>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace hybrid::test_support {

// The values that one execution appended, read back from answer.txt's text.
inline std::vector<double> valuesIn(const std::string& resultFile) {
  std::istringstream numbers(resultFile.substr(resultFile.find('\n') + 1));
  return {std::istream_iterator<double>(numbers), std::istream_iterator<double>()};
}

// What answer.txt holds after one execution with these values: the header,
// then each value as %.12f and a tab, four to a line.
inline std::string resultFileWith(const std::vector<double>& values) {
  std::string text = "The function g01:\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::array<char, 32> value{};
    std::snprintf(value.data(), value.size(), "%.12f\t", values[i]);
    text += value.data();
    if (i % 4 == 3) text += '\n';
  }
  return text;
}

}  // namespace hybrid::test_support
