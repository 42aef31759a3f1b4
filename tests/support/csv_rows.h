#pragma once

// Reading the reference tables that the problem tests compare against.
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace hybrid::test_support {

inline std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  // getline drops a last empty field; a row ending in a separator still has it.
  if (!text.empty() && text.back() == separator) fields.emplace_back();
  return fields;
}

// The whole text must be one number; 17 significant digits read back as the same double.
inline double parseDouble(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    throw std::runtime_error("not a number: '" + text + "'");
  }
  return value;
}

// A ';'-separated list of numbers; the empty text is the empty list. The tables write a
// one-element list with a leading ';', so that it does not read as a scalar.
inline std::vector<double> parseDoubles(const std::string& text) {
  std::vector<double> values;
  const std::size_t start = text.starts_with(';') ? 1 : 0;
  if (text.size() == start) return values;
  for (const std::string& field : split(text.substr(start), ';')) {
    values.push_back(parseDouble(field));
  }
  return values;
}

enum class Header { first, none };

// The lines after the header, if the file has one, each split at commas.
inline std::vector<std::vector<std::string>> readRows(const std::string& path,
                                                      Header header = Header::first) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  if (header == Header::first) std::getline(in, line);
  while (std::getline(in, line)) rows.push_back(split(line, ','));
  return rows;
}

}  // namespace hybrid::test_support
