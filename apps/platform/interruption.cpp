#include "platform/interruption.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace hybrid {
namespace {

bool ignored(int number) {
  struct sigaction action {};
  return sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

InterruptionGuard::InterruptionGuard(std::timed_mutex& output, std::function<void()> last)
    : output_(output), last_(std::move(last)) {
  sigemptyset(&watched_);
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    if (ignored(number)) continue;
    sigaddset(&watched_, number);
    wakeSignal_ = number;
  }
  pthread_sigmask(SIG_BLOCK, &watched_, &previousMask_);
  if (wakeSignal_ != 0) watcher_ = std::thread([this] { watch(); });
}

// A signal that arrives once the watcher has stopped stays pending until the mask is restored,
// and then ends the process as it would have without the guard.
InterruptionGuard::~InterruptionGuard() {
  if (watcher_.joinable()) {
    stopping_ = true;
    pthread_kill(watcher_.native_handle(), wakeSignal_);
    watcher_.join();
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void InterruptionGuard::watch() {
  for (;;) {
    int number = 0;
    if (sigwait(&watched_, &number) != 0) continue;
    if (stopping_) return;
    // Held until the end, so that nothing more is written.
    if (output_.try_lock_for(lockWait)) last_();
    signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    std::_Exit(128 + number);  // not reached: the signal's default action ends the process
  }
}

}  // namespace hybrid
