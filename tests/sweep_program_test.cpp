// hybrid-sweep as a whole: its arguments, its files, and outputs that depend on nothing but
// the runs: not on the number of threads, nor on how a sweep was split into processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "problems/suites.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "sweep/arguments.h"
#include "sweep/output_file.h"
#include "sweep/program.h"
#include "sweep/progress.h"
#include "sweep/runs_csv.h"

namespace hybrid {
namespace {

using test_support::readFile;

// What one call of the program left behind: its exit status and the full text of both streams,
// kept apart so that a test can tell a result from a message.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the program inside the test process, with string streams in place of the standard ones. The
// argv pointers lead into the caller's strings, which outlive the call. An environment is passed
// just by tests that need a closed output.
Outcome runProgram(const std::vector<std::string>& arguments, SweepEnvironment environment = {}) {
  std::vector<const char*> argv = {"hybrid-sweep"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      runSweepProgram(static_cast<int>(argv.size()), argv.data(), out, err, environment);
  return {status, out.str(), err.str()};
}

// One refused command line. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ArgumentsCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string error;  // the first line on standard error
};

// Its instances are listed under Errors/SweepArgumentsTest, apart from the plain tests below that
// use the same suite name.
class SweepArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

// The whole error text is compared, so a second message or a missing usage fails too. Standard
// output stays empty, so a command reading it is not handed the usage as a result.
TEST_P(SweepArgumentsTest, BadArgumentsGiveOneLineAndTheUsageAndStatusTwo) {
  const Outcome outcome = runProgram(GetParam().arguments);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "hybrid-sweep: " + GetParam().error + "\n" + std::string(sweepUsage) + "\n");
}

// The call is qualified because, from here on, the plain name means this constant and hides the
// function.
const std::string problemRanges = hybrid::problemRanges();
// The three range messages stop before the value, and a case adds the word in quotes just as it
// was given.
const std::string runsRange = "--runs must be a whole number from 1 to 100, got ";
const std::string budgetRange = "--evaluations must be a whole number from 100 to 100000000, got ";
const std::string threadsRange = "--threads must be a whole number from 1 to 1024, got ";

INSTANTIATE_TEST_SUITE_P(
    Errors, SweepArgumentsTest,
    testing::Values(
        ArgumentsCase{
            "UnknownProblem",
            {"--problem", "g25"},
            "--problem must be one of " + problemRanges + ", all, cec2006 or cec2020, got 'g25'"},
        ArgumentsCase{
            "UnknownFormat", {"--format", "xml"}, "--format must be table, csv or json, got 'xml'"},
        ArgumentsCase{"SeedsBeyondTheLast",
                      {"--first-seed", "90", "--runs", "11"},
                      "--first-seed + --runs must be at most 100, got 90 + 11"},
        ArgumentsCase{"SeedAbove99",
                      {"--first-seed", "100", "--runs", "1"},
                      "--first-seed must be a whole number from 0 to 99, got '100'"},
        ArgumentsCase{"NoRuns", {"--runs", "0"}, runsRange + "'0'"},
        ArgumentsCase{"HexadecimalRuns", {"--runs", "0x10"}, runsRange + "'0x10'"},
        ArgumentsCase{
            "BudgetBelowTheInitialisation", {"--evaluations", "99"}, budgetRange + "'99'"},
        ArgumentsCase{
            "BudgetInScientificNotation", {"--evaluations", "5e5"}, budgetRange + "'5e5'"},
        ArgumentsCase{"NegativeBudget", {"--evaluations", "-500"}, budgetRange + "'-500'"},
        ArgumentsCase{"NoThreads", {"--threads", "0"}, threadsRange + "'0'"},
        ArgumentsCase{"TooManyThreads", {"--threads", "1025"}, threadsRange + "'1025'"},
        ArgumentsCase{"UnexpectedWord", {"g01"}, "The following argument was not expected: g01"},
        ArgumentsCase{
            "SummarizeWithoutFiles", {"--summarize"}, "--summarize: 1 required FILE missing"},
        ArgumentsCase{"SummarizeWithARunOption",
                      {"--summarize", "a.csv", "--runs", "3"},
                      "--summarize takes no --runs"},
        ArgumentsCase{"ComplexityWithARunOption",
                      {"--complexity", "--problem", "g02"},
                      "--complexity takes no --problem"},
        ArgumentsCase{"ComplexityWithAFormat",
                      {"--complexity", "--format", "csv"},
                      "--complexity takes no --format"},
        ArgumentsCase{"ComplexityWithSummarize",
                      {"--summarize", "a.csv", "--complexity"},
                      "--complexity takes no --summarize"},
        ArgumentsCase{"EmptyRunsCsvName", {"--runs-csv", ""}, "--runs-csv needs a file name"},
        ArgumentsCase{"EmptyConvergenceCsvName",
                      {"--convergence-csv", ""},
                      "--convergence-csv needs a file name"},
        ArgumentsCase{
            "BothOutputsOneFile",
            {"--runs-csv", "out.csv", "--convergence-csv", "./out.csv"},
            "--runs-csv out.csv and --convergence-csv ./out.csv would both write out.csv"},
        ArgumentsCase{"AnOutputWhereTheOtherKeepsItsRows",
                      {"--runs-csv", "out.csv", "--convergence-csv", "out.csv.partial"},
                      "--runs-csv out.csv and --convergence-csv out.csv.partial would both write "
                      "out.csv.partial"}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return info.param.name; });

// Stops after the parsing, so option values can be checked without any run. The number of cores is
// fixed at 15, which makes the default thread count the same on every machine. Messages are
// dropped; a refused command line gives an empty optional.
std::optional<SweepOptions> parsed(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"hybrid-sweep"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  return parseSweepArguments(static_cast<int>(argv.size()), argv.data(), problemTable, 15, out, err)
      .options;
}

TEST(SweepArgumentsTest, DefaultsAreTheProtocolsOnEveryCore) {
  const std::optional<SweepOptions> options = parsed({});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->problems, std::vector<std::string>{"g01"});
  EXPECT_EQ(options->firstSeed, 0);
  EXPECT_EQ(options->runs, 25);
  EXPECT_FALSE(options->evaluations.has_value()) << "each problem's protocol budget";
  // The core count handed over by parsed, since no --threads was given.
  EXPECT_EQ(options->threads, 15);
  EXPECT_EQ(options->format, SummaryFormat::table);
  EXPECT_FALSE(options->runsCsv || options->convergenceCsv);
  // "075" must be read as decimal 75, not as octal 61. With 25 runs it reaches 100 exactly, the
  // highest sum allowed, and 100 evaluations is the smallest budget allowed.
  const std::optional<SweepOptions> all =
      parsed({"--problem", "all", "--first-seed", "075", "--runs", "25", "--evaluations", "100"});
  ASSERT_TRUE(all.has_value());
  // "all" stands for the 24 problems of CEC 2006, although the table handed to the parser holds
  // both suites.
  ASSERT_EQ(all->problems.size(), 24u);
  EXPECT_EQ(all->problems.front(), "g01");
  EXPECT_EQ(all->problems.back(), "g24");
  EXPECT_EQ(all->firstSeed, 75);
}

