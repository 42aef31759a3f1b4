#include "sweep/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace hybrid {
namespace {

// What the threads share: the next index, the tasks done, and the first failure, after which
// no further task starts.
class SharedWork {
 public:
  explicit SharedWork(std::size_t count) : count_(count) {}

  // Takes indices until none is left or a task has failed; a task's exception ends the thread.
  void work(const std::function<void(std::size_t)>& task) {
    for (std::size_t index = next_++; index < count_ && !stopped_; index = next_++) {
      try {
        task(index);
      } catch (...) {
        fail(std::current_exception());
        return;
      }
      const std::lock_guard lock(mutex_);
      if (++done_ == count_) changed_.notify_one();
    }
  }

  // The first failure wins; any later one is dropped with it.
  void fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(failure);
    stopped_ = true;
    changed_.notify_one();
  }

  // The tasks done, waiting up to `interval` for them all; none if a task has failed.
  std::optional<std::size_t> doneAfter(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, interval, [&] { return done_ == count_ || failure_; });
    if (failure_) return std::nullopt;
    return done_;
  }

  // Once every thread has joined: the first failure, rethrown.
  void rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const std::size_t count_;
  std::atomic<std::size_t> next_ = 0;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t done_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

void runInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& task,
                   const std::function<void(std::size_t done)>& progress,
                   std::chrono::milliseconds interval) {
  SharedWork shared(count);
  {
    std::vector<std::jthread> workers(std::min(count, static_cast<std::size_t>(threads)));
    for (std::jthread& worker : workers) worker = std::jthread([&] { shared.work(task); });
    try {
      for (std::optional<std::size_t> seen = 0; seen && *seen < count;) {
        seen = shared.doneAfter(interval);
        if (seen) progress(*seen);
      }
    } catch (...) {
      shared.fail(std::current_exception());
    }
  }  // the workers join here: the tasks started finish, no other starts
  shared.rethrowFailure();
}

}  // namespace hybrid
