#include "sweep/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace hybrid {

void runInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& task,
                   const std::function<void(std::size_t done)>& progress,
                   std::chrono::milliseconds interval) {
  std::atomic<std::size_t> next = 0;
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t done = 0;
  const auto work = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      task(index);
      const std::lock_guard lock(mutex);
      if (++done == count) finished.notify_one();
    }
  };
  std::vector<std::jthread> workers(std::min(count, static_cast<std::size_t>(threads)));
  for (std::jthread& worker : workers) worker = std::jthread(work);
  for (std::size_t seen = 0; seen < count;) {
    {
      std::unique_lock lock(mutex);
      finished.wait_for(lock, interval, [&] { return done == count; });
      seen = done;
    }
    progress(seen);
  }
}

}  // namespace hybrid