// A suite's name expands to its problems in table order, while a problem's name gives a list of
// one. "all" and "cec2006" are the same choice.
TEST(SweepArgumentsTest, SuitesAreChosenByTheirNames) {
  struct Case {
    std::string name;
    std::size_t count;
    std::string first, last;
  };
  // The size and the last name of CEC 2020 come from its table, so these cases hold when that
  // suite grows.
  const Case cases[] = {
      {"all", 24, "g01", "g24"},
      {"cec2006", 24, "g01", "g24"},
      {"cec2020", cec2020::suiteSize, "RC01", std::string(cec2020::suiteTable.back().name)},
      {"RC15", 1, "RC15", "RC15"},
      {"g07", 1, "g07", "g07"}};
  for (const Case& c : cases) {
    const std::optional<SweepOptions> options = parsed({"--problem", c.name});
    ASSERT_TRUE(options.has_value()) << c.name;
    ASSERT_EQ(options->problems.size(), c.count) << c.name;
    EXPECT_EQ(options->problems.front(), c.first) << c.name;
    EXPECT_EQ(options->problems.back(), c.last) << c.name;
  }
}

TEST(SweepArgumentsTest, HelpGoesToStandardOutputWithStatusZero) {
  const Outcome outcome = runProgram({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // The usage is searched for and not compared with the whole text, because the help holds more
  // than the usage, such as the list of problem names checked next.
  EXPECT_NE(outcome.out.find(std::string(sweepUsage) + "\n"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("a problem " + problemRanges + ", all"), std::string::npos)
      << outcome.out;
}

// The figures' shape, not their values: a title, then T1 and T2 in seconds (T2, a whole run,
// costs more than the evaluations alone) and their relative difference.
TEST(SweepComplexityTest, PrintsT1T2AndTheirRelativeDifference) {
  const Outcome outcome = runProgram({"--complexity"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::istringstream lines(outcome.out);
  std::string title;
  // The title is taken off as a line first, so that the extraction below starts at the name T1.
  std::getline(lines, title);
  EXPECT_EQ(title,
            "CEC 2006 algorithm complexity, seconds of CPU time on one thread, medians of 5 "
            "repetitions");
  std::string t1Name, t2Name, ratioName;
  double t1 = 0, t2 = 0, ratio = 0;
  // The names hold no spaces, so >> reads names and numbers in turn across line ends. A missing or
  // malformed figure makes the whole chain fail.
  ASSERT_TRUE(lines >> t1Name >> t1 >> t2Name >> t2 >> ratioName >> ratio) << outcome.out;
  EXPECT_EQ(t1Name, "T1");
  EXPECT_EQ(t2Name, "T2");
  EXPECT_EQ(ratioName, "(T2-T1)/T1");
  EXPECT_GT(t1, 0.0);
  EXPECT_GT(t2, t1);
  EXPECT_GT(ratio, 0.0);
  std::string rest;
  // This extraction has to fail, which shows that nothing but white space follows the third
  // figure.
  EXPECT_FALSE(lines >> rest) << "more than three figures: " << rest;
}

// Small budgets and few runs: the outputs compare as well as with the protocol's.
const std::vector<std::string> smallSuite = {"--problem", "all", "--evaluations", "6000"};

// Each test gets a directory of its own, so tests can reuse names such as runs.csv and count what
// a sweep leaves there.
class SweepProgramTest : public test_support::TempDirTest {
 protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Takes the arguments by value to put the small suite's options in front of them. A test that
  // calls runProgram instead must repeat the 6000 evaluations if its rows are to match.
  Outcome sweep(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), smallSuite.begin(), smallSuite.end());
    return runProgram(arguments);
  }
};

TEST_F(SweepProgramTest, OneThreadAndEightGiveTheSameBytes) {
  std::vector<std::string> outputs;
  // The formats run inside the threads, so outputs 0 to 2 belong to one thread and 3 to 5 to
  // eight; the same format lies three places further on. The CSV files are named by thread count
  // and rewritten for each format, so the last writing is what gets compared.
  for (const std::string threads : {"1", "8"}) {
    for (const std::string format : {"table", "csv", "json"}) {
      const Outcome outcome = sweep({"--runs", "3", "--threads", threads, "--format", format,
                                     "--runs-csv", path("runs" + threads + ".csv"),
                                     "--convergence-csv", path("convergence" + threads + ".csv")});
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.err, "");
      outputs.push_back(outcome.out);
    }
  }
  for (std::size_t format = 0; format < 3; ++format)
    EXPECT_EQ(outputs[format], outputs[format + 3]);
  EXPECT_EQ(readFile(path("runs1.csv")), readFile(path("runs8.csv")));
  EXPECT_EQ(readFile(path("convergence1.csv")), readFile(path("convergence8.csv")));
  // Output 1 is the CSV one: a header and two rows for each of the 24 problems, 49 lines.
  EXPECT_EQ(std::count(outputs[1].begin(), outputs[1].end(), '\n'), 1 + 24 * 2);
}

// The runs file must carry enough for the summary to be rebuilt byte for byte, with any rounding
// in the file leaving the printed statistics unchanged, and the order of the files must not
// matter.
TEST_F(SweepProgramTest, SummaryOfASplitSweepIsTheWholeSweepsSummary) {
  const Outcome whole = sweep({"--runs", "4", "--format", "csv", "--runs-csv", path("whole.csv")});
  ASSERT_EQ(whole.status, 0) << whole.err;
  // Seeds 0 and 1 of every problem in one process, seeds 2 and 3 in one process per problem,
  // the files given in no particular order.
  ASSERT_EQ(sweep({"--runs", "2", "--runs-csv", path("first.csv")}).status, 0);
  // Files are inserted at position 3, right behind --summarize. The problems' files therefore end
  // up in reverse order, g24 first, and the file with seeds 0 and 1 comes last.
  std::vector<std::string> summarize = {"--format", "csv", "--summarize"};
  for (const cec2006::ProblemInfo& problem : cec2006::suiteTable) {
    const std::string file = path(std::string(problem.name) + ".csv");
    // The budget repeats the one in smallSuite; with another one these runs would not be the
    // missing half of the whole sweep.
    const Outcome part = runProgram({"--problem", std::string(problem.name), "--first-seed", "2",
                                     "--runs", "2", "--evaluations", "6000", "--runs-csv", file});
    ASSERT_EQ(part.status, 0) << part.err;
    summarize.insert(summarize.begin() + 3, file);
  }
  summarize.push_back(path("first.csv"));
  const Outcome joined = runProgram(summarize);
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, whole.out);
  // The unsplit file is summarised as well, which separates a fault in reading the rows from one
  // in joining files.
  EXPECT_EQ(runProgram({"--format", "csv", "--summarize", path("whole.csv")}).out, whole.out);
}

// Splits at plain commas, with no quoting. An empty cell at the end of a line is dropped, because
// getline yields nothing after the last comma.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The evaluations column of a CSV summary, the second.
std::vector<std::string> evaluationsOf(const std::string& csv) {
  // The header is kept, so the lists compared below start with the word "evaluations". A row with
  // fewer than two cells throws from at instead of passing unnoticed.
  std::vector<std::string> evaluations;
  for (const std::vector<std::string>& row : csvRows(csv)) evaluations.push_back(row.at(1));
  return evaluations;
}

TEST_F(SweepProgramTest, ACec2020SweepRecordsItsBudgetsTenths) {
  // 2,000 evaluations end at 1,845, after 5 generations.
  const Outcome small = runProgram({"--problem", "RC15", "--runs", "2", "--evaluations", "2000",
                                    "--format", "csv", "--runs-csv", path("rc15.csv")});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(small.out.substr(0, small.out.find('\n')),
            "problem,evaluations,best,median,mean,worst,std,feasible_rate,mean_violation,c1,c2,c3");
  EXPECT_EQ(evaluationsOf(small.out),
            (std::vector<std::string>{"evaluations", "200", "400", "600", "800", "1000", "1200",
                                      "1400", "1600", "1800", "1845"}));
  // The runs CSV keeps its columns; its violation is the mean violation.
  const std::vector<std::vector<std::string>> runs = csvRows(readFile(path("rc15.csv")));
  // A header, then ten rows for each of the two runs: 21 lines.
  ASSERT_EQ(runs.size(), 1u + 2 * 10);
  // Row 0 is the header and is left out. The cells are compared as text, so both columns must be
  // printed in the same way.
  for (std::size_t r = 1; r < runs.size(); ++r) EXPECT_EQ(runs[r][5], runs[r][10]) << r;
  // D = 2: the protocol's 100,000 evaluations, whole generations ending at 99,914.
  const Outcome protocol = runProgram({"--problem", "RC08", "--runs", "1", "--format", "csv"});
  ASSERT_EQ(protocol.status, 0) << protocol.err;
  EXPECT_EQ(evaluationsOf(protocol.out),
            (std::vector<std::string>{"evaluations", "10000", "20000", "30000", "40000", "50000",
                                      "60000", "70000", "80000", "90000", "99914"}));
}

// A joint summary must equal the separate ones put together, so nothing of one suite may influence
// the table of the other.
TEST_F(SweepProgramTest, RunsOfBothSuitesAreSummarisedOneTablePerSuite) {
  for (const std::string format : {"table", "csv", "json"}) {
    std::vector<std::string> alone;
    for (const std::string problem : {"g06", "RC08"}) {
      const Outcome outcome =
          runProgram({"--problem", problem, "--runs", "3", "--evaluations", "3000", "--format",
                      format, "--runs-csv", path(problem + ".csv")});
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      alone.push_back(outcome.out);
    }
    const Outcome both =
        runProgram({"--format", format, "--summarize", path("RC08.csv"), path("g06.csv")});
    ASSERT_EQ(both.status, 0) << both.err;
    if (format == "json") {
      // One array: the CEC 2006 suite's records, then the CEC 2020 suite's.
      EXPECT_EQ(both.out, alone[0].substr(0, alone[0].rfind('}') + 1) + "," +
                              alone[1].substr(alone[1].find('[') + 1));
    } else {
      // One extra newline stands between the two tables, and none is added after the second.
      EXPECT_EQ(both.out, alone[0] + "\n" + alone[1]);
    }
  }
}

TEST_F(SweepProgramTest, OverlappingFilesAreRefusedWithStatusOne) {
  ASSERT_EQ(runProgram({"--runs", "2", "--evaluations", "200", "--runs-csv", path("a.csv")}).status,
            0);
  ASSERT_EQ(runProgram({"--first-seed", "1", "--runs", "2", "--evaluations", "200", "--runs-csv",
                        path("b.csv")})
                .status,
            0);
  const Outcome outcome = runProgram({"--summarize", path("a.csv"), path("b.csv")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "hybrid-sweep: " + path("b.csv") +
                             ":2: overlapping rows: g01 seed 0.01 is also in " + path("a.csv") +
                             "\n");
}

TEST_F(SweepProgramTest, FilesThatCannotBeReadOrWrittenGiveOneLineAndStatusOne) {
  const std::string missing = path("missing/runs.csv");
  const std::string headerOnly = path("header.csv");
  // The temporary stream is closed at the end of this statement, so the header is on disk before
  // the program reads the file.
  std::ofstream(headerOnly) << runsCsvHeader << '\n';
  // summaryWritten tells when a failure shows. A file that cannot be opened stops the sweep before
  // any result, while a failed write is reported along with a summary that has already been
  // printed.
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
    bool summaryWritten;
  };
  // On Linux /dev/full opens normally and refuses each write for lack of space, which makes it a
  // full disk on demand. /dev/null reads as an empty file and so lacks the header. A directory
  // fails with the system's own reason.
  const Case cases[] = {
      {{"--runs-csv", missing},
       "cannot open " + missing + " for writing: No such file or directory",
       false},
      {{"--convergence-csv", missing},
       "cannot open " + missing + " for writing: No such file or directory",
       false},
      {{"--runs-csv", "/dev/full"}, "cannot write /dev/full: No space left on device", true},
      {{"--summarize", missing}, "cannot read " + missing + ": No such file or directory", false},
      {{"--summarize", headerOnly}, "no runs in the given files", false},
      {{"--summarize", "/dev/null"},
       "/dev/null:1: expected the header " + std::string(runsCsvHeader),
       false},
      {{"--summarize", dir.string()}, "cannot read " + dir.string() + ": Is a directory", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // Summaries get no run options, as --summarize refuses them with status 2 and the error under
    // test would not be reached.
    if (arguments.front() != "--summarize") {
      arguments.insert(arguments.end(), {"--runs", "2", "--evaluations", "1000"});
    }
    const Outcome outcome = runProgram(arguments);
    EXPECT_EQ(outcome.status, 1) << c.error;
    EXPECT_EQ(outcome.err, "hybrid-sweep: " + c.error + "\n");
    EXPECT_EQ(outcome.out.empty(), !c.summaryWritten) << c.error;
  }
}

// A file and a link to it are one output under two names, and two writers would spoil each other's
// rows. This counts as a wrong command line, hence status 2 and the usage after the first line.
TEST_F(SweepProgramTest, OutputsThatLeadToOneFileAreRefusedBeforeAnyRun) {
  const std::string file = path("runs.csv");
  const std::string link = path("link.csv");
  std::ofstream(file) << "an earlier sweep\n";
  std::filesystem::create_symlink(file, link);
  // The link is tried on either side, and then the same name twice. Whichever is given, the
  // message ends with the real file and not with the link.
  for (const auto& [runs, convergence] :
       {std::pair{file, link}, std::pair{link, file}, std::pair{file, file}}) {
    const Outcome outcome = runProgram({"--runs", "1", "--evaluations", "100", "--runs-csv", runs,
                                        "--convergence-csv", convergence});
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
              "hybrid-sweep: --runs-csv " + runs + " and --convergence-csv " + convergence +
                  " would both write " + file);
  }
  // The earlier text is intact and no .partial file exists, so the refusal came before any output
  // was opened.
  EXPECT_EQ(readFile(file), "an earlier sweep\n");
  EXPECT_FALSE(std::filesystem::exists(file + ".partial"));
}

// Here the target does not exist, so there is no file whose identity could be compared. The
// program has to follow the links by name to see that they meet.
TEST_F(SweepProgramTest, NamesThatLeadToOneFileNotYetMadeAreRefused) {
  const std::string file = path("runs.csv");
  const std::string link = path("link.csv");
  const std::string other = path("other.csv");
  // The targets are relative and count from the link's own directory: other.csv leads to link.csv,
  // and that leads to runs.csv.
  std::filesystem::create_symlink("runs.csv", link);
  std::filesystem::create_symlink("link.csv", other);
  for (const auto& [runs, convergence] :
       {std::pair{file, link}, std::pair{link, other}, std::pair{other, file}}) {
    const Outcome outcome = runProgram({"--runs", "1", "--evaluations", "100", "--runs-csv", runs,
                                        "--convergence-csv", convergence});
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
              "hybrid-sweep: --runs-csv " + runs + " and --convergence-csv " + convergence +
                  " would both write " + file);
  }
  // The refused attempts did not create the target.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Replacing a file by a rename at the given name would destroy a link that stands there. The rows
// must go to the end of the chain instead, and the links must stay as they were.
TEST_F(SweepProgramTest, OutputsNamedByLinksWriteTheTargetsAndKeepTheLinks) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "results");
  fs::create_symlink("results/runs.csv", dir / "runs.csv");  // dangling, and relative
  // This target counts from results, where the link lies, so the chain from convergence.csv ends
  // at results/convergence.csv and not beside the first link.
  fs::create_symlink("convergence.csv", dir / "results" / "link.csv");
  fs::create_symlink("results/link.csv", dir / "convergence.csv");  // a chain of two
  const Outcome outcome = sweep({"--runs", "2", "--runs-csv", path("runs.csv"), "--convergence-csv",
                                 path("convergence.csv")});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const char* link : {"runs.csv", "convergence.csv", "results/link.csv"}) {
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  }
  EXPECT_EQ(readFile(dir / "results" / "runs.csv").substr(0, runsCsvHeader.size()), runsCsvHeader);
  EXPECT_NE(readFile(dir / "results" / "convergence.csv"), "");
  // The link and the two finished files: no .partial file was left next to the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "results"), fs::directory_iterator()), 3);
}

