#pragma once

#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "experiment/experiment.h"

namespace g01 {

// A clock that returns a fixed sequence of readings, one per call.
class SequenceClock final : public Clock {
 public:
  explicit SequenceClock(std::vector<std::time_t> readings) : readings_(std::move(readings)) {}

  std::time_t now() override {
    if (next_ >= readings_.size()) throw std::logic_error("clock read more often than expected");
    return readings_[next_++];
  }

  int reads() const { return static_cast<int>(next_); }
  SequenceClock rewound() const { return SequenceClock(readings_); }

 private:
  std::vector<std::time_t> readings_;
  std::size_t next_ = 0;
};

// An in-memory result file; it can be told to fail at a given flush.
class StringResultFile final : public ResultFile {
 public:
  void write(std::string_view text) override { this->text += text; }

  void flush() override {
    ++flushes;
    if (flushes == failAfterFlushes) throw ResultFileError("cannot write answer.txt: test failure");
  }

  std::string text;
  int flushes = 0;
  int failAfterFlushes = -1;
};

}  // namespace g01
