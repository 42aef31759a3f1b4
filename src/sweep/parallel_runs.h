#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace hybrid {

// Calls task(0) .. task(count - 1), each once, on `threads` threads (at least one) that take the
// next index from one shared counter; a task stores its result by its index, so that nothing
// depends on which thread ran it or when it finished. While waiting, the calling thread calls
// progress(done) about every `interval`, and once when all are done. A task (or progress) that
// throws stops the handing out of indices; the tasks already started finish, and once every
// thread has joined the first exception is rethrown to the caller.
void runInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& task,
                   const std::function<void(std::size_t done)>& progress,
                   std::chrono::milliseconds interval);

}  // namespace hybrid
