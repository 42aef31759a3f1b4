/*
 * Checks that the runs CSV can be written and read back without loss, and that bad input is
 * refused with one exact message. Runs built in memory, or rows spelled out as text, go through
 * the reader against a small problem table, and most results are written again and compared as
 * text, so a single string comparison covers each field the writer emits. The later part is a
 * table of malformed files, run one by one through the same reader; each pairs the file texts with
 * the error expected.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sweep/runs_csv.h"

namespace hybrid {
namespace {

// The reader resolves problem names against this table, and its order is the suite order that
// joined files come out in. The fifth value is the f* that a row's error is checked against: -14
// on g01 must carry error 1, and 3 on RC08 also 1. The constraint counts, 9 for g01 and 2 for the
// others, bound the c1, c2, c3 columns.
constexpr ProblemInfo known[] = {{"g01", 13, 9, 0, -15.0, Competition::cec2006},
                                 {"g02", 20, 2, 0, -0.5, Competition::cec2006},
                                 {"RC08", 2, 2, 0, 2.0, Competition::cec2020}};

const std::string header = std::string(runsCsvHeader) + "\n";

// Runs the reader on in-memory files named file1.csv, file2.csv and so on in argument order; the
// expected messages quote those names. A RunsCsvError passes through to the caller.
std::vector<ProblemRuns> read(const std::vector<std::string>& files) {
  // The streams are all built before any source is made and outlive the read: a stream cannot be
  // copied, so a source can only refer to the one here.
  std::vector<std::istringstream> streams(files.begin(), files.end());
  std::vector<RunsCsvSource> sources;
  for (std::size_t i = 0; i < files.size(); ++i) {
    sources.push_back({"file" + std::to_string(i + 1) + ".csv", streams[i]});
  }
  return readRunsCsvs(sources, known);
}

// Builds a run with the checkpoints the reader expects of a CEC 2006 run ending at 5333: one at
// 5000 and one at the end. The best is infeasible by 0.25 at the first and feasible at the second,
// with the same fitness at both. The error is measured from g01's f* of -15, so a run meant for
// another problem needs its errors set again.
RunRecord run(int number, int seed, double fitness, std::optional<std::int64_t> success) {
  const auto checkpoint = [&](std::int64_t evaluations, double violation) {
    return Checkpoint{.evaluations = evaluations,
                      .fitness = fitness,
                      .violation = violation,
                      .error = fitness + 15.0,
                      .tally = {.c1 = 1,
                                .c2 = 2,
                                .c3 = 2,  // g02 has two constraints
                                .meanViolation = violation / 9.0}};
  };
  return {.run = number,
          .seedNumber = seed,
          .checkpoints = {checkpoint(5000, 0.25), checkpoint(5333, 0.0)},
          .successEvaluations = success};
}

// Comparing this text stands in for comparing the structures field by field; a field the writer
// leaves out would go unnoticed.
std::string written(const std::vector<ProblemRuns>& problems) {
  std::ostringstream csv;
  writeRunsCsv(csv, problems);
  return csv.str();
}

TEST(SweepRunsCsvTest, RowsGiveBackTheRunsTheyWereWrittenFrom) {
  const std::vector<ProblemRuns> problems = {
      {"g01", {run(0, 7, -14.9, std::nullopt), run(1, 8, -1.0 / 3.0, 5100)}}};
  const std::string csv = written(problems);
  // Cuts out the first data row, from the end of the header to the next newline. It pins the
  // number format: -14.9 + 15 is not exactly 0.1 in binary, and the digits show it. The last cell
  // is empty because the run has no success count.
  EXPECT_EQ(csv.substr(header.size(), csv.find('\n', header.size()) - header.size()),
            "g01,0,0.07,5000,-14.9,0.25,0.099999999999999645,1,2,2,0.027777777777777776,");
  // The second run brings what the first row lacks: -1/3, which has no finite decimal form and
  // survives only if enough digits are written, and a success count of 5100.
  const std::vector<ProblemRuns> back = read({csv});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(written(back), csv);
}

// The files arrive as g02, then g01 seed 2, then g01 seeds 0 and 1, so neither file order nor
// order of appearance gives the expected text. The reader has to sort problems by the known table
// and runs by seed.
TEST(SweepRunsCsvTest, FilesSplitBySeedAndProblemJoinInSuiteOrderAndSeedOrder) {
  const ProblemRuns g01 = {
      "g01", {run(0, 0, -15.0, 5200), run(1, 1, -14.0, std::nullopt), run(2, 2, -15.0, 5000)}};
  ProblemRuns g02 = {"g02", {run(0, 0, -15.0, std::nullopt)}};
  // The run helper measured these errors from -15. For g02 they must be fitness + 0.5, or the
  // reader would refuse the rows as not matching f*.
  for (Checkpoint& c : g02.runs[0].checkpoints) c.error = c.fitness + 0.5;
  const std::string whole = written({g01, g02});
  const std::string g01Late = written({{"g01", {g01.runs[2]}}});
  const std::string g01Early = written({{"g01", {g01.runs[0], g01.runs[1]}}});
  EXPECT_EQ(written(read({written({g02}), g01Late, g01Early})), whole);
}

// An RC08 run's rows at the given checkpoints, fitness 3 and error 1 at each.
std::string rc08Rows(int seed, const std::vector<std::int64_t>& evaluations) {
  std::string rows;
  for (const std::int64_t count : evaluations) {
    // The seed's number serves as the run column as well, so rows of different seeds belong to
    // different runs. The trailing comma leaves success_evaluations empty.
    rows += "RC08," + std::to_string(seed) + "," + seedText(seed) + "," + std::to_string(count) +
            ",3,0,1,0,0,0,0,\n";
  }
  return rows;
}

// A budget of 1000 ends at 798, after 100, 200, ..., 700; one of 1005 at 101, 201, ..., 704.
const std::vector<std::int64_t> tenthsOf1000 = {100, 200, 300, 400, 500, 600, 700, 798};
// Tenths that are not whole round up: 3 x 100.5 = 301.5 gives 302, while 2 x 100.5 = 201 stays.
// The eighth tenth, 804, lies past the end at 798, so the end itself is the last checkpoint. Both
// lists end alike, which lets a case below tell the two budgets apart by the earlier rows alone.
const std::vector<std::int64_t> tenthsOf1005 = {101, 201, 302, 402, 503, 603, 704, 798};

// A CEC 2020 run has its rows at the tenths of a budget that the file does not state, so the
// reader must accept any set of counts that some budget produces. The competition is not a column
// either; it comes from the known table.
TEST(SweepRunsCsvTest, Cec2020RunsComeBackWithTheirCompetitionAndCheckpoints) {
  const std::string csv = header + rc08Rows(7, tenthsOf1000) + rc08Rows(8, tenthsOf1000);
  const std::vector<ProblemRuns> back = read({csv});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].problem, "RC08");
  EXPECT_EQ(back[0].competition, Competition::cec2020);
  ASSERT_EQ(back[0].runs.size(), 2u);
  EXPECT_EQ(back[0].runs[1].checkpoints.size(), tenthsOf1000.size());
  EXPECT_EQ(written(back), csv);
  // Read on its own, since runs of one problem must share a budget: the 1005 rows next to the 1000
  // ones would be refused.
  EXPECT_EQ(read({header + rc08Rows(7, tenthsOf1005)})[0].runs[0].checkpoints[0].evaluations, 101);
}

// RC02 and RC12 are +inf on parts of the box's edge, where they are infeasible: a sweep can
// write such a best, and must read it back.
TEST(SweepRunsCsvTest, AnInfiniteFitnessAtAnInfeasiblePointReadsBack) {
  // The error is infinite along with the fitness, as inf - 2 is inf. The violation of 0.5 is what
  // makes the row acceptable; an infinite fitness at violation 0 is refused in the error cases.
  std::string csv = header;
  for (const std::int64_t count : tenthsOf1000) {
    csv += "RC08,7,0.07," + std::to_string(count) + ",inf,0.5,inf,0,1,0,0.25,\n";
  }
  EXPECT_EQ(written(read({csv})), csv);
}

TEST(SweepRunsCsvTest, CrlfEndingsAByteOrderMarkAndTrailingBlankLinesReadAsThePlainFile) {
  const std::string plain = written({{"g01", {run(0, 0, -15.0, 5200), run(1, 1, -14.0, 5333)}}});
  std::string crlf;
  // Puts a carriage return before each newline and copies other characters unchanged.
  for (const char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The last variant drops the final newline, so the last row ends with the file. The byte order
  // mark stands in a literal of its own because a hex escape takes in any hex digits that follow
  // it.
  for (const std::string& variant : {crlf, "\xEF\xBB\xBF" + plain, plain + "\n\n", crlf + "\r\n",
                                     plain.substr(0, plain.size() - 1)}) {
    EXPECT_EQ(written(read({variant})), plain) << variant;
  }
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores. The message is compared whole, including file name and line.
struct BadFilesCase {
  std::string name;
  std::vector<std::string> files;
  std::string message;
};

class SweepRunsCsvErrorTest : public testing::TestWithParam<BadFilesCase> {};

// The failure after the read returns from the test at once; without it, files that were wrongly
// accepted would pass silently. An exception of another type is not caught here and fails the test
// through the framework.
TEST_P(SweepRunsCsvErrorTest, RefusesWithOneLineSayingWhereAndWhat) {
  try {
    read(GetParam().files);
    FAIL() << "read without complaint";
  } catch (const RunsCsvError& error) {
    EXPECT_EQ(error.message, GetParam().message);
  }
}

// Together these two rows are a complete, valid run of g01 seed 0.07, so a case that adds to them
// or alters them breaks one rule at a time.
const std::string row5000 = "g01,0,0.07,5000,-14,0.25,1,1,2,3,0.5,\n";
const std::string row5333 = "g01,0,0.07,5333,-14,0,1,0,0,0,0,\n";

INSTANTIATE_TEST_SUITE_P(
    Errors, SweepRunsCsvErrorTest,
    testing::Values(
        BadFilesCase{
            "Empty", {""}, "file1.csv:1: expected the header " + std::string(runsCsvHeader)},
        BadFilesCase{"OtherHeader",
                     {"problem,run\n"},
                     "file1.csv:1: expected the header " + std::string(runsCsvHeader)},
        BadFilesCase{
            "FewColumns", {header + "g01,0,0.07\n"}, "file1.csv:2: expected 12 columns, got 3"},
        BadFilesCase{"UnknownProblem",
                     {header + "g99,0,0.07,5333,-14,0,1,0,0,0,0,\n"},
                     "file1.csv:2: unknown problem 'g99'"},
        BadFilesCase{"SeedNotInHundredths",
                     {header + "g01,0,0.070,5333,-14,0,1,0,0,0,0,\n"},
                     "file1.csv:2: seed must be one of 0.00 to 0.99, got '0.070'"},
        BadFilesCase{"FitnessNotANumber",
                     {header + "g01,0,0.07,5333,x,0,1,0,0,0,0,\n"},
                     "file1.csv:2: fitness must be a number, got 'x'"},
        BadFilesCase{"EvaluationsNotDecimal",
                     {header + "g01,0,0.07,5e3,-14,0,1,0,0,0,0,\n"},
                     "file1.csv:2: evaluations must be a whole number from 1 to "
                     "100000000000000000, got '5e3'"},
        // Counts up to the largest int64 overflowed the checkpoints' arithmetic.
        BadFilesCase{"EvaluationsBeyondAnyRun",
                     {header + "g01,0,0.07,9223372036854775807,-14,0,1,0,0,0,0,\n"},
                     "file1.csv:2: evaluations must be a whole number from 1 to "
                     "100000000000000000, got '9223372036854775807'"},
        BadFilesCase{"Cec2020EvaluationsBeyondAnyRun",
                     {header + "RC08,0,0.07,2000000000000000000,3,0,1,0,0,0,0,\n"},
                     "file1.csv:2: evaluations must be a whole number from 1 to "
                     "100000000000000000, got '2000000000000000000'"},
        BadFilesCase{"ErrorNotFromFstar",
                     {header + "g01,0,0.07,5333,-14,0,1.5,0,0,0,0,\n"},
                     "file1.csv:2: error is not fitness - f* of g01"},
        BadFilesCase{"RowTwice",
                     {header + row5000 + row5333 + row5000},
                     "file1.csv:4: overlapping rows: g01 seed 0.07 at 5000 evaluations, as on "
                     "file1.csv:2"},
        BadFilesCase{"RunInTwoFiles",
                     {header + row5000 + row5333, header + row5333},
                     "file2.csv:2: overlapping rows: g01 seed 0.07 is also in file1.csv"},
        BadFilesCase{"RowsOfARunDisagree",
                     {header + row5000 + "g01,0,0.07,5333,-14,0,1,0,0,0,0,5333\n"},
                     "file1.csv:3: inconsistent rows: g01 seed 0.07 has another run or "
                     "success_evaluations on file1.csv:2"},
        BadFilesCase{"MissingCheckpoint",
                     {header + row5333.substr(0, 4) + "0,0.07,5334" + row5333.substr(15)},
                     "file1.csv: inconsistent rows: g01 seed 0.07 has rows at 5334 evaluations, "
                     "a run that ends there has them at 5000, 5334"},
        BadFilesCase{"OtherBudget",
                     {header + row5000 + row5333 + "g01,1,0.08,5000,-14,0,1,0,0,0,0,\n"},
                     "file1.csv: inconsistent rows: g01 seed 0.08 ends at 5000 evaluations, g01 "
                     "seed 0.07 at 5333"},
        BadFilesCase{"Cec2020RunWithoutATenth",
                     {header + rc08Rows(7, {100, 200, 400, 500, 600, 700, 798})},
                     "file1.csv: inconsistent rows: RC08 seed 0.07 has rows at 100, 200, 400, "
                     "500, 600, 700, 798 evaluations, a run that ends there has them at the "
                     "tenths of its budget"},
        BadFilesCase{"Cec2006CheckpointsOfACec2020Problem",
                     {header + rc08Rows(7, {5000, 5333})},
                     "file1.csv: inconsistent rows: RC08 seed 0.07 has rows at 5000, 5333 "
                     "evaluations, a run that ends there has them at the tenths of its budget"},
        BadFilesCase{"Cec2020RunsWithOtherBudgetsThatEndTogether",
                     {header + rc08Rows(7, tenthsOf1000) + rc08Rows(8, tenthsOf1005)},
                     "file1.csv: inconsistent rows: RC08 seed 0.08 has rows at 101, 201, 302, "
                     "402, 503, 603, 704, 798 evaluations, RC08 seed 0.07 at 100, 200, 300, 400, "
                     "500, 600, 700, 798"},
        BadFilesCase{"SuccessAfterTheEnd",
                     {header + "g01,0,0.07,4986,-14,0,1,0,0,0,0,5000\n"},
                     "file1.csv: inconsistent rows: g01 seed 0.07 succeeds after its last "
                     "evaluation"},
        BadFilesCase{"UnboundedLine",
                     {header + std::string(5000, '\0')},
                     "file1.csv:2: line longer than 4096 characters"},
        BadFilesCase{"UnboundedFirstLine",
                     {std::string(5000, '\0')},
                     "file1.csv:1: line longer than 4096 characters"},
        BadFilesCase{"BlankLineBetweenRows",
                     {header + row5000 + "\n" + row5333},
                     "file1.csv:3: blank line between rows"},
        BadFilesCase{
            "NaNFitness",
            {header + "g01,0,0.07,5333,nan,0,nan,0,0,0,0,\n"},
            "file1.csv:2: fitness must be finite, or infinite at an infeasible point, got 'nan'"},
        BadFilesCase{
            "InfiniteFitness",
            {header + "g01,0,0.07,5333,-inf,0,-inf,0,0,0,0,\n"},
            "file1.csv:2: fitness must be finite, or infinite at an infeasible point, got '-inf'"},
        BadFilesCase{"NaNViolation",
                     {header + "g01,0,0.07,5333,-14,nan,1,0,0,0,0,\n"},
                     "file1.csv:2: violation must be at least 0, got 'nan'"},
        BadFilesCase{"NegativeViolation",
                     {header + "g01,0,0.07,5333,-14,-0.5,1,0,0,0,0,\n"},
                     "file1.csv:2: violation must be at least 0, got '-0.5'"},
        BadFilesCase{"NegativeMeanViolation",
                     {header + "g01,0,0.07,5333,-14,0.5,1,1,1,1,-0.1,\n"},
                     "file1.csv:2: mean_violation must be at least 0, got '-0.1'"},
        BadFilesCase{"CountsThatFall",
                     {header + "g01,0,0.07,5333,-14,0.5,1,2,1,1,0.1,\n"},
                     "file1.csv:2: c1, c2, c3 must rise to at most the 9 constraints of g01, got "
                     "2, 1, 1"},
        BadFilesCase{"MoreCountsThanConstraints",
                     {header + "g01,0,0.07,5333,-14,0.5,1,0,0,10,0.1,\n"},
                     "file1.csv:2: c1, c2, c3 must rise to at most the 9 constraints of g01, got "
                     "0, 0, 10"},
        // The CEC 2020 ranges are apart: 2, 0, 0 is two constraints, 1, 1, 1 three.
        BadFilesCase{"Cec2020CountsBeyondTheConstraints",
                     {header + "RC08,0,0.07,798,3,0.5,1,2,0,0,0.5,\n" +
                      "RC08,0,0.07,700,3,0.5,1,1,1,1,0.5,\n"},
                     "file1.csv:3: c1 + c2 + c3 must be at most the 2 constraints of RC08, got "
                     "1, 1, 1"}),
    [](const testing::TestParamInfo<BadFilesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hybrid