// A loop has no file at its end. It is reported like any other file that cannot be opened, with
// status 1 and the system's reason, and not as a wrong command line.
TEST_F(SweepProgramTest, ALinkLoopIsRefusedBeforeAnyRun) {
  namespace fs = std::filesystem;
  fs::create_symlink("self.csv", dir / "self.csv");
  // Two links that name each other, a loop that a check for a link to itself would miss.
  fs::create_symlink("second.csv", dir / "first.csv");
  fs::create_symlink("first.csv", dir / "second.csv");
  for (const std::string option : {"--runs-csv", "--convergence-csv"}) {
    for (const char* name : {"self.csv", "first.csv"}) {
      const Outcome outcome =
          runProgram({"--runs", "2", "--evaluations", "1000", option, path(name)});
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, "hybrid-sweep: cannot open " + path(name) +
                                 " for writing: Too many levels of symbolic links\n");
    }
  }
  // Just the three links made above are there, so neither a .partial file nor an output was
  // created.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  EXPECT_TRUE(fs::is_symlink(dir / "self.csv"));
}

// The .partial name is predictable, so something else may already stand there. Opening it in the
// usual way would follow the link and overwrite the file behind it.
TEST_F(SweepProgramTest, ALinkLeftAtThePartialNameIsNotWrittenThrough) {
  namespace fs = std::filesystem;
  const std::string runs = path("runs.csv");
  std::ofstream(path("precious.txt")) << "someone else's\n";
  fs::create_symlink("precious.txt", runs + ".partial");
  const Outcome outcome = sweep({"--runs", "2", "--runs-csv", runs});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(path("precious.txt")), "someone else's\n");
  // Had the link been kept and renamed into place, runs.csv would now be a link to precious.txt.
  EXPECT_FALSE(fs::is_symlink(runs));
  EXPECT_EQ(readFile(runs).substr(0, runsCsvHeader.size()), runsCsvHeader);
  // symlink_status looks at the name itself. Plain exists would follow a link and report a
  // dangling one as absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(runs + ".partial")));
}

