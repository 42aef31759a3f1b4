#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "driver/console_pause.h"
#include "driver/stdio_result_file.h"
#include "support/fake_io.h"

namespace g01 {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh empty directory per test, removed afterwards.
class TempDirTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "g01-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

using StdioResultFileTest = TempDirTest;

TEST_F(StdioResultFileTest, AppendsWithoutTruncating) {
  const fs::path path = dir / "answer.txt";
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
    SequenceClock clock(std::vector<std::time_t>(30, 1'700'000'000));
    std::ostringstream console;
    StdioResultFile file(path.string());
    runExperiment(clock, console, file);
    file.close();
  }
  const std::string text = readFile(path);
  const std::size_t second = text.find("The function g01:\n", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(text[second - 1], '\t');
  EXPECT_NE(text[second - 2], '\n');
  EXPECT_EQ(text.substr(0, second), text.substr(second));
}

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
  for (int tries = 0; tries < 200 && (localFlags() & ICANON) != 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(write(master, "\x03", 1), 1);
  if (paused.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    ASSERT_EQ(write(master, "x", 1), 1);  // end the wait, so the test fails instead of hanging
    ADD_FAILURE() << "Ctrl-C did not end the wait";
  }
  EXPECT_EQ(paused.get(), 0);
  EXPECT_EQ(localFlags(), before.c_lflag);
}

TEST_F(TerminalPauseTest, WaitsForOneKeyOnATerminalAndRestoresIt) {
  ASSERT_EQ(write(master, "xy", 2), 2);

  EXPECT_EQ(pauseIfInteractive(slave, console), 0);
  EXPECT_EQ(console.str(), "Press any key to continue . . . \n");
  EXPECT_EQ(localFlags(), before.c_lflag);

  ASSERT_EQ(write(master, "\n", 1), 1);
  pollfd ready{slave, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 2000), 1);
  char rest[8] = {};
  EXPECT_GE(read(slave, rest, sizeof rest), 1);
  EXPECT_EQ(rest[0], 'y') << "exactly one key is consumed";
}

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
    int consolePipe[2];
    if (pipe(consolePipe) != 0) return {-1, "pipe failed"};
    const fs::path errorsPath = dir / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      const int in = open("/dev/null", O_RDONLY);
      const int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int out = closeConsole ? consolePipe[1] : open("/dev/null", O_WRONLY);
      dup2(in, STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      close(consolePipe[0]);
      execl(G01_EXPERIMENT_PATH, "g01-experiment", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(consolePipe[0]);
    close(consolePipe[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(errorsPath)};
  }
};

TEST_F(ProgramTest, UnopenableResultFileStopsBeforeAnyRun) {
  fs::create_directory(dir / "answer.txt");
  const Outcome outcome = run(false);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors,
            "g01-experiment: cannot open answer.txt for appending: Is a directory\n");
}

TEST_F(ProgramTest, FullDeviceIsAFailure) {
  fs::create_symlink("/dev/full", dir / "answer.txt");
  const Outcome outcome = run(false);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors, "g01-experiment: cannot write answer.txt: No space left on device\n");
}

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
