#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: the fuzzer's bytes as text or as the words of a command line, and
// the check that turns a broken promise into a finding.
namespace hybrid::fuzz {

// A finding: libFuzzer keeps the input that aborts.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts between NUL bytes, the one byte that no argument holds: "" is no part, "a" one,
// "a\0" two ("a" and "").
inline std::vector<std::string> partsOf(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Whether err is "<program>: <one line>\n<usage>\n"; the line may break only where a word holds
// a line break, which the message may quote.
inline bool isOneLineThen(std::string_view err, std::string_view program, std::string_view usage,
                          const std::vector<std::string>& words) {
  if (!err.starts_with(program) || !err.ends_with(usage)) return false;
  if (err.size() < program.size() + usage.size() + 1) return false;
  const std::string_view line =
      err.substr(program.size(), err.size() - program.size() - usage.size());
  if (!line.ends_with('\n')) return false;
  const bool quotesABreak = std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word.find('\n') != std::string::npos;
  });
  return quotesABreak || line.find('\n') == line.size() - 1;
}

// What a program's parse of a command line promises: accepted, it writes nothing and the options
// pass `checkAccepted`; asked for help, it writes the help on `out` alone; refused, status 2 and
// "<program>: <one line>\n<usage>\n" on `err` alone.
template <typename Arguments, typename Check>
void checkParse(const Arguments& parsed, const std::string& out, const std::string& err,
                std::string_view program, std::string_view usage,
                const std::vector<std::string>& words, Check&& checkAccepted) {
  if (parsed.options) {
    require(parsed.exitStatus == 0 && out.empty() && err.empty(),
            "an accepted command line writes nothing");
    checkAccepted(*parsed.options);
  } else if (parsed.exitStatus == 0) {
    require(!out.empty() && err.empty(), "help goes to the output alone");
  } else {
    require(parsed.exitStatus == 2 && out.empty(), "a refusal has status 2, no output");
    require(isOneLineThen(err, std::string(program) + ": ", usage, words),
            "a refusal is one line of error, then the usage");
  }
}

// A command line: the program's name, then the words, as main receives them.
class CommandLine {
 public:
  CommandLine(std::string_view program, std::string_view words) : words_(partsOf(words)) {
    words_.insert(words_.begin(), std::string(program));
    for (const std::string& word : words_) argv_.push_back(word.c_str());
    argv_.push_back(nullptr);
  }

  int argc() const { return static_cast<int>(words_.size()); }
  const char* const* argv() const { return argv_.data(); }
  const std::vector<std::string>& words() const { return words_; }

 private:
  std::vector<std::string> words_;
  std::vector<const char*> argv_;
};

}  // namespace hybrid::fuzz
