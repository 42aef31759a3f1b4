#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace hybrid {

// While it lives, SIGINT, SIGTERM and SIGHUP (those not ignored when it starts, as nohup
// leaves SIGHUP) no longer end the process wherever it stands. A thread of its own takes them:
// it locks `output`, so that whoever writes under that lock finishes first, calls `last` and
// ends the process by that signal, as the signal itself would have. A write that blocks (a
// pipe nobody reads) holds the end back for at most lockWait; then the process ends without
// `last`. Make it before any other thread, since a thread inherits the blocked signals from the
// one that starts it.
class InterruptionGuard {
 public:
  static constexpr std::chrono::seconds lockWait{2};

  InterruptionGuard(std::timed_mutex& output, std::function<void()> last);
  ~InterruptionGuard();
  InterruptionGuard(const InterruptionGuard&) = delete;
  InterruptionGuard& operator=(const InterruptionGuard&) = delete;

 private:
  void watch();

  std::timed_mutex& output_;
  std::function<void()> last_;
  sigset_t watched_{};
  sigset_t previousMask_{};
  int wakeSignal_ = 0;  // a watched signal, sent to the watcher to end it; 0 when none is watched
  std::atomic<bool> stopping_ = false;
  std::thread watcher_;
};

}  // namespace hybrid