// The reason is the failed write's, whatever the calls made since leave in errno (a write
// from a worker thread, a file looked for and not found).
TEST_F(SweepProgramTest, AFailedWriteKeepsItsOwnReason) {
  std::filesystem::create_symlink("/dev/full", dir / "full.csv");
  // The class is used directly here, because the test has to change errno between the write and
  // the finish.
  ReplacedFile file(path("full.csv"));
  file.write("a row\n");
  // Stands for a later, unrelated failure. If finish read errno at this point, it would report a
  // missing file instead of the full disk.
  errno = ENOENT;
  // finish returns the message as text, naming the path it was given and not the link's target.
  EXPECT_EQ(file.finish(), "cannot write " + path("full.csv") + ": No space left on device");
}

// Each output reports its own failure, with the reason of the call that failed, and the other
// is still written whole.
TEST_F(SweepProgramTest, AFullDiskIsNamedAsSuchAndTheOtherOutputIsKept) {
  const std::string full = path("full.csv");
  std::filesystem::create_symlink("/dev/full", full);
  // Both outputs take their turn on the full device, so neither can hide the failure of the other
  // or be abandoned because of it.
  for (const bool runsFull : {true, false}) {
    const std::string kept = path(runsFull ? "convergence.csv" : "runs.csv");
    const Outcome outcome = sweep({"--runs", "2", "--runs-csv", runsFull ? full : kept,
                                   "--convergence-csv", runsFull ? kept : full});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "hybrid-sweep: cannot write " + full + ": No space left on device\n");
    // The summary is still printed, although the status is 1.
    EXPECT_NE(outcome.out, "");
    const std::string rows = readFile(kept);
    // A newline at the end shows that the kept file does not stop in the middle of a row.
    EXPECT_TRUE(!rows.empty() && rows.back() == '\n') << kept;
  }
}

