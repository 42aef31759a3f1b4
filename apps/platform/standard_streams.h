#pragma once

namespace hybrid {

// Which of the standard descriptors 0, 1 and 2 were closed when the program started.
struct StandardStreams {
  bool inputClosed = false;
  bool outputClosed = false;
  bool errorClosed = false;

  bool operator==(const StandardStreams&) const = default;
};

// Opens each closed standard descriptor on /dev/null (input for reading, the
// others for writing), so that no file the program opens later lands on one
// of them and receives its console output. Call it first in main. Throws
// std::system_error when /dev/null cannot be opened.
StandardStreams reopenClosedStandardStreams();

}  // namespace hybrid
