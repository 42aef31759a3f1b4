/*
 * Checks the trace command at three depths: argument parsing called in process, CSV text written
 * into a string stream, and the built programs run as separate processes. The in-process tests go
 * through two helpers, one that captures both message streams of a parse and one that splits a
 * trace into lines. The program tests compare exit statuses, captured files and the signal that
 * ended a child. The recorded comparisons open their files under the relative path data/, so they
 * need the directory that holds it as working directory. Counts and recorded rows are compared
 * exactly, so a change in the order of random draws or in number formatting shows up here.
 */
#include "trace/trace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/interruption.h"
#include "problems/suites.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "trace/write_trace.h"

namespace hybrid {
namespace {

using test_support::ChildProgram;
using test_support::OwnedDescriptor;
using test_support::readFile;
using test_support::spawn;
using test_support::TempDirTest;
using test_support::waitFor;

// One rejected command line. The name becomes the suffix of the test's name, so it must be unique
// and hold nothing but letters, digits or underscores.
struct ArgumentsCase {
  std::string name;
  std::vector<std::string> arguments;
  // Stored without the "g01-trace: " prefix, which the test puts in front.
  std::string error;  // the first line on standard error
};

struct Parsed {
  TraceArguments result;
  std::string out;
  std::string err;
};

// Calls the parser in process with string streams in place of the standard ones. The argv entries
// point into the caller's strings, and no null pointer follows the last one, so the count passed
// along is the sole bound.
Parsed parse(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"g01-trace"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  TraceArguments result = parseTraceArguments(static_cast<int>(argv.size()), argv.data(), out, err);
  return {result, out.str(), err.str()};
}

class TraceArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(TraceArgumentsTest, BadArgumentsGiveOneLineAndTheUsageAndStatusTwo) {
  const Parsed parsed = parse(GetParam().arguments);
  EXPECT_FALSE(parsed.result.options.has_value());
  EXPECT_EQ(parsed.result.exitStatus, 2);
  EXPECT_EQ(parsed.out, "");
  // The whole text is compared, so a second error line or a missing usage line fails too. For "7
  // seven" the message must name 'seven', the word that is wrong, and not the valid 7 before it.
  EXPECT_EQ(parsed.err, "g01-trace: " + GetParam().error +
                            "\nUsage: g01-trace [--problem NAME] [--generations N] [--method "
                            "classic|epsilon] K [K ...]\n");
}

// Each case appends the rejected text in quotes, exactly as it was typed.
const std::string kRange = "K must be a whole number from 0 to 99, got ";
const std::string nRange = "--generations must be a whole number from 0 to 1000000, got ";

// 100 and 1000001 lie one past the largest accepted values. "-1" must be reported as a number out
// of range, while "--fast" is an unknown option. The list of problems comes from problemNames(),
// so a new problem needs no edit here.
INSTANTIATE_TEST_SUITE_P(
    Errors, TraceArgumentsTest,
    testing::Values(
        ArgumentsCase{"NoSeed", {}, "at least one run seed K is required"},
        ArgumentsCase{
            "OnlyGenerations", {"--generations", "5"}, "at least one run seed K is required"},
        ArgumentsCase{"SeedAboveRange", {"100"}, kRange + "'100'"},
        ArgumentsCase{"NegativeSeed", {"-1"}, kRange + "'-1'"},
        ArgumentsCase{"FractionalSeed", {"1.5"}, kRange + "'1.5'"},
        ArgumentsCase{"HexadecimalSeed", {"0x10"}, kRange + "'0x10'"},
        ArgumentsCase{"WordSeed", {"7", "seven"}, kRange + "'seven'"},
        ArgumentsCase{
            "UnknownOption", {"--fast", "3"}, "The following argument was not expected: --fast"},
        ArgumentsCase{"NegativeGenerations", {"--generations", "-1", "3"}, nRange + "'-1'"},
        ArgumentsCase{"WordGenerations", {"--generations", "many", "3"}, nRange + "'many'"},
        ArgumentsCase{
            "TooManyGenerations", {"--generations", "1000001", "3"}, nRange + "'1000001'"},
        ArgumentsCase{
            "MissingGenerations", {"--generations"}, "--generations: 1 required N missing"},
        ArgumentsCase{"UnknownProblem",
                      {"--problem", "g25", "3"},
                      "unknown problem 'g25'; the problems are " + hybrid::problemNames()},
        ArgumentsCase{"ProblemNamesAreExact",
                      {"--problem", "G01", "3"},
                      "unknown problem 'G01'; the problems are " + hybrid::problemNames()}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return info.param.name; });

// "010" read as octal would give 8. Both the option and the seed must give 10, and the seeds keep
// the order in which they were typed.
TEST(TraceArgumentsTest, NumbersAreDecimalEvenWithLeadingZeros) {
  const Parsed parsed = parse({"--generations", "010", "010", "0", "99"});
  // Stops the test here on failure, since the next lines dereference the optional.
  ASSERT_TRUE(parsed.result.options.has_value()) << parsed.err;
  EXPECT_EQ(parsed.result.options->generations, 10);
  EXPECT_EQ(parsed.result.options->seedHundredths, (std::vector<int>{10, 0, 99}));
  EXPECT_EQ(parsed.err, "");
}

// Also covers both ends of the accepted range, 0 and 1000000, and the spelling with an equals
// sign.
TEST(TraceArgumentsTest, GenerationsDefaultToTheExperimentsAndMayBeZero) {
  EXPECT_EQ(parse({"22"}).result.options->generations, 800);
  EXPECT_EQ(parse({"--generations=0", "22"}).result.options->generations, 0);
  EXPECT_EQ(parse({"--generations", "1000000", "22"}).result.options->generations, 1000000);
}

// Help leaves the options empty just as an error does, so a caller has to take success or failure
// from exitStatus.
TEST(TraceArgumentsTest, HelpGoesToStandardOutputWithStatusZero) {
  const Parsed parsed = parse({"--help"});
  EXPECT_FALSE(parsed.result.options.has_value());
  EXPECT_EQ(parsed.result.exitStatus, 0);
  EXPECT_EQ(parsed.err, "");
  EXPECT_NE(parsed.out.find("Usage: g01-trace [--problem NAME] [--generations N] [--method "
                            "classic|epsilon] K [K ...]\n"),
            std::string::npos);
  EXPECT_NE(parsed.out.find("--generations N"), std::string::npos);
  EXPECT_NE(parsed.out.find("one of " + hybrid::problemRanges() + " (default g01)"),
            std::string::npos)
      << parsed.out;
}

// The program itself, with standard output on a device that refuses every write.
TEST(TraceProgramTest, UnwritableOutputIsAFailure) {
  // The two argument sets cover the two kinds of output, the help text and the trace rows.
  for (const std::string arguments : {"--help", "--generations 1 22"}) {
    const std::string errors = testing::TempDir() + "g01-trace-errors.txt";
    const std::string command =
        std::string(G01_TRACE_PATH) + " " + arguments + " >/dev/full 2>" + errors;
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "g01-trace: cannot write standard output") << command;
  }
}

// What a program writes to its standard output and error for the arguments.
struct Written {
  int status;
  std::string out;
  std::string err;
};

// Path and arguments go to the shell unquoted, so spaces separate the arguments. Each call
// overwrites the same two files, which is why their contents are read into strings before it
// returns.
Written runProgram(const std::string& path, const std::string& arguments) {
  const std::string out = testing::TempDir() + "trace-program-out.txt";
  const std::string err = testing::TempDir() + "trace-program-err.txt";
  const int status = std::system((path + " " + arguments + " >" + out + " 2>" + err).c_str());
  const auto contents = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // -1 stands for a program that did not exit normally. It cannot be mistaken for a real exit
  // status, which lies between 0 and 255.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
}

// g01-trace is hybrid-trace under its old name: the same bytes, the old name in its messages.
TEST(TraceProgramTest, TheOldNameGivesTheSameBytes) {
  for (const std::string arguments :
       {"22", "--generations 30 0 22 67", "--problem g17 --generations 12 5 99"}) {
    const Written renamed = runProgram(HYBRID_TRACE_PATH, arguments);
    const Written old = runProgram(G01_TRACE_PATH, arguments);
    EXPECT_EQ(renamed.status, 0) << arguments;
    EXPECT_EQ(old.status, 0) << arguments;
    EXPECT_EQ(renamed.out, old.out) << arguments;
    EXPECT_EQ(renamed.err, "");
    EXPECT_EQ(old.err, "");
  }
  // Without arguments both programs fail in the same way, and the texts differ just in the name,
  // which appears once in the error line and once in the usage line.
  const std::string usage =
      " [--problem NAME] [--generations N] [--method classic|epsilon] K [K ...]\n";
  EXPECT_EQ(runProgram(HYBRID_TRACE_PATH, "").err,
            "hybrid-trace: at least one run seed K is required\nUsage: hybrid-trace" + usage);
  EXPECT_EQ(runProgram(G01_TRACE_PATH, "").err,
            "g01-trace: at least one run seed K is required\nUsage: g01-trace" + usage);
}

// Interrupted while writing a file, the trace keeps every row written so far, whole.
class TraceInterruptionTest : public TempDirTest {};

// The child writes straight to a file and is asked for a million generations, so that it is still
// at work when the signal comes.
TEST_F(TraceInterruptionTest, TheFileEndsOnAWholeRowAndTheStatusIsTheSignals) {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    const std::filesystem::path trace = dir / "trace.csv";
    std::filesystem::remove(trace);
    OwnedDescriptor devNull("/dev/null", O_RDWR);
    // Creating the file before the child starts means that file_size below finds it from the first
    // poll.
    OwnedDescriptor file(trace, O_WRONLY | O_CREAT | O_TRUNC);
    const ChildProgram program{.path = G01_TRACE_PATH,
                               .arguments = {"--generations", "1000000", "0"},
                               .directory = dir,
                               .descriptors = {devNull.get(), file.get(), devNull.get()}};
    const pid_t child = spawn(program);
    ASSERT_GT(child, 0);
    // Some buffers' worth, so that rows have gone out across a buffer's end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // If the deadline passes first, the loop just ends, and the size check after the kill reports
    // the failure.
    while (std::filesystem::file_size(trace) < 20'000 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, number);
    const std::optional<int> status = waitFor(child, std::chrono::seconds(30));
    // The child must die of the signal itself. Exiting with a status of its own would hide the
    // interruption from the parent.
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == number) << number;
    const std::string rows = readFile(trace);
    ASSERT_GE(rows.size(), 20'000u);
    EXPECT_EQ(rows.back(), '\n') << "signal " << number;
    // Searching from size - 2 skips the final newline. For "a\nb\n" the size is 4, the search from
    // index 2 finds the newline at 1, and the last row is "b\n".
    const std::string last = rows.substr(rows.rfind('\n', rows.size() - 2) + 1);
    // Six commas separate the seven columns of the header, so a row cut short and then closed with
    // a newline would still be caught.
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 6) << last;
  }
}