TEST_F(SweepProgramTest, AFinishedSweepReplacesTheEarlierFilesAndLeavesNothingBeside) {
  const std::string runs = path("runs.csv");
  const std::string convergence = path("convergence.csv");
  // Just one of the outputs exists beforehand, so the sweep covers both replacing a file and
  // making a new one.
  std::ofstream(runs) << "an earlier sweep\n";
  const Outcome outcome =
      sweep({"--runs", "2", "--runs-csv", runs, "--convergence-csv", convergence});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(readFile(runs).substr(0, runsCsvHeader.size()), runsCsvHeader);
  EXPECT_NE(readFile(convergence), "");
  // Two entries, the outputs themselves: the .partial files are gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2);
}

// With no file named, the summary is the sole product and losing it is a failure. With --runs-csv
// the rows are the product, so a closed standard output does not change the status.
TEST(SweepProgramOutputTest, ClosedStandardOutputFailsUnlessAFileIsTheProduct) {
  const SweepEnvironment closed{.cores = 2, .progressOnTerminal = false, .outputClosed = true};
  const Outcome alone = runProgram({"--runs", "1", "--evaluations", "100"}, closed);
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, "hybrid-sweep: cannot write standard output\n");
  const std::string file = testing::TempDir() + "hybrid-sweep-closed-output.csv";
  EXPECT_EQ(runProgram({"--runs", "1", "--evaluations", "100", "--runs-csv", file}, closed).status,
            0);
  const std::string rows = readFile(file);
  // The header and the single run, one row at this budget.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
}

