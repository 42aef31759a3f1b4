/*
 * Tests the appending result file, the pause for a key at the end of a run, and the finished
 * program as a child process. The pause is driven through a pseudo-terminal: tests type on the
 * master side and read the settings on the slave side. Those settings belong to the terminal and
 * not to a process, so a test can see when a pause in another thread or process has begun and
 * whether it has cleaned up. The program tests run in a scratch directory and judge exit status,
 * error text and `answer.txt`.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "experiment/console_pause.h"
#include "experiment/stdio_result_file.h"
#include "support/child_process.h"
#include "support/fake_io.h"
#include "support/temp_dir.h"

namespace g01 {
namespace {

using hybrid::test_support::makeTempDir;
using hybrid::test_support::OwnedDescriptor;
using hybrid::test_support::readFile;
using hybrid::test_support::spawn;
using hybrid::test_support::TempDirTest;
using hybrid::test_support::waitFor;

namespace fs = std::filesystem;

// Whether the condition holds within the timeout, checked every 10 ms.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

using StdioResultFileTest = TempDirTest;

TEST_F(StdioResultFileTest, AppendsWithoutTruncating) {
  const fs::path path = dir / "answer.txt";
  // The temporary stream is destroyed at the end of this statement, so its text is in the file
  // before the result file is opened.
  std::ofstream(path) << "earlier\t";
  StdioResultFile file(path.string());
  file.write("The function g01:\n");
  file.flush();
  file.close();
  EXPECT_EQ(readFile(path), "earlier\tThe function g01:\n");
}

TEST_F(StdioResultFileTest, UnopenableFileNamesFileAndReason) {
  const fs::path path = dir / "missing" / "answer.txt";
  try {
    StdioResultFile file(path.string());
    FAIL() << "opened " << path;
  } catch (const ResultFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open " + path.string() + " for appending: No such file or directory");
  }
}

TEST(StdioResultFileFullDeviceTest, FailedFlushIsReported) {
  StdioResultFile file("/dev/full");
  // The write stands outside the try block, so an error thrown here fails the test: a full device
  // is to be reported by the flush.
  file.write("The function g01:\n");
  try {
    file.flush();
    FAIL() << "flush to /dev/full succeeded";
  } catch (const ResultFileError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
  }
}

TEST_F(StdioResultFileTest, SecondExecutionHeaderFollowsTheLastTab) {
  const fs::path path = dir / "answer.txt";
  for (int execution = 0; execution < 2; ++execution) {
    // Both executions see the same constant times, so their texts can be compared character for
    // character below.
    SequenceClock clock(std::vector<std::time_t>(30, 1'700'000'000));
    std::ostringstream console;
    StdioResultFile file(path.string());
    runExperiment(clock, console, file);
    file.close();
  }
  const std::string text = readFile(path);
  // The search starts at 1 to skip the first header, which stands at position 0.
  const std::size_t second = text.find("The function g01:\n", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(text[second - 1], '\t');
  EXPECT_NE(text[second - 2], '\n');
  EXPECT_EQ(text.substr(0, second), text.substr(second));
}

// Nothing is written to the pipe and its write end stays open, so a read would block for good
// instead of seeing the end of input. Returning at all shows that no key was waited for.
TEST(ConsolePauseTest, DoesNotWaitWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::ostringstream console;
  EXPECT_EQ(pauseIfInteractive(fds[0], console), 0);
  EXPECT_EQ(console.str(), "");
  close(fds[0]);
  close(fds[1]);
}

// A pseudo-terminal standing in for the console's input, and its settings
// before the test, which the pause must leave as they were.
class TerminalPauseTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    close(master);
    close(slave);
  }

  tcflag_t localFlags() const {
    termios now{};
    tcgetattr(slave, &now);
    return now.c_lflag;
  }

  int master = -1;
  int slave = -1;
  termios before{};
  std::ostringstream console;
};

// Ctrl-C ends the wait like any key, so the terminal is never left without echo.
TEST_F(TerminalPauseTest, InterruptKeyEndsTheWaitAndRestoresTheTerminal) {
  ASSERT_TRUE(before.c_lflag & ISIG);
  auto paused = std::async(std::launch::async, [&] { return pauseIfInteractive(slave, console); });

  // Type Ctrl-C once the wait has switched the terminal to single keys.
  eventually([&] { return (localFlags() & ICANON) == 0; }, std::chrono::seconds(2));
  ASSERT_EQ(write(master, "\x03", 1), 1);
  if (paused.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    ASSERT_EQ(write(master, "x", 1), 1);  // end the wait, so the test fails instead of hanging
    ADD_FAILURE() << "Ctrl-C did not end the wait";
  }
  EXPECT_EQ(paused.get(), 0);
  EXPECT_EQ(localFlags(), before.c_lflag);
}

// The handlers of the termination signals, which the pause must leave as it found them.
std::vector<void (*)(int)> terminationHandlers() {
  std::vector<void (*)(int)> handlers;
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction action {};
    sigaction(number, nullptr, &action);
    handlers.push_back(action.sa_handler);
  }
  return handlers;
}

TEST_F(TerminalPauseTest, WaitsForOneKeyOnATerminalAndRestoresIt) {
  // Both keys are typed before the pause begins, so it finds them waiting and must take only the
  // first.
  ASSERT_EQ(write(master, "xy", 2), 2);
  const std::vector<void (*)(int)> handlers = terminationHandlers();

  EXPECT_EQ(pauseIfInteractive(slave, console), 0);
  EXPECT_EQ(console.str(), "Press any key to continue . . . \n");
  EXPECT_EQ(localFlags(), before.c_lflag);
  EXPECT_EQ(terminationHandlers(), handlers);

  // With the terminal back in line mode, the leftover key can be read only once a newline
  // completes the line. The poll with its limit of two seconds keeps the read from hanging if
  // nothing arrives.
  ASSERT_EQ(write(master, "\n", 1), 1);
  pollfd ready{slave, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 2000), 1);
  char rest[8] = {};
  EXPECT_GE(read(slave, rest, sizeof rest), 1);
  EXPECT_EQ(rest[0], 'y') << "exactly one key is consumed";
}

// The experiment started on the terminal, in a scratch directory of its own.
struct SignalCase {
  std::string name;
  int signal;
  bool ignoredAtStart;
};

class PausedProgramTest : public TerminalPauseTest, public testing::WithParamInterface<SignalCase> {
 protected:
  void SetUp() override {
    TerminalPauseTest::SetUp();
    // The child gets the terminal only as its standard input.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    fs::remove_all(dir);
    TerminalPauseTest::TearDown();
  }

  fs::path dir;
};

// A signal from outside (kill, timeout, a closing session) during the wait
// restores the terminal and still ends the process by that signal.
TEST_P(PausedProgramTest, SignalFromOutsideRestoresTheTerminal) {
  const OwnedDescriptor console("/dev/null", O_WRONLY);
  const OwnedDescriptor errors(dir / "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC);
  // Zero is no signal number and stands for ignoring nothing. An ignored signal stays ignored
  // across exec, as under nohup, which is how the child can start in that state.
  const int ignored = GetParam().ignoredAtStart ? GetParam().signal : 0;
  const pid_t child = spawn({.path = G01_EXPERIMENT_PATH,
                             .arguments = {},
                             .directory = dir,
                             .descriptors = {slave, console.get(), errors.get()},
                             .ignoredSignal = ignored});
  ASSERT_GT(child, 0);

  // The ten runs take a while in unoptimised and sanitised builds.
  if (!eventually([&] { return (localFlags() & ICANON) == 0; }, std::chrono::minutes(2))) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the program never waited for a key";
  }
  // A signal ignored from the start must not end the wait, so that case needs a key and then a
  // normal exit with status 0. In the other cases the status must show death by the signal itself,
  // not an exit code chosen by a handler.
  ASSERT_EQ(kill(child, GetParam().signal), 0);
  if (GetParam().ignoredAtStart) {
    ASSERT_EQ(write(master, "x", 1), 1);
  }

  const std::optional<int> status = waitFor(child, std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "the program outlived the signal";
  if (GetParam().ignoredAtStart) {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
  } else {
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
  }
  EXPECT_EQ(localFlags(), before.c_lflag);
  EXPECT_EQ(readFile(dir / "stderr.txt"), "");
  const std::string text = readFile(dir / "answer.txt");
  // Each finished run leaves one tab, and all ten are over before the program pauses.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 10) << "the finished runs are kept";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PausedProgramTest,
    testing::Values(SignalCase{"Terminate", SIGTERM, false}, SignalCase{"Interrupt", SIGINT, false},
                    SignalCase{"HangUp", SIGHUP, false}, SignalCase{"Quit", SIGQUIT, false},
                    SignalCase{"HangUpIgnoredAtStartIsIgnored", SIGHUP, true}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// The program itself, run in a scratch directory with no terminal.
class ProgramTest : public TempDirTest {
 protected:
  struct Outcome {
    int status;
    std::string errors;
  };

  // Runs g01-experiment with standard input from /dev/null; when closeConsole
  // is set, standard output is a pipe whose reader has already gone.
  Outcome run(bool closeConsole) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {-1, "pipe failed"};
    close(ends[0]);
    const OwnedDescriptor brokenPipe(ends[1]);
    const OwnedDescriptor input("/dev/null", O_RDONLY);
    const OwnedDescriptor console("/dev/null", O_WRONLY);
    const OwnedDescriptor errors(dir / "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC);
    const int output = closeConsole ? brokenPipe.get() : console.get();
    const pid_t child = spawn({.path = G01_EXPERIMENT_PATH,
                               .arguments = {},
                               .directory = dir,
                               .descriptors = {input.get(), output, errors.get()}});
    if (child < 0) return {-1, "fork failed"};
    const std::optional<int> status = waitFor(child, std::chrono::minutes(2));
    if (!status) return {-1, "the program did not end"};
    return {WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status),
            readFile(dir / "stderr.txt")};
  }
};

TEST_F(ProgramTest, UnopenableResultFileStopsBeforeAnyRun) {
  // A directory under the file's name makes opening fail even for a user whom file permissions
  // would not stop.
  fs::create_directory(dir / "answer.txt");
  const Outcome outcome = run(false);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors,
            "g01-experiment: cannot open answer.txt for appending: Is a directory\n");
}

TEST_F(ProgramTest, FullDeviceIsAFailure) {
  // Through the link the file opens normally and only writing fails. The message must give the
  // name the program used, not the target of the link.
  fs::create_symlink("/dev/full", dir / "answer.txt");
  const Outcome outcome = run(false);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors, "g01-experiment: cannot write answer.txt: No space left on device\n");
}

// Writing to a pipe without a reader raises SIGPIPE or fails with EPIPE. Neither may stop the
// runs, change the status or leave an error text, and all ten tabs must reach the file.
TEST_F(ProgramTest, ClosedConsoleStillCompletesTheResultFile) {
  const Outcome outcome = run(true);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  const std::string text = readFile(dir / "answer.txt");
  EXPECT_EQ(text.rfind("The function g01:\n", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 10);
  EXPECT_EQ(text.back(), '\t');
}

}  // namespace
}  // namespace g01
