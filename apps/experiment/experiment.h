#pragma once

#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace g01 {

// Wall clock in whole seconds; the program reads the C library's time().
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::time_t now() = 0;
};

// Where each run's best value is appended. Implementations throw
// ResultFileError when a write or flush fails.
class ResultFile {
 public:
  virtual ~ResultFile() = default;
  virtual void write(std::string_view text) = 0;
  virtual void flush() = 0;
};

class ResultFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The run's seed, k / 100.0 with k the first rand() value after srand(reading), modulo 100.
double seedFromClock(std::time_t reading);

// One whole execution from the program-start state: the header, then 10 runs,
// each reseeding one shared generator from the clock, with its console report
// and its best fitness appended to the result file (flushed after every run).
void runExperiment(Clock& clock, std::ostream& console, ResultFile& results);

}  // namespace g01
