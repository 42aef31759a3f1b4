/*
 * Formats and redraws the one-line progress display. The bar measures the time since its own
 * construction and hands it to progressLine, which builds the text from the counts and that time
 * alone, so the text does not depend on a clock or a terminal.
 */
#include "sweep/progress.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace hybrid {
namespace {

constexpr std::size_t barWidth = 20;

// m:ss, or h:mm:ss from an hour on.
std::string clockText(std::chrono::seconds duration) {
  const auto seconds = duration.count();
  std::array<char, 32> text{};
  const int length = seconds >= 3600 ? std::snprintf(text.data(), text.size(), "%lld:%02lld:%02lld",
                                                     static_cast<long long>(seconds / 3600),
                                                     static_cast<long long>(seconds / 60 % 60),
                                                     static_cast<long long>(seconds % 60))
                                     : std::snprintf(text.data(), text.size(), "%lld:%02lld",
                                                     static_cast<long long>(seconds / 60),
                                                     static_cast<long long>(seconds % 60));
  return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace

std::string progressLine(std::size_t done, std::size_t total, std::chrono::seconds elapsed) {
  // Rounds down, so the bar is full only when all runs are done: 599 of 600 fill 19 places. A
  // total of 0 shows a full bar and avoids the division. done must not exceed total, or the
  // unsigned count of dots below wraps around.
  const std::size_t filled = total == 0 ? barWidth : done * barWidth / total;
  std::ostringstream line;
  line << '[' << std::string(filled, '#') << std::string(barWidth - filled, '.') << "] " << done
       << '/' << total << " runs, " << clockText(elapsed) << " elapsed";
  if (done > 0 && done < total) {
    // Assumes the remaining runs take as long on average as those done: 5 seconds for 120 of 600
    // give 5 * 480 / 120 = 20 seconds. Multiplying first matters, as whole seconds divided by the
    // count would often be 0.
    const auto left = elapsed * static_cast<long long>(total - done) / static_cast<long long>(done);
    line << ", " << clockText(left) << " left";
  }
  return line.str();
}

ProgressBar::ProgressBar(std::ostream& terminal, std::size_t total, bool enabled)
    : terminal_(terminal), total_(total), enabled_(enabled) {}

void ProgressBar::show(std::size_t done) {
  if (!enabled_) return;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_);
  // Clears to the end of the line, since the estimate may have become shorter.
  terminal_ << '\r' << progressLine(done, total_, elapsed) << "\x1b[K";
  if (done == total_) terminal_ << '\n';
  terminal_.flush();
}

}  // namespace hybrid
