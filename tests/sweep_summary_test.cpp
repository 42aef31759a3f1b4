/*
 * Checks how the runs of a sweep are reduced to summary figures and how these are printed as CSV,
 * JSON and table, and then the quartiles of the convergence CSV. Runs are made by small helpers
 * and ranked by the summariser at each checkpoint, feasible ones first; best, median and worst are
 * read off that ranking, while means and deviations cover all runs. CEC 2006 problems are
 * summarised by error and success, CEC 2020 ones by f and violation, and the two kinds stay apart
 * up to the writers. Helpers store the seed in c1 of the tally, so a test can see which run was
 * taken as the median.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sweep/convergence.h"
#include "sweep/summary.h"
#include "sweep/summary_formats.h"

namespace hybrid {
namespace {

// The f* that the helpers add to an error to get a matching fitness.
constexpr double fstar = -15.0;

// A run whose best is the same at its only checkpoint, 1000 evaluations.
RunRecord runEndingAt(int seed, double error, double violation,
                      std::optional<std::int64_t> success = std::nullopt) {
  const Checkpoint end{.evaluations = 1000,
                       .fitness = fstar + error,
                       .violation = violation,
                       .error = error,
                       .tally = {.c1 = seed, .meanViolation = violation / 9.0}};
  return {.run = seed, .seedNumber = seed, .checkpoints = {end}, .successEvaluations = success};
}

ProblemSummary summaryOf(std::vector<RunRecord> runs) {
  return summarizeProblem({.problem = "g01", .runs = std::move(runs)});
}

// Worked through: the ranked errors are 1, 2, 3, -20, -10, so the median is the third, 3, and the
// worst is -10, although -20 is the lowest error of all. The mean of the five is -4.8, and 3 of 5
// runs are feasible.
TEST(SweepSummaryTest, OrdersTheRunsByTheFeasibilityRule) {
  // Feasible runs first, by error; infeasible ones after them, by violation alone, whatever
  // their error: seeds 2, 4, 0, 3, 1.
  const ProblemSummary summary =
      summaryOf({runEndingAt(0, 3.0, 0.0), runEndingAt(1, -10.0, 0.5), runEndingAt(2, 1.0, 0.0),
                 runEndingAt(3, -20.0, 0.1), runEndingAt(4, 2.0, 0.0)});
  ASSERT_EQ(summary.checkpoints.size(), 1u);
  const CheckpointSummary& end = summary.checkpoints[0];
  EXPECT_EQ(end.evaluations, 1000);
  EXPECT_EQ(end.best, 1.0);
  EXPECT_EQ(end.median, 3.0);
  EXPECT_EQ(end.worst, -10.0);
  EXPECT_EQ(end.medianTally.c1, 0) << "the tally is the median run's, seed 0";
  const std::vector<double> errors = {3.0, -10.0, 1.0, -20.0, 2.0};
  double mean = 0.0;
  // Dividing each term before adding may round differently from dividing the sum, hence the
  // comparisons below that allow a few units in the last place.
  for (const double error : errors) mean += error / 5.0;
  double squares = 0.0;
  for (const double error : errors) squares += (error - mean) * (error - mean);
  EXPECT_DOUBLE_EQ(end.mean, mean);
  ASSERT_TRUE(end.standardDeviation.has_value());
  // The divisor is one less than the number of runs, the sample deviation: 4 for these five.
  EXPECT_DOUBLE_EQ(*end.standardDeviation, std::sqrt(squares / 4.0));
  EXPECT_EQ(summary.feasibleRate, 0.6);
}

// With an even number of runs the lower of the two middle ones is taken, never their average, so
// the median is an actual run with a tally of its own.
TEST(SweepSummaryTest, TheMedianIsTheRunAtPositionHalfRoundedUp) {
  struct Case {
    int runs;
    double median;  // errors are 1, 2, ... by seed
  };
  for (const Case& c : {Case{1, 1.0}, Case{2, 1.0}, Case{3, 2.0}, Case{4, 2.0}, Case{25, 13.0}}) {
    std::vector<RunRecord> runs;
    // Pushed from the highest error to the lowest, so a summary that trusted the input order would
    // pick the wrong run for 2, 4 and other even counts.
    for (int seed = c.runs - 1; seed >= 0; --seed) runs.push_back(runEndingAt(seed, seed + 1.0, 0));
    EXPECT_EQ(summaryOf(runs).checkpoints[0].median, c.median) << c.runs << " runs";
  }
  // The index counts from 0, so position 13 of 25 is index 12.
  EXPECT_EQ(medianIndex(25), 12u);
}

// With equal errors and violations the middle of three must remain seed 1. A sort that reorders
// equal runs could report another run's tally.
TEST(SweepSummaryTest, TiedBestsKeepTheirSeedOrder) {
  const ProblemSummary summary =
      summaryOf({runEndingAt(0, 0.0, 0.0), runEndingAt(1, 0.0, 0.0), runEndingAt(2, 0.0, 0.0)});
  EXPECT_EQ(summary.checkpoints[0].medianTally.c1, 1);
}

// The sample deviation divides by the number of runs less one, which is 0 here, so it is absent
// rather than NaN or 0. This holds for the errors and for the success counts separately.
TEST(SweepSummaryTest, SingleRunHasNoStandardDeviation) {
  const ProblemSummary summary = summaryOf({runEndingAt(0, 1.0, 0.0, 400)});
  EXPECT_FALSE(summary.checkpoints[0].standardDeviation.has_value());
  ASSERT_TRUE(summary.success.has_value());
  EXPECT_FALSE(summary.success->standardDeviation.has_value());
  EXPECT_EQ(summary.success->performance, 400.0);
}

// The counts are given out of order, so the median of 2000 depends on sorting them. The deviation
// is sqrt((1000² + 1000² + 0) / 2) = 1000. With no failures the performance equals the mean.
TEST(SweepSummaryTest, SuccessPerformanceWhenEveryRunSucceeds) {
  const ProblemSummary summary =
      summaryOf({runEndingAt(0, 0.0, 0.0, 1000), runEndingAt(1, 0.0, 0.0, 3000),
                 runEndingAt(2, 0.0, 0.0, 2000)});
  EXPECT_EQ(summary.successRate, 1.0);
  ASSERT_TRUE(summary.success.has_value());
  EXPECT_EQ(summary.success->min, 1000);
  EXPECT_EQ(summary.success->median, 2000);
  EXPECT_EQ(summary.success->max, 3000);
  EXPECT_EQ(summary.success->mean, 2000.0);
  EXPECT_EQ(summary.success->standardDeviation, 1000.0);
  EXPECT_EQ(summary.success->performance, 2000.0);
}

// Mean, median and the like cover the successful runs alone, here 1000 and 3000; the failures
// enter through the performance factor. Seed 1 is feasible without succeeding, which is why the
// feasible rate, 3 of 4, exceeds the success rate, 2 of 4.
TEST(SweepSummaryTest, SuccessPerformanceCountsTheFailuresAsRuns) {
  const ProblemSummary summary =
      summaryOf({runEndingAt(0, 0.0, 0.0, 3000), runEndingAt(1, 5.0, 0.0),
                 runEndingAt(2, 0.0, 0.0, 1000), runEndingAt(3, 5.0, 2.0)});
  EXPECT_EQ(summary.successRate, 0.5);
  EXPECT_EQ(summary.feasibleRate, 0.75);
  ASSERT_TRUE(summary.success.has_value());
  EXPECT_EQ(summary.success->median, 1000) << "position 1 of 2";
  EXPECT_EQ(summary.success->mean, 2000.0);
  EXPECT_EQ(summary.success->performance, 4000.0) << "2000 x 4 runs / 2 successes";
}

// The performance divides by the number of successes, so with none the whole group is absent,
// while the success rate is still a plain 0.
TEST(SweepSummaryTest, NoSuccessLeavesTheSuccessFiguresOut) {
  const ProblemSummary summary = summaryOf({runEndingAt(0, 5.0, 0.0), runEndingAt(1, 5.0, 1.0)});
  EXPECT_EQ(summary.successRate, 0.0);
  EXPECT_FALSE(summary.success.has_value());
}

// Prints CEC 2006 summaries alone; the empty CEC 2020 list must add no heading or blank line to
// the output.
std::string formatted(const std::vector<ProblemSummary>& summaries, SummaryFormat format) {
  std::ostringstream out;
  writeSummary(out, {.cec2006 = summaries, .cec2020 = {}}, format);
  return out.str();
}

// In the first row the median of two runs is the better one, seed 1, so c1 is 1. One success in
// two runs gives 600 x 2 / 1 = 1200 and an empty success_std. The second row has a single run
// without success: std is empty, and so are the six cells after the success rate.
TEST(SweepSummaryFormatTest, CsvHasTheDocumentedColumnsAndEmptySuccessCells) {
  const std::vector<ProblemSummary> summaries = {
      summaryOf({runEndingAt(0, 0.1, 0.0), runEndingAt(1, 0.0, 0.0, 600)}),
      summaryOf({runEndingAt(0, 5.0, 2.0)})};
  EXPECT_EQ(formatted(summaries, SummaryFormat::csv),
            "problem,evaluations,best,median,worst,c1,c2,c3,mean_violation,mean,std,"
            "feasible_rate,success_rate,success_min,success_median,success_max,success_mean,"
            "success_std,success_performance\n"
            "g01,1000,0,0,0.10000000000000001,1,0,0,0,0.050000000000000003,0.070710678118654766,"
            "1,0.5,600,600,600,600,,1200\n"
            "g01,1000,5,5,5,0,0,0,0.22222222222222221,5,,0,0,,,,,,\n");
}

// The record built by summaryRecord is the reference: equal sizes and a lookup of each name show
// that the JSON has the same set of fields.
TEST(SweepSummaryFormatTest, JsonHoldsTheCsvFiguresUnderTheSameNames) {
  const std::vector<ProblemSummary> summaries = {
      summaryOf({runEndingAt(0, 0.1, 0.0), runEndingAt(1, 5.0, 1.0)})};
  const nlohmann::json records = nlohmann::json::parse(formatted(summaries, SummaryFormat::json));
  ASSERT_EQ(records.size(), 1u);
  const Record expected = summaryRecord(summaries[0], summaries[0].checkpoints[0]);
  ASSERT_EQ(records[0].size(), expected.size());
  for (const Field& field : expected) {
    // Looking up with at throws when a name is missing, where the plain index on a constant object
    // would be undefined.
    const nlohmann::json& value = records[0].at(std::string(field.name));
    if (std::holds_alternative<std::monostate>(field.value)) {
      EXPECT_TRUE(value.is_null()) << field.name;
    }
    // Doubles must come back bit for bit, so the writer has to print enough digits. Values of
    // other types pass through this loop with just their presence checked; two of the fields are
    // looked at below.
    if (const double* number = std::get_if<double>(&field.value)) {
      EXPECT_EQ(value.get<double>(), *number) << field.name;
    }
  }
  EXPECT_EQ(records[0]["problem"], "g01");
  EXPECT_EQ(records[0]["success_min"], nullptr);
}

// Seven lines are two blocks of three, two lines of heading and one of data, with an empty line
// between. The first block holds the errors at a checkpoint, the second the rates and success
// figures of the problem.
TEST(SweepSummaryFormatTest, TableHasOneRowPerCheckpointAndOnePerProblem) {
  const std::string table =
      formatted({summaryOf({runEndingAt(0, 0.0, 0.0, 600)})}, SummaryFormat::table);
  std::istringstream lines(table);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 7u) << table;
  // A search from the end limited to position 0 tests for a prefix, so the columns further right
  // can change without breaking this.
  EXPECT_EQ(rows[0].rfind("| problem | evaluations | best error |", 0), 0u) << rows[0];
  EXPECT_EQ(rows[2].rfind("| g01     |        1000 | 0.0000e+00 |", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[6].rfind("| g01     |     100% |       100% |         600 |", 0), 0u) << rows[6];
}

// A CEC 2020 run's bests (f, violation) at 10,000 and at 99,914 evaluations; its tally's c1
// is its seed, to tell the median run's.
RunRecord cec2020Run(int seed, std::pair<double, double> tenth, std::pair<double, double> end) {
  const auto checkpoint = [&](std::int64_t evaluations, std::pair<double, double> best) {
    return Checkpoint{.evaluations = evaluations,
                      .fitness = best.first,
                      .violation = best.second,
                      .error = best.first - 1.0,
                      .tally = {.c1 = seed, .meanViolation = best.second}};
  };
  return {.run = seed,
          .seedNumber = seed,
          .checkpoints = {checkpoint(10'000, tenth), checkpoint(99'914, end)},
          .successEvaluations = std::nullopt};
}

ProblemRuns cec2020Runs(std::string problem, std::vector<RunRecord> runs) {
  return {
      .problem = std::move(problem), .runs = std::move(runs), .competition = Competition::cec2020};
}

// Seeds 0 and 4 turn feasible between the two checkpoints, so each checkpoint must be ranked
// afresh; keeping the first order would give the wrong median at the end.
TEST(Cec2020SummaryTest, FiguresOfFAtEveryCheckpointInTheFeasibilityOrder) {
  const Cec2020ProblemSummary summary = summarizeCec2020Problem(cec2020Runs(
      "RC15", {cec2020Run(0, {5.0, 0.2}, {3.0, 0.0}), cec2020Run(1, {1.0, 0}, {1.0, 0}),
               cec2020Run(2, {-4.0, 0.1}, {-4.0, 0.1}), cec2020Run(3, {2.0, 0}, {2.0, 0}),
               cec2020Run(4, {0.5, 0.3}, {2.5, 0})}));
  EXPECT_EQ(summary.problem, "RC15");
  ASSERT_EQ(summary.checkpoints.size(), 2u);
  // At 10,000: seeds 1 and 3 feasible, then 2, 0 and 4 by violation, whatever their f.
  const Cec2020CheckpointSummary& tenth = summary.checkpoints[0];
  EXPECT_EQ(tenth.evaluations, 10'000);
  EXPECT_EQ(tenth.best, 1.0);
  EXPECT_EQ(tenth.median, -4.0);
  EXPECT_EQ(tenth.worst, 0.5);
  EXPECT_EQ(tenth.medianTally.c1, 2);
  // The comparison is exact, so this adds f in the order the runs were given and divides once, as
  // the summary has to. Adding in ranked order could change the last bits. The deviation and the
  // mean violation below follow the same order.
  EXPECT_EQ(tenth.mean, ((((5.0 + 1.0) + -4.0) + 2.0) + 0.5) / 5.0);
  double squares = 0.0;
  for (const double f : {5.0, 1.0, -4.0, 2.0, 0.5}) squares += (f - tenth.mean) * (f - tenth.mean);
  ASSERT_TRUE(tenth.standardDeviation.has_value());
  EXPECT_EQ(*tenth.standardDeviation, std::sqrt(squares / 4.0));
  EXPECT_EQ(tenth.feasibleRate, 0.4);
  EXPECT_EQ(tenth.meanViolation, ((((0.2 + 0.0) + 0.1) + 0.0) + 0.3) / 5.0);
  // At the end seeds 4 and 0 have found feasible points: 1, 3, 4, 0, then 2.
  const Cec2020CheckpointSummary& end = summary.checkpoints[1];
  EXPECT_EQ(end.evaluations, 99'914);
  EXPECT_EQ(end.best, 1.0);
  EXPECT_EQ(end.median, 2.5);
  EXPECT_EQ(end.worst, -4.0);
  EXPECT_EQ(end.medianTally.c1, 4);
  EXPECT_EQ(end.feasibleRate, 0.8);
  EXPECT_EQ(end.meanViolation, 0.1 / 5.0);
}

// The two competitions alternate in the input. Each list keeps the order of its input and is not
// sorted by name: RC08 stays ahead of RC01.
TEST(Cec2020SummaryTest, EachProblemIsSummarisedByItsCompetition) {
  const std::vector<ProblemRuns> problems = {
      cec2020Runs("RC08", {cec2020Run(0, {2.0, 0}, {2.0, 0})}),
      {.problem = "g01", .runs = {runEndingAt(0, 1.0, 0.0)}},
      cec2020Runs("RC01", {cec2020Run(0, {2.0, 0}, {2.0, 0})}),
      {.problem = "g02", .runs = {runEndingAt(0, 1.0, 0.0)}}};
  const SweepSummary summary = summarizeSweep(problems);
  ASSERT_EQ(summary.cec2006.size(), 2u);
  ASSERT_EQ(summary.cec2020.size(), 2u);
  EXPECT_EQ(summary.cec2006[0].problem, "g01");
  EXPECT_EQ(summary.cec2006[1].problem, "g02");
  EXPECT_EQ(summary.cec2020[0].problem, "RC08");
  EXPECT_EQ(summary.cec2020[1].problem, "RC01");
}

// Takes both suites at once. The overload for a plain list of summaries above gives the text of
// the CEC 2006 part alone, which the mixed test uses as its reference.
std::string formatted(const SweepSummary& summary, SummaryFormat format) {
  std::ostringstream out;
  writeSummary(out, summary, format);
  return out.str();
}

const std::string cec2020Header =
    "problem,evaluations,best,median,mean,worst,std,feasible_rate,mean_violation,c1,c2,c3\n";

// At 10,000 seed 3 has the lower f, 0.5, but is infeasible, so seed 4 with 1.0 is both best and
// median, and the worst reads lower than the best. At the end both are feasible and seed 4 leads
// with 0.5.
SweepSummary cec2020Only() {
  return {
      .cec2006 = {},
      .cec2020 = {summarizeCec2020Problem(cec2020Runs(
          "RC15", {cec2020Run(3, {0.5, 0.25}, {0.75, 0}), cec2020Run(4, {1.0, 0}, {0.5, 0})}))}};
}

// The first row's mean is (0.5 + 1) / 2 = 0.75 and its mean violation 0.25 / 2 = 0.125. RC08 has a
// single run, so its std cells are empty.
TEST(Cec2020SummaryFormatTest, CsvHasTheCompetitionsColumns) {
  SweepSummary single = cec2020Only();
  single.cec2020.push_back(
      summarizeCec2020Problem(cec2020Runs("RC08", {cec2020Run(0, {2.0, 0}, {2.0, 0})})));
  EXPECT_EQ(formatted(single, SummaryFormat::csv),
            cec2020Header +
                "RC15,10000,1,1,0.75,0.5,0.35355339059327379,0.5,0.125,4,0,0\n"
                "RC15,99914,0.5,0.5,0.625,0.75,0.17677669529663689,1,0,4,0,0\n"
                "RC08,10000,2,2,2,2,,1,0,0,0,0\n"
                "RC08,99914,2,2,2,2,,1,0,0,0,0\n");
}

// The CEC 2006 block comes first, then an empty line, then the CEC 2020 block, each exactly as it
// would be printed alone.
TEST(Cec2020SummaryFormatTest, AMixedSweepWritesOneTablePerSuite) {
  SweepSummary mixed = cec2020Only();
  mixed.cec2006.push_back(summaryOf({runEndingAt(0, 5.0, 2.0)}));
  const std::string cec2006Csv = formatted(mixed.cec2006, SummaryFormat::csv);
  const std::string cec2020Csv = formatted(cec2020Only(), SummaryFormat::csv);
  EXPECT_EQ(formatted(mixed, SummaryFormat::csv), cec2006Csv + "\n" + cec2020Csv);

  const std::string table = formatted(mixed, SummaryFormat::table);
  EXPECT_EQ(table, formatted(mixed.cec2006, SummaryFormat::table) + "\n" +
                       formatted(cec2020Only(), SummaryFormat::table));
  EXPECT_NE(table.find("| problem | evaluations |       best f |"), std::string::npos) << table;
  EXPECT_NE(table.find("| RC15    |       99914 | 5.000000e-01 |"), std::string::npos) << table;

  // JSON does not split by suite: one array holds the CEC 2006 record followed by a record for
  // each of RC15's two checkpoints. Records of the two suites have different keys, so a consumer
  // must not assume one set for the array.
  const nlohmann::json records = nlohmann::json::parse(formatted(mixed, SummaryFormat::json));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["problem"], "g01");
  EXPECT_TRUE(records[0].contains("success_rate"));
  EXPECT_EQ(records[1]["problem"], "RC15");
  const Record expected = cec2020SummaryRecord(mixed.cec2020[0], mixed.cec2020[0].checkpoints[0]);
  ASSERT_EQ(records[1].size(), expected.size());
  for (const Field& field : expected) {
    ASSERT_TRUE(records[1].contains(std::string(field.name))) << field.name;
    if (const double* number = std::get_if<double>(&field.value)) {
      EXPECT_EQ(records[1][std::string(field.name)].get<double>(), *number) << field.name;
    }
  }
  EXPECT_EQ(records[2]["evaluations"], 99'914);
}

// With five runs the quartiles are positions 2, 3 and 4. At 100 the ranked errors are 3, 4, 5, 6,
// -9, giving 4, 5, 6 with 4 of 5 feasible; at 449 they are 0.25, 0.5, 1, 2, 4, giving 0.5, 1, 2.
TEST(SweepConvergenceTest, QuartilesAreRunsAtTheirPositionsInTheFeasibilityOrder) {
  // Per run: (violation, error) after 100 and after 449 evaluations. At 100 the infeasible run
  // ranks last despite its lowest error.
  const auto trace = [](double violation100, double error100, double error449) {
    // A sample holds evaluations, fitness, violation and error, in that order.
    return ConvergenceTrace{{100, fstar + error100, violation100, error100},
                            {449, fstar + error449, 0.0, error449}};
  };
  const ProblemConvergence g01{"g01",
                               {trace(0.0, 4.0, 0.5), trace(2.0, -9.0, 0.25), trace(0.0, 3.0, 1.0),
                                trace(0.0, 5.0, 2.0), trace(0.0, 6.0, 4.0)}};
  std::ostringstream csv;
  writeConvergenceCsv(csv, {g01});
  EXPECT_EQ(csv.str(),
            "problem,evaluations,error_q1,error_median,error_q3,feasible_rate\n"
            "g01,100,4,5,6,0.80000000000000004\n"
            "g01,449,0.5,1,2,1\n");
}

// The epsilon method's runs end after different numbers of generations: a run that has ended
// stands with its last sample, and the row's evaluations are the most any run has made.
TEST(SweepConvergenceTest, ARunThatEndedEarlierStandsWithItsLastSample) {
  // Rows pair the samples by position, not by evaluation count. In the second row the first run
  // still counts with its error of 3, next to 1 at 440 and 2 at 449: ranked 1, 2, 3, under the
  // largest count, 449. Dropping the ended run would leave two runs and other quartiles.
  const ProblemConvergence g01{
      "g01",
      {ConvergenceTrace{{100, fstar + 3.0, 0.0, 3.0}},
       ConvergenceTrace{{100, fstar + 5.0, 0.0, 5.0}, {440, fstar + 1.0, 0.0, 1.0}},
       ConvergenceTrace{{100, fstar + 4.0, 0.0, 4.0}, {449, fstar + 2.0, 0.0, 2.0}}}};
  std::ostringstream csv;
  writeConvergenceCsv(csv, {g01});
  EXPECT_EQ(csv.str(),
            "problem,evaluations,error_q1,error_median,error_q3,feasible_rate\n"
            "g01,100,3,4,5,1\n"
            "g01,449,1,2,3,1\n");
}

}  // namespace
}  // namespace hybrid
