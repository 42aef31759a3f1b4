/*
 * Runs the console report functions against an in-memory stream and compares the exact text, the
 * points at which it is flushed and the precision left on the stream. Each test first places one
 * feasible particle among infeasible pbest entries, then writes, so the text also shows which
 * entry the report picked. The stream keeps its formatting state between calls, so the order of
 * the calls matters to the digits expected.
 */
#include "experiment/console_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace g01 {
namespace {

// A console buffer that remembers how much text had been written at each flush.
class FlushRecordingBuffer : public std::stringbuf {
 public:
  std::vector<std::size_t> flushedAt;

 protected:
  // std::endl and std::flush reach this through the stream. Returning 0 reports success; -1 would
  // set the stream's badbit and stop later output.
  int sync() override {
    flushedAt.push_back(str().size());
    return 0;
  }
};

class ConsoleReportTest : public testing::Test {
 protected:
  // Every pbest entry infeasible except `index`, which holds `best`.
  void placeBest(int index, const Particle& best) {
    // The fitness of -1000 is lower than the optimum's -15, so a choice made on fitness alone
    // would print one of these entries instead.
    for (Particle& p : swarm.pbest()) {
      p.x.fill(0.25);
      p.violation = 1.0;
      p.fitness = -1000.0;
    }
    // Comes after the loop, which overwrites all entries, this one included.
    swarm.pbest()[index] = best;
  }

  static Particle optimum() {
    Particle p{};
    p.x = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 1};
    p.evaluate();
    return p;
  }

  FlushRecordingBuffer buffer;
  std::ostream console{&buffer};
  SubtractiveGenerator generator;
  Swarm swarm{generator};
};

TEST_F(ConsoleReportTest, OneRunOfOutputForTheOptimum) {
  placeBest(42, optimum());
  writeTimeLine(console, 37.0);
  reportBestOfPbest(console, swarm);
  writeRunIndexLine(console, 0);
  EXPECT_EQ(buffer.str(),
            "\n Total Time taken == 37 seconds.\n"
            "Printing the best of pbest\n"
            "1\t1\t1\t1\t1\t1\t1\t1\t1\t3\t3\t3\t1\t\n"
            "Fitness:-15\t Violation: 0\n"
            "0\n");
}

TEST_F(ConsoleReportTest, LineEndsFlushButTheTimeLineDoesNot) {
  placeBest(0, optimum());
  writeTimeLine(console, 2.0);
  EXPECT_TRUE(buffer.flushedAt.empty());
  reportBestOfPbest(console, swarm);
  writeRunIndexLine(console, 9);
  const std::string text = buffer.str();
  // Two flushes come from the report and one from the run index line. Each recorded size is the
  // end of the text flushed, so the characters just before it show which line caused it.
  ASSERT_EQ(buffer.flushedAt.size(), 3u);
  EXPECT_EQ(text.substr(buffer.flushedAt[0] - 3, 3), "1\t\n") << "after the variables";
  EXPECT_EQ(text.substr(buffer.flushedAt[1] - 3, 3), " 0\n") << "after the violation";
  EXPECT_EQ(buffer.flushedAt[2], text.size());
  EXPECT_EQ(text.substr(text.size() - 2), "9\n");
}

TEST_F(ConsoleReportTest, ReportLeavesPrecisionElevenForLaterTimeLines) {
  placeBest(0, optimum());
  writeTimeLine(console, 1'234'567.0);
  reportBestOfPbest(console, swarm);
  EXPECT_EQ(console.precision(), 11);
  writeTimeLine(console, 1'234'567.0);
  const std::string text = buffer.str();
  // rfind from position 0 can match only at the start, so this checks the first time line, written
  // at the default precision of 6.
  EXPECT_EQ(text.rfind("\n Total Time taken == 1.23457e+06 seconds.\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n Total Time taken == 1234567 seconds.\n"), std::string::npos) << text;
}

struct DigitsCase {
  std::string name;
  double value;
  std::string variableText;  // at precision 6
  std::string fitnessText;   // at precision 11
};

class ConsoleDigitsTest : public ConsoleReportTest,
                          public testing::WithParamInterface<DigitsCase> {};

TEST_P(ConsoleDigitsTest, VariablesAtSixDigitsFitnessAtEleven) {
  Particle best = optimum();
  best.x[0] = GetParam().value;
  // Set directly, without evaluating again, so the same number is printed at both precisions and
  // the violation stays 0.
  best.fitness = GetParam().value;
  placeBest(3, best);
  reportBestOfPbest(console, swarm);
  const std::string text = buffer.str();
  // "Printing the best of " is 21 characters long, so a match at 21 puts the first variable right
  // after the heading.
  EXPECT_EQ(text.find("pbest\n" + GetParam().variableText + "\t1\t"), 21u) << text;
  EXPECT_NE(text.find("Fitness:" + GetParam().fitnessText + "\t Violation: 0\n"), std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Formatting, ConsoleDigitsTest,
    testing::Values(DigitsCase{"ElevenNines", -14.999999999, "-15", "-14.999999999"},
                    DigitsCase{"TwelveNinesRoundToFifteen", -14.9999999999, "-15", "-15"},
                    DigitsCase{"Half", 0.5, "0.5", "0.5"},
                    DigitsCase{"Hundred", 100.0, "100", "100"},
                    DigitsCase{"BelowOneTenThousandth", 0.0000123456789, "1.23457e-05",
                               "1.23456789e-05"},
                    DigitsCase{"SixDigitsRounded", 0.123456789, "0.123457", "0.123456789"}),
    [](const testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace g01
