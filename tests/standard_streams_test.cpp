/*
 * Checks how programs behave when some of descriptors 0, 1 and 2 are closed at their start. The
 * first group forks a child that closes descriptors, has them reopened and answers through its
 * exit status, so the test process keeps its own streams. The other groups spawn the experiment
 * and the trace program in a temporary directory with one descriptor withheld, and compare exit
 * status, captured streams and answer.txt with those of a usual run.
 */
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/answer_file.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "trace/trace.h"
#include "trace/write_trace.h"

namespace hybrid {
namespace {

using test_support::kClosed;
using test_support::OwnedDescriptor;
using test_support::readFile;
using test_support::resultFileWith;
using test_support::spawn;
using test_support::TempDirTest;
using test_support::valuesIn;
using test_support::waitFor;

namespace fs = std::filesystem;

// Whether the descriptor is open on /dev/null with the access its stream needs.
bool onDevNull(int descriptor) {
  struct stat devNull {};
  struct stat opened {};
  if (stat("/dev/null", &devNull) != 0 || fstat(descriptor, &opened) != 0) return false;
  // The access mode is a field of the flags and not a set of bits: O_RDONLY is 0 on Linux, so it
  // has to be masked out and compared whole.
  const int access = fcntl(descriptor, F_GETFL) & O_ACCMODE;
  // Device and inode together identify a file, whatever path it was opened by.
  return opened.st_dev == devNull.st_dev && opened.st_ino == devNull.st_ino &&
         access == (descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

// Runs in a child: closes the chosen descriptors, reopens them and tells by
// its exit status what is wrong: 0 nothing, 1 the result, 2 + d descriptor d.
[[noreturn]] void closeAndReopen(const StandardStreams& closing) {
  const std::array<bool, 3> closes{closing.inputClosed, closing.outputClosed, closing.errorClosed};
  for (int fd = 0; fd < 3; ++fd) {
    // Everything is closed before the one call below, so that call meets the full combination and
    // not one gap at a time.
    if (closes[static_cast<std::size_t>(fd)]) close(fd);
  }
  if (reopenClosedStandardStreams() != closing) _exit(1);
  for (int fd = 0; fd < 3; ++fd) {
    // The first wrong descriptor ends the child: standard error on a wrong file gives 4.
    // Descriptors that were not closed are not checked, as they may be open on anything.
    if (closes[static_cast<std::size_t>(fd)] && !onDevNull(fd)) _exit(2 + fd);
  }
  // _exit and not exit: the child holds a copy of the test process's stdio buffers and exit
  // handlers, and must neither flush nor run them.
  _exit(0);
}

struct ReopenCase {
  std::string name;
  StandardStreams closed;
};

class ReopenTest : public testing::TestWithParam<ReopenCase> {};

TEST_P(ReopenTest, ClosedDescriptorsAreReopenedOnDevNullAndReported) {
  const pid_t child = fork();
  // Does not return in the child, so only the parent reaches the lines below.
  if (child == 0) closeAndReopen(GetParam().closed);
  ASSERT_GT(child, 0);
  const std::optional<int> status = waitFor(child, std::chrono::seconds(10));
  // An empty status means that the child did not end in time; WEXITSTATUS has a meaning only after
  // WIFEXITED.
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0)
      << "0 fine, 1 wrong result, 2 + d descriptor d not open on /dev/null for its stream";
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ReopenTest,
    testing::Values(ReopenCase{"None", {}}, ReopenCase{"Input", {.inputClosed = true}},
                    ReopenCase{"Output", {.outputClosed = true}},
                    ReopenCase{"Error", {.errorClosed = true}},
                    ReopenCase{"OutputAndError", {.outputClosed = true, .errorClosed = true}},
                    ReopenCase{"All", {true, true, true}}),
    [](const testing::TestParamInfo<ReopenCase>& info) { return info.param.name; });

// A program started without one of its standard streams; the other two go to files.
class ClosedStreamTest : public TempDirTest {
 protected:
  // status is the exit status, 128 plus the signal number for a program that was killed, or -1
  // when it could not be started or did not end; errors then says which.
  struct Outcome {
    int status;
    std::string output;
    std::string errors;
  };

  Outcome run(const std::string& path, std::vector<std::string> arguments, int closed) {
    const OwnedDescriptor input("/dev/null", O_RDONLY);
    const OwnedDescriptor output(dir / "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC);
    const OwnedDescriptor errors(dir / "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC);
    std::array<int, 3> descriptors{input.get(), output.get(), errors.get()};
    // closed is 0, 1 or 2 and also the index here. The file of the withheld stream still exists
    // but stays empty, so reading it below gives an empty string.
    descriptors[static_cast<std::size_t>(closed)] = kClosed;
    const pid_t child = spawn({.path = path,
                               .arguments = std::move(arguments),
                               .directory = dir,
                               .descriptors = descriptors});
    if (child < 0) return {-1, "", "fork failed"};
    const std::optional<int> status = waitFor(child, std::chrono::minutes(2));
    if (!status) return {-1, "", "the program did not end"};
    // A program killed by signal 9 gives 137, so a crash cannot pass for exit status 0.
    return {WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status),
            readFile(dir / "stdout.txt"), readFile(dir / "stderr.txt")};
  }
};

std::string descriptorName(const testing::TestParamInfo<int>& info) {
  return std::array{"Input", "Output", "Error"}[static_cast<std::size_t>(info.param)];
}

// Takes WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the one from the fixture.
class ExperimentClosedStreamTest : public ClosedStreamTest,
                                   public testing::WithParamInterface<int> {};

// The console is not the experiment's product: answer.txt gets its header and
// ten values and nothing else, and the exit status is the usual one.
TEST_P(ExperimentClosedStreamTest, ResultFileHoldsOnlyTheHeaderAndTheValues) {
  const Outcome outcome = run(G01_EXPERIMENT_PATH, {}, GetParam());
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  const std::string text = readFile(dir / "answer.txt");
  const std::vector<double> values = valuesIn(text);
  EXPECT_EQ(values.size(), 10u) << text;
  // The file is built again from the values read out of it and compared whole, so stray console
  // text fails even where ten values can still be read.
  EXPECT_EQ(text, resultFileWith(values));
  if (GetParam() != STDOUT_FILENO) {
    std::istringstream console(outcome.output);
    // Counts whitespace-separated words that equal "pbest" exactly, one for each run's report.
    const auto reports = std::count(std::istream_iterator<std::string>(console),
                                    std::istream_iterator<std::string>(), "pbest");
    EXPECT_EQ(reports, 10) << "the console still gets every run's report";
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, ExperimentClosedStreamTest,
                         testing::Values(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO),
                         descriptorName);

struct TraceCase {
  int closed;
  int status;
  std::string errors;
};

class TraceClosedStreamTest : public ClosedStreamTest,
                              public testing::WithParamInterface<TraceCase> {};

// The trace is the program's product: without standard output it fails at once.
TEST_P(TraceClosedStreamTest, TraceNeedsOnlyItsStandardOutput) {
  const Outcome outcome = run(G01_TRACE_PATH, {"--generations", "1", "22"}, GetParam().closed);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.errors, GetParam().errors);
  if (GetParam().closed != STDOUT_FILENO) {
    std::ostringstream expected;
    // The expected text is made in this process from the same settings as the arguments above: one
    // generation and the seed 22 hundredths.
    writeTrace({.generations = 1, .seedHundredths = {22}}, expected);
    EXPECT_EQ(outcome.output, expected.str());
  }
  EXPECT_FALSE(fs::exists(dir / "answer.txt"));
}

INSTANTIATE_TEST_SUITE_P(Streams, TraceClosedStreamTest,
                         testing::Values(TraceCase{STDIN_FILENO, 0, ""},
                                         TraceCase{STDOUT_FILENO, 1,
                                                   "g01-trace: cannot write standard output\n"},
                                         TraceCase{STDERR_FILENO, 0, ""}),
                         [](const testing::TestParamInfo<TraceCase>& info) {
                           // descriptorName reads an int parameter, so the case's descriptor is
                           // wrapped in a parameter info of that type.
                           return descriptorName({info.param.closed, info.index});
                         });

}  // namespace
}  // namespace hybrid
