#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hybrid {
namespace {

bool isClosed(int descriptor) {
  return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Called in the order 0, 1, 2, so the lowest free descriptor open() returns is this one.
bool reopenIfClosed(int descriptor) {
  if (!isClosed(descriptor)) return false;
  if (open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY) == -1) {
    throw std::system_error(errno, std::generic_category(), "cannot open /dev/null");
  }
  return true;
}

}  // namespace

StandardStreams reopenClosedStandardStreams() {
  // A braced list is evaluated from left to right, the order the reopening relies on.
  return {.inputClosed = reopenIfClosed(STDIN_FILENO),
          .outputClosed = reopenIfClosed(STDOUT_FILENO),
          .errorClosed = reopenIfClosed(STDERR_FILENO)};
}

}  // namespace hybrid
