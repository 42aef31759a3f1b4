/*
 * Runs the whole experiment in memory, on a scripted clock with a string console and a string
 * result file, and checks the texts and counts it leaves behind. The fixture owns all three, and a
 * test sets any failure before calling execute(), since one call performs every run. The seed
 * tests stand apart and call seedFromClock directly.
 */
#include "experiment/experiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/answer_file.h"
#include "support/fake_io.h"
#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

using hybrid::test_support::resultFileWith;
using hybrid::test_support::valuesIn;

// The clock is read three times per run: start, the srand reading, end.
constexpr int clockReadsPerRun = 3;

// Recovers k by rounding, then demands the exact double k / 100.0. Multiplying k by 0.01 instead
// rounds differently for some k and would fail here.
TEST(SeedFromClockTest, IsAHundredthByDivision) {
  for (std::time_t reading = 0; reading < 2000; ++reading) {
    const double seed = seedFromClock(reading);
    const double k = std::round(seed * 100.0);
    ASSERT_GE(k, 0.0);
    ASSERT_LE(k, 99.0);
    ASSERT_EQ(seed, k / 100.0) << "reading " << reading;
  }
}

TEST(SeedFromClockTest, SameSecondSameSeed) {
  EXPECT_EQ(seedFromClock(1'700'000'000), seedFromClock(1'700'000'000));
}

class ExperimentTest : public testing::Test {
 protected:
  void execute() { runExperiment(clock, console, results); }

  // Elapsed time differs per run, so each time line is unique: run 3 starts at 1'700'000'300 and
  // ends at 1'700'000'305, 5 seconds.
  SequenceClock clock{[] {
    std::vector<std::time_t> readings;
    for (int run = 0; run < runCount; ++run) {
      const std::time_t start = 1'700'000'000 + 100 * run;
      readings.insert(readings.end(), {start, start + 1, start + 2 + run});
    }
    return readings;
  }()};
  std::ostringstream console;
  StringResultFile results;
};

TEST_F(ExperimentTest, AppendsHeaderAndTenValuesFourToALine) {
  execute();
  const std::vector<double> values = valuesIn(results.text);
  EXPECT_EQ(values.size(), static_cast<std::size_t>(runCount)) << results.text;
  // Rebuilding the file from its own parsed values checks header, layout and number format, not
  // the values themselves.
  EXPECT_EQ(results.text, resultFileWith(values));
  // One flush for the header, then one per run.
  EXPECT_EQ(results.flushes, 1 + runCount);
}

TEST_F(ExperimentTest, ReadsTheClockThreeTimesPerRunAndReportsTheElapsedSeconds) {
  execute();
  EXPECT_EQ(clock.reads(), runCount * clockReadsPerRun);
  for (int run = 0; run < runCount; ++run) {
    const std::string timeLine =
        "\n Total Time taken == " + std::to_string(2 + run) + " seconds.\n";
    EXPECT_NE(console.str().find(timeLine), std::string::npos) << timeLine;
  }
}

TEST_F(ExperimentTest, WritesTheReportedFitnessOfEachRun) {
  execute();
  const std::string fitnessLabel = "Fitness:";
  std::vector<double> reported;
  const std::string text = console.str();
  // stod skips the blanks after the label and stops at the first character that is not part of the
  // number.
  for (auto at = text.find(fitnessLabel); at != std::string::npos;
       at = text.find(fitnessLabel, at + 1)) {
    reported.push_back(std::stod(text.substr(at + fitnessLabel.size())));
  }
  ASSERT_EQ(reported.size(), static_cast<std::size_t>(runCount));

  // Starts after the header line; extraction by whitespace ignores the four-column layout.
  std::istringstream values(results.text.substr(results.text.find('\n') + 1));
  for (const double fitness : reported) {
    double written = 0.0;
    ASSERT_TRUE(values >> written);
    EXPECT_NEAR(written, fitness, 1e-9);
  }
}

TEST_F(ExperimentTest, ExecutionsStartFromTheProgramStartState) {
  execute();
  const std::string first = results.text;
  // The second execution shares the process with the first, so any generator state left over would
  // change its output.
  SequenceClock sameClock = clock.rewound();
  StringResultFile again;
  std::ostringstream secondConsole;
  runExperiment(sameClock, secondConsole, again);
  EXPECT_EQ(again.text, first);
  EXPECT_EQ(secondConsole.str(), console.str());
}

TEST_F(ExperimentTest, AWriteFailureStopsTheExecution) {
  // The header takes the first flush, so the third belongs to the second run; six clock reads show
  // that no third run began.
  results.failAfterFlushes = 3;
  EXPECT_THROW(execute(), ResultFileError);
  EXPECT_EQ(clock.reads(), 2 * clockReadsPerRun);
}

}  // namespace
}  // namespace g01