// An ignored signal stays ignored across exec, so the program has to leave that disposition alone
// when it sets up its own handling.
TEST_F(TraceInterruptionTest, ASignalIgnoredAtTheStartStaysIgnored) {
  OwnedDescriptor devNull("/dev/null", O_RDWR);
  const ChildProgram program{.path = G01_TRACE_PATH,
                             .arguments = {"--generations", "1000000", "0"},
                             .directory = dir,
                             .descriptors = {devNull.get(), devNull.get(), devNull.get()},
                             .ignoredSignal = SIGHUP};  // as under nohup
  const pid_t child = spawn(program);
  ASSERT_GT(child, 0);
  // Gives the program time to start and set up its signal handling. A SIGHUP sent too early would
  // not test that.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int ignored = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running and its process id once it
  // has ended.
  EXPECT_EQ(waitpid(child, &ignored, WNOHANG), 0) << "ended by the ignored SIGHUP";
  // Ends the child, and shows that ignoring one signal leaves another in force.
  kill(child, SIGTERM);
  const std::optional<int> status = waitFor(child, std::chrono::seconds(30));
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

TEST_F(TraceInterruptionTest, AWriteThatBlocksDoesNotHoldTheEndBackForLong) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
  // Closing this end would make the child's writes fail instead of block.
  OwnedDescriptor unread(ends[0]);  // open, never read: the trace blocks once the pipe is full
  OwnedDescriptor devNull("/dev/null", O_RDWR);
  pid_t child = 0;
  {
    // The inner scope closes the parent's copy of the write end once the child has been started.
    OwnedDescriptor written(ends[1]);
    const ChildProgram program{.path = G01_TRACE_PATH,
                               .arguments = {"--generations", "1000000", "0"},
                               .directory = dir,
                               .descriptors = {devNull.get(), written.get(), devNull.get()}};
    child = spawn(program);
  }
  ASSERT_GT(child, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(child, SIGTERM);
  // The limit follows lockWait, so a longer wait there lengthens it here, with five seconds to
  // spare for a slow machine.
  const std::optional<int> status =
      waitFor(child, InterruptionGuard::lockWait + std::chrono::seconds(5));
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

std::vector<std::string> traceLines(const TraceOptions& options) {
  std::ostringstream csv;
  writeTrace(options, csv);
  std::vector<std::string> lines;
  std::istringstream in(csv.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keeps the second comma: "1,0.22,5,..." becomes ",5,...". A row with fewer than two commas makes
// substr throw.
std::string withoutRunAndSeed(const std::string& row) {
  return row.substr(row.find(',', row.find(',') + 1));
}

TEST(TraceTest, InitialisationRowCountsItsDrawsAndEvaluations) {
  const std::vector<std::string> lines = traceLines({.generations = 2, .seedHundredths = {0}});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "run,seed,generation,evaluations,draws,fitness,violation");
  // Searching backwards from position 0 tests for a prefix. The comma at its end keeps 1300 from
  // matching a longer number. Here 1300 is 100 particles times 13 variables.
  EXPECT_EQ(lines[1].rfind("0,0.00,0,100,1300,", 0), 0u) << lines[1];
  // Each generation adds 349 evaluations: 100 + 349 = 449, then 449 + 349 = 798.
  EXPECT_EQ(lines[2].rfind("0,0.00,1,449,", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("0,0.00,2,798,", 0), 0u) << lines[3];
}

TEST(TraceTest, ASecondRunWithTheSameSeedDrawsAnotherStream) {
  const std::vector<std::string> lines = traceLines({.generations = 3, .seedHundredths = {22, 22}});
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5].rfind("1,0.22,0,100,1300,", 0), 0u) << lines[5];
  for (int generation = 0; generation <= 3; ++generation) {
    EXPECT_NE(withoutRunAndSeed(lines[1 + generation]), withoutRunAndSeed(lines[5 + generation]))
        << "generation " << generation;
  }
}

TEST(TraceTest, ShortTraceMatchesTheRecordedOne) {
  std::ifstream expectedFile("data/trace_22_67_5generations.csv", std::ios::binary);
  ASSERT_TRUE(expectedFile) << "missing tests/data/trace_22_67_5generations.csv";
  const std::string expected{std::istreambuf_iterator<char>(expectedFile),
                             std::istreambuf_iterator<char>()};
  std::ostringstream csv;
  writeTrace({.generations = 5, .seedHundredths = {22, 67}}, csv);
  EXPECT_EQ(csv.str(), expected);
}

// Other problems through the same optimizer, pinned to the last bit: g05 has
// equality constraints and negative bounds, g06 two variables; RC11 has equalities and
// integer-coded variables, RC15 only inequalities, both under the CEC 2020 mean violation.
struct RecordedTraceCase {
  std::string problem;
  std::string file;
};

// GoogleTest finds this by argument-dependent lookup and prints the problem's name for the
// parameter instead of its raw bytes.
void PrintTo(const RecordedTraceCase& c, std::ostream* os) {
  *os << c.problem;
}

class RecordedTraceTest : public testing::TestWithParam<RecordedTraceCase> {};

TEST_P(RecordedTraceTest, TwentyGenerationsOfTwoRunsMatchTheRecordedOnes) {
  std::ifstream expectedFile("data/" + GetParam().file, std::ios::binary);
  ASSERT_TRUE(expectedFile) << "missing tests/data/" << GetParam().file;
  const std::string expected{std::istreambuf_iterator<char>(expectedFile),
                             std::istreambuf_iterator<char>()};
  std::ostringstream csv;
  // Designated initialisers must follow the order in which TraceOptions declares its members.
  writeTrace({.problem = GetParam().problem, .generations = 20, .seedHundredths = {0, 22}}, csv);
  EXPECT_EQ(csv.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, RecordedTraceTest,
    testing::Values(RecordedTraceCase{"g05", "trace_g05_0_22_20generations.csv"},
                    RecordedTraceCase{"g06", "trace_g06_0_22_20generations.csv"},
                    RecordedTraceCase{"RC11", "trace_RC11_0_22_20generations.csv"},
                    RecordedTraceCase{"RC15", "trace_RC15_0_22_20generations.csv"}),
    [](const testing::TestParamInfo<RecordedTraceCase>& info) { return info.param.problem; });

TEST(TraceTest, EveryCec2020ProblemTracesUnderItsName) {
  // Walks the suite's own table, so a problem added there is covered without a change here. Each
  // name also passes through the parser, which must accept it as spelled in the table.
  for (const hybrid::ProblemInfo& problem : hybrid::cec2020::suiteTable) {
    const std::string name(problem.name);
    const Parsed parsed = parse({"--problem", name, "--generations", "2", "3"});
    ASSERT_TRUE(parsed.result.options.has_value()) << name << ": " << parsed.err;
    const std::vector<std::string> rows = traceLines(*parsed.result.options);
    ASSERT_EQ(rows.size(), 4u) << name;
    // The initialisation draws one number per variable of each of the 100 particles.
    EXPECT_EQ(rows[1].rfind("0,0.03,0,100," + std::to_string(100 * problem.dimension) + ",", 0), 0u)
        << name << ": " << rows[1];
    // 798 is 100 + 2 * 349, so the evaluations do not depend on the problem's dimension, unlike
    // the draws.
    EXPECT_EQ(rows[3].rfind("0,0.03,2,798,", 0), 0u) << name << ": " << rows[3];
  }
}

// The default is checked in both places that can supply it: options built without a problem, and a
// command line that names none.
TEST(TraceTest, TheDefaultProblemIsG01) {
  std::ostringstream byDefault;
  std::ostringstream named;
  writeTrace({.generations = 2, .seedHundredths = {22}}, byDefault);
  writeTrace({.problem = "g01", .generations = 2, .seedHundredths = {22}}, named);
  EXPECT_EQ(byDefault.str(), named.str());
  EXPECT_EQ(parse({"22"}).result.options->problem, "g01");
}

// Whole runs pinned to the last bit: fitness and violation to 17 digits and the
// draw count every 100 generations, on one generator across three runs.
TEST(TraceTest, FullRunsMatchTheRecordedCheckpoints) {
  std::ifstream expectedFile("data/trace_0_22_67_checkpoints.csv", std::ios::binary);
  ASSERT_TRUE(expectedFile) << "missing tests/data/trace_0_22_67_checkpoints.csv";
  std::vector<std::string> expected;
  // Every line counts as a checkpoint, so the recorded file has no header: three runs with eight
  // checkpoints each make 24 lines.
  for (std::string line; std::getline(expectedFile, line);) expected.push_back(line);

  std::vector<std::string> checkpoints;
  const std::vector<std::string> rows =
      traceLines({.generations = 800, .seedHundredths = {0, 22, 67}});
  // Starts past the header, whose third column is a word that stoi would reject with an exception.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    // substr(1) drops the leading comma and stoi stops at the next one, so ",800,..." gives 800.
    const int generation = std::stoi(withoutRunAndSeed(rows[r]).substr(1));
    // 0 is a multiple of 100 as well, so the initialisation rows have to be excluded explicitly.
    if (generation > 0 && generation % 100 == 0) checkpoints.push_back(rows[r]);
  }
  EXPECT_EQ(checkpoints, expected);
}

}  // namespace
}  // namespace hybrid