// The bar has 20 places and rounds down: 150 of 600 fills 5, and 1 of 600 fills none. The time
// left extends the pace so far: 65 s for 150 runs gives 65 * 450 / 150 = 195 s, or 3:15, and 7 s
// for one run gives 7 * 599 = 4193 s, or 1:09:53. With no run done there is no pace to extend, and
// with all done nothing is left, so both lines omit it.
TEST(SweepProgressTest, LineShowsRunsDoneTimeElapsedAndTimeLeft) {
  using std::chrono::seconds;
  EXPECT_EQ(progressLine(0, 600, seconds(0)), "[....................] 0/600 runs, 0:00 elapsed");
  EXPECT_EQ(progressLine(150, 600, seconds(65)),
            "[#####...............] 150/600 runs, 1:05 elapsed, 3:15 left");
  EXPECT_EQ(progressLine(1, 600, seconds(7)),
            "[....................] 1/600 runs, 0:07 elapsed, 1:09:53 left");
  EXPECT_EQ(progressLine(600, 600, seconds(130)),
            "[####################] 600/600 runs, 2:10 elapsed");
}

// The program itself: the bar appears on a terminal and nowhere else.
class SweepExecutableTest : public test_support::TempDirTest {
 protected:
  // Starts the real executable with the given descriptor as its standard error and expects status
  // 0 within 30 seconds. The caller keeps the descriptor and closes it.
  void runWithError(int errorDescriptor) {
    // Opened for reading and writing, because one descriptor serves as both standard input and
    // standard output.
    test_support::OwnedDescriptor devNull("/dev/null", O_RDWR);
    const test_support::ChildProgram program{
        .path = HYBRID_SWEEP_PATH,
        .arguments = {"--runs", "3", "--evaluations", "1000"},
        .directory = dir,
        .descriptors = {devNull.get(), devNull.get(), errorDescriptor}};
    const pid_t child = test_support::spawn(program);
    const std::optional<int> status = test_support::waitFor(child, std::chrono::seconds(30));
    // The optional is tested first: after a timeout it is empty and there is no status to take
    // apart.
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
};

// A pseudo-terminal gives the program a real terminal as its standard error, and what it writes to
// the slave side is read back from the master.
TEST_F(SweepExecutableTest, ProgressGoesToATerminalOnly) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  test_support::OwnedDescriptor masterOwner(master);
  {
    // The slave is closed before the read below. On Linux the master still delivers what was
    // written, and fails instead of blocking if there was nothing.
    test_support::OwnedDescriptor slaveOwner(slave);
    runWithError(slave);
  }
  std::string terminal(4096, '\0');
  const ssize_t length = read(master, terminal.data(), terminal.size());
  ASSERT_GT(length, 0);
  terminal.resize(static_cast<std::size_t>(length));
  // The text shows 0:00, so the three short runs are expected to end within the first second.
  EXPECT_NE(terminal.find("[####################] 3/3 runs, 0:00 elapsed"), std::string::npos)
      << terminal;

