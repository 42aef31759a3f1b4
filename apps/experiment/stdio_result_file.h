#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "experiment/experiment.h"

namespace g01 {

// A text file opened for appending, never truncated. Every write, flush and
// the close are checked; a failure throws ResultFileError naming the file and
// the system's reason.
class StdioResultFile final : public ResultFile {
 public:
  explicit StdioResultFile(std::string path);
  ~StdioResultFile() override;
  StdioResultFile(const StdioResultFile&) = delete;
  StdioResultFile& operator=(const StdioResultFile&) = delete;

  void write(std::string_view text) override;
  void flush() override;
  void close();

 private:
  [[noreturn]] void fail(std::string_view action, int error) const;

  std::string path_;
  std::FILE* file_ = nullptr;
};

// The C library's wall clock.
class SystemClock final : public Clock {
 public:
  std::time_t now() override { return std::time(nullptr); }
};

}  // namespace g01
