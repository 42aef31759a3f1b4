// The plot scripts on crafted files: a file is data, refused unless a tool could have written
// it, and the pictures are of the problem they are said to be of.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "problems/suites.h"
#include "support/temp_dir.h"

namespace hybrid {
namespace {

using test_support::readFile;
using test_support::TempDirTest;

namespace fs = std::filesystem;

// The scripts compare the first line with this text, so a column renamed or moved in one place
// must change in the other.
const std::string sweepHeader =
    "problem,evaluations,error_q1,error_median,error_q3,feasible_rate\n";
const std::string traceHeader = "run,seed,generation,evaluations,draws,fitness,violation\n";

struct ScriptOutcome {
  int status;
  std::string out;
  std::string err;
};

class PlotScriptTest : public TempDirTest {
 protected:
  void SetUp() override {
    // Without gnuplot the test is skipped, not failed. The skip returns at once, before the base
    // class sets up the directory.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
    TempDirTest::SetUp();
  }

  // Runs tools/SCRIPT with the arguments (words without quotes) in the test's directory.
  ScriptOutcome run(const std::string& script, const std::string& arguments) {
    // Changing directory first lets the tests pass bare file names and puts the pictures and both
    // captured streams in the test's own directory. HYBRID_TOOLS_DIR must be a string literal,
    // since it is joined to its neighbours at compile time.
    const std::string command = "cd '" + dir.string() + "' && '" HYBRID_TOOLS_DIR "/" + script +
                                "' " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A script ended by a signal has no exit
    // code and gives -1, which matches no expected status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out.txt"),
            readFile(dir / "err.txt")};
  }

  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a script reads it.
    std::ofstream(dir / name) << text;
  }
};

// The width of a PNG, from its header chunk.
unsigned pngWidth(const fs::path& png) {
  const std::string bytes = readFile(png);
  // Too short to hold the width and height fields. The 0 returned then fails the caller's minimum
  // width.
  if (bytes.size() < 24) return 0;
  unsigned width = 0;
  // The width is four bytes, highest first, after the 8-byte signature and the chunk's length and
  // type: 0, 0, 3, 72 give 3 * 256 + 72 = 840. Without the cast, bytes from 128 up could count as
  // negative.
  for (int i = 16; i < 20; ++i) width = width * 256 + static_cast<unsigned char>(bytes[i]);
  return width;
}

// A name that, pasted into a gnuplot script, would run a shell command.
const std::string injectedName = "x';system('touch${IFS}injected');#";

struct RefusedCase {
  std::string name;
  std::string script;
  // The contents of the file, not its name; the test writes them to data.csv.
  std::string file;
  std::string error;  // after "plot-sweep: data.csv:" or "plot-trace: data.csv:"
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
class PlotRefusalTest : public PlotScriptTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(PlotRefusalTest, AFileNoToolWritesIsRefusedByLineAndNothingIsRun) {
  write("data.csv", GetParam().file);
  const ScriptOutcome outcome = run(GetParam().script, "data.csv");
  EXPECT_EQ(outcome.status, 1);
  // Messages begin with the script's name without its extension: plot-sweep.sh reports as
  // plot-sweep.
  const std::string tool = GetParam().script.substr(0, GetParam().script.find('.'));
  EXPECT_EQ(outcome.err, tool + ": data.csv:" + GetParam().error + "\n");
  // The command in injectedName would create this file in the directory the script runs in, so its
  // absence shows that the name was not executed.
  EXPECT_FALSE(fs::exists(dir / "injected"));
  EXPECT_FALSE(fs::exists(dir / "data.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlotRefusalTest,
    testing::Values(
        RefusedCase{"SweepNameThatIsCode", "plot-sweep.sh",
                    sweepHeader + injectedName + ",100,1,1,1,1\n" + injectedName + ",200,1,1,1,1\n",
                    "2: a problem name is letters, digits and underscores"},
        RefusedCase{"SweepOtherHeader", "plot-sweep.sh", "problem,evaluations\ng01,100\n",
                    "1: expected the header " + sweepHeader.substr(0, sweepHeader.size() - 1)},
        RefusedCase{"SweepErrorThatIsCode", "plot-sweep.sh",
                    sweepHeader + "g01,100,1,1):(system('true')),1\n",
                    "2: expected 6 columns, got 5"},
        RefusedCase{"SweepInfiniteError", "plot-sweep.sh", sweepHeader + "g01,100,1,inf,1,1\n",
                    "2: column 4 must be a finite number"},
        RefusedCase{"TraceSeedThatIsCode", "plot-trace.sh",
                    traceHeader + "0," + injectedName + ",0,100,200,-5,1\n",
                    "2: the seed must be one of 0.00 to 0.99"},
        RefusedCase{"TraceRunThatIsCode", "plot-trace.sh",
                    traceHeader + "0):(system('true')),0.00,0,100,200,-5,1\n",
                    "2: column 1 must be a whole number"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(PlotScriptTest, ASweepOfOneProblemIsWideEnoughForItsTitle) {
  write("one.csv", sweepHeader + "g01,100,20,10,5,0\ng01,449,2,1,0.5,1\n");
  const ScriptOutcome outcome = run("plot-sweep.sh", "one.csv");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The title is about 100 characters of an 11-point font.
  EXPECT_GE(pngWidth(dir / "one.png"), 840u);
}

TEST_F(PlotScriptTest, ATraceIsPlottedAgainstTheFstarOfTheProblemItIsOf) {
  write("trace.csv", traceHeader + "0,0.00,0,100,200,-5,1\n0,0.00,1,449,1862,-6,0\n");
  const ScriptOutcome byDefault = run("plot-trace.sh", "trace.csv");
  ASSERT_EQ(byDefault.status, 0) << byDefault.err;
  // Without --problem the trace is taken to be g01's.
  EXPECT_EQ(byDefault.out, "wrote trace.png: g01, the error against f* = -15\n");
  for (const hybrid::ProblemInfo& problem : hybrid::problemTable) {
    const std::string name(problem.name);
    const ScriptOutcome outcome = run("plot-trace.sh", "--problem " + name + " trace.csv");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string prefix = "wrote trace.png: " + name + ", the error against f* = ";
    // Also guards the pointer arithmetic below: output shorter than the prefix fails here, before
    // strtod could start past its end.
    ASSERT_EQ(outcome.out.substr(0, prefix.size()), prefix);
    // Exact equality, so the script has to print f* with enough digits to give the same double
    // back.
    EXPECT_EQ(std::strtod(outcome.out.c_str() + prefix.size(), nullptr), problem.fstar) << name;
  }
  const ScriptOutcome unknown = run("plot-trace.sh", "--problem g25 trace.csv");
  // An unknown problem name exits with 2, whereas a refused file exits with 1.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "plot-trace: unknown problem 'g25'; the problems are " +
                             hybrid::problemRanges() + "\n");
}

}  // namespace
}  // namespace hybrid
