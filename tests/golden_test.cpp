// A whole execution with a fixed clock, compared byte for byte with recorded
// output: any change to an operation, its arithmetic or its draws shows here.
// After a deliberate change of results, rerun with G01_UPDATE_GOLDEN=1 to record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "experiment/experiment.h"
#include "support/fake_io.h"

namespace g01 {
namespace {

// Three readings per run: start, the srand reading, end. Run 0 takes a million
// seconds (its time line shows precision 6); runs 1 and 2 share one clock second.
std::vector<std::time_t> goldenClockReadings() {
  const std::time_t t = 1'700'000'000;
  std::vector<std::time_t> readings = {t, t, t + 1'000'000};
  std::time_t now = t + 1'000'000;
  for (int run = 1; run < 10; ++run) {
    const std::time_t start = run == 2 ? now : now + 7 * std::time_t{run} + 3;
    readings.insert(readings.end(), {start, start, start + (run == 1 ? 0 : run % 3)});
    now = readings.back();
  }
  return readings;
}

std::string readOrEmpty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void compareWithRecording(const std::string& actual, const std::string& path) {
  if (std::getenv("G01_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::string expected = readOrEmpty(path);
  ASSERT_FALSE(expected.empty()) << "missing recording " << path;
  EXPECT_EQ(actual, expected) << "differs from " << path;
}

TEST(GoldenTranscriptTest, ClockCoversTheCasesItIsMeantTo) {
  const std::vector<std::time_t> readings = goldenClockReadings();
  ASSERT_EQ(readings.size(), 30u);
  EXPECT_GE(readings[2] - readings[0], 1'000'000);
  EXPECT_EQ(readings[4], readings[7]) << "runs 1 and 2 seed in the same second";
  std::set<double> seeds;
  for (int run = 0; run < 10; ++run) seeds.insert(seedFromClock(readings[3 * run + 1]));
  EXPECT_GE(seeds.size(), 8u);
}

TEST(GoldenTranscriptTest, WholeExecutionMatchesTheRecording) {
  SequenceClock clock(goldenClockReadings());
  std::ostringstream console;
  StringResultFile results;
  runExperiment(clock, console, results);
  compareWithRecording(console.str(), "data/golden_console.txt");
  compareWithRecording(results.text, "data/golden_answer.txt");
}

}  // namespace
}  // namespace g01
