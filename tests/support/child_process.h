#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hybrid::test_support {

// Stands for a standard descriptor the child starts without.
constexpr int kClosed = -1;

// A descriptor of the test's, opened close-on-exec and closed with its owner.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  OwnedDescriptor(const std::filesystem::path& path, int flags)
      : fd_(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
  ~OwnedDescriptor() {
    if (fd_ != kClosed) close(fd_);
  }
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

  int get() const { return fd_; }

 private:
  int fd_;
};

// A real executable to start from a test. The descriptors become the child's
// standard input, output and error; pass them with close-on-exec set, so the
// child holds nothing else of the test's.
struct ChildProgram {
  std::string path;
  std::vector<std::string> arguments;
  std::filesystem::path directory;
  std::array<int, 3> descriptors{kClosed, kClosed, kClosed};
  int ignoredSignal = 0;  // started ignored, as nohup or a background job would
};

// In the child, before exec: only async-signal-safe calls, and the signal
// dispositions and mask independent of how the test itself was started.
[[noreturn]] inline void becomeChild(const ChildProgram& program, char* const* argv) {
  if (chdir(program.directory.c_str()) != 0) _exit(126);
  for (int fd = 0; fd < 3; ++fd) {
    const int source = program.descriptors[static_cast<std::size_t>(fd)];
    if (source == kClosed) {
      close(fd);
    } else if (dup2(source, fd) != fd) {
      _exit(126);
    }
  }
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(number, SIG_DFL);
  if (program.ignoredSignal != 0) signal(program.ignoredSignal, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // a test that kills it with SIGQUIT leaves no core file
  execv(program.path.c_str(), argv);
  _exit(127);
}

// Starts the program; returns its process id, or -1 when fork fails.
inline pid_t spawn(const ChildProgram& program) {
  std::vector<std::string> words{program.path};
  words.insert(words.end(), program.arguments.begin(), program.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) becomeChild(program, argv.data());
  return child;
}

// The child's wait status once it has ended, or nothing if it is still running
// after the timeout; then it is killed and reaped, so no test leaves it behind.
inline std::optional<int> waitFor(pid_t child, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (ended != child) return std::nullopt;
  return status;
}

}  // namespace hybrid::test_support