  const std::filesystem::path errors = dir / "errors.txt";
  {
    test_support::OwnedDescriptor file(errors, O_WRONLY | O_CREAT | O_TRUNC);
    // The same command with a regular file as standard error must leave it empty: a log gets no
    // progress lines.
    runWithError(file.get());
  }
  EXPECT_EQ(readFile(errors), "");
}

// Counts newlines, so a last line that is still being written does not count.
std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until the file holds at least `lines` lines; false if it does not within a minute.
bool waitForLines(const std::filesystem::path& file, std::size_t lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // A file that does not exist yet reads as empty text, so waiting may begin before the program
  // has made it.
  while (lineCount(readFile(file)) < lines) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Rows go to the .partial files while the sweep runs, and the named files are replaced at its end.
// An interruption must therefore leave the earlier files untouched and the partial ones usable.
TEST_F(SweepExecutableTest, AnInterruptionKeepsTheEarlierFilesAndEveryFinishedRun) {
  const std::filesystem::path runs = dir / "runs.csv";
  const std::filesystem::path convergence = dir / "convergence.csv";
  const std::string earlier = "an earlier sweep\n";
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    // Both earlier files are written anew for each signal, so a loss in one round cannot carry
    // over to the next.
    std::ofstream(runs) << earlier;
    std::ofstream(convergence) << earlier;
    // Rows left by the previous signal would satisfy the wait below at once, and the new child
    // would be interrupted before it had finished a run.
    std::filesystem::remove(dir / "convergence.csv.partial");
    const std::filesystem::path errors = dir / "errors.txt";
    test_support::OwnedDescriptor devNull("/dev/null", O_RDWR);
    test_support::OwnedDescriptor errorFile(errors, O_WRONLY | O_CREAT | O_TRUNC);
    // Three runs of each problem: g01's convergence is written within a second, the rest
    // takes several.
    const test_support::ChildProgram program{
        .path = HYBRID_SWEEP_PATH,
        .arguments = {"--problem", "all", "--runs", "3", "--threads", "2", "--runs-csv",
                      runs.string(), "--convergence-csv", convergence.string()},
        .directory = dir,
        .descriptors = {devNull.get(), devNull.get(), errorFile.get()}};
    const pid_t child = test_support::spawn(program);
    ASSERT_GT(child, 0);
    // Two lines mean that more than the header has arrived. The result is checked after the child
    // has been signalled and reaped, so a failure here leaves no process running.
    const bool started = waitForLines(dir / "convergence.csv.partial", 2);
    kill(child, number);
    const std::optional<int> status = test_support::waitFor(child, std::chrono::seconds(30));
    ASSERT_TRUE(started) << "no convergence rows in convergence.csv.partial";
    // The child must end by the signal itself and not by an exit status, so that a shell or script
    // that started it can see that it was interrupted.
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == number) << number;
    EXPECT_EQ(readFile(runs), earlier);
    EXPECT_EQ(readFile(convergence), earlier);
    const std::string partialRuns = (dir / "runs.csv.partial").string();
    const std::string rows = readFile(partialRuns);
    // The runs file must end with a whole row, or it could not be read back below.
    EXPECT_EQ(rows.back(), '\n');
    // Three rows for each of g01's three runs after the header, so at least 10 lines. More are
    // possible, since other problems may have finished by then.
    EXPECT_GE(lineCount(rows), 1 + 3 * 3u) << "the header and g01's three runs";
    const std::string message = readFile(errors);
    // How many runs were done depends on the timing, so the message is compared at its start and
    // its end, with the part between them left open.
    EXPECT_EQ(message.substr(0, 28), "hybrid-sweep: interrupted wi") << message;
    EXPECT_NE(message.find("runs done; the rows so far are in " + partialRuns + " and " +
                           (dir / "convergence.csv.partial").string() + "\n"),
              std::string::npos)
        << message;
    // The partial file is an ordinary runs file: the finished runs can be summarised without
    // repeating them.
    const Outcome summary = runProgram({"--summarize", partialRuns});
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_NE(summary.out.find("| g01 "), std::string::npos);
  }
}

}  // namespace
}  // namespace hybrid
