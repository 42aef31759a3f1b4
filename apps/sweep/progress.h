#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace hybrid {

// "[#######.............] 120/600 runs, 0:05 elapsed, 0:20 left": the bar 20 wide; no estimate
// before the first run is done.
std::string progressLine(std::size_t done, std::size_t total, std::chrono::seconds elapsed);

// A progress line redrawn in place on a terminal. Disabled, it writes nothing at all.
class ProgressBar {
 public:
  ProgressBar(std::ostream& terminal, std::size_t total, bool enabled);

  // Redraws the line; with all runs done it ends the line, so later output starts below it.
  void show(std::size_t done);

 private:
  std::ostream& terminal_;
  std::size_t total_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace hybrid
