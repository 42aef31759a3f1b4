#include "random/subtractive_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>

namespace hybrid {
namespace {

// A generator seeded once from the program-start state (all-zero table).
SubtractiveGenerator seededFromStart(double seed) {
  SubtractiveGenerator generator;
  generator.seedGenerator(seed);
  return generator;
}

TEST(SubtractiveGeneratorTest, FirstDrawsAfterSeedZero) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  EXPECT_EQ(generator.randomTable()[0], 0.3674206697753857);
  EXPECT_EQ(generator.randomTable()[54], 0.9329700410234658);
  EXPECT_EQ(generator.uniform01(), 0.23723729000853877);
  EXPECT_EQ(generator.uniform01(), 0.2408689572969226);
  EXPECT_EQ(generator.uniform01(), 0.6150536800677031);
  EXPECT_EQ(generator.uniform01(), 0.8884383831551781);
  EXPECT_EQ(generator.uniform01(), 0.5687430188790908);
}

TEST(SubtractiveGeneratorTest, FiftyFifthDrawRefillsAndReturnsNewEntryOne) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  for (int n = 0; n < 54; ++n) generator.uniform01();
  EXPECT_EQ(generator.tablePosition(), 54);
  EXPECT_EQ(generator.uniform01(), 0.5211306974420943);
  EXPECT_EQ(generator.tablePosition(), 1);
  EXPECT_EQ(generator.randomTable()[1], 0.5211306974420943);
}

TEST(SubtractiveGeneratorTest, ReseedingKeepsTheEntriesTheLoopSkips) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  for (int n = 0; n < 500; ++n) generator.uniform01();
  generator.seedGenerator(0.0);
  EXPECT_EQ(generator.tablePosition(), 0);
  EXPECT_EQ(generator.uniform01(), 0.22124770510878677);
  EXPECT_EQ(generator.uniform01(), 0.5806443756115267);
  EXPECT_EQ(generator.uniform01(), 0.24680186322913078);
}

// Blocks of every length from every position, across refills, against single
// draws; take(generator, scratch) returns the block it draws.
template <typename TakeBlock>
void expectBlocksEqualSingleDraws(TakeBlock take) {
  SubtractiveGenerator blocks = seededFromStart(0.37);
  SubtractiveGenerator singles = blocks;
  std::array<double, 130> scratch{};
  for (std::size_t length = 0; length <= scratch.size(); length += 13) {
    for (int offset = 0; offset < 60; ++offset) {
      blocks.uniform01();
      singles.uniform01();
      const std::span<const double> block = take(blocks, std::span(scratch.data(), length));
      ASSERT_EQ(block.size(), length);
      for (std::size_t n = 0; n < length; ++n) {
        ASSERT_EQ(block[n], singles.uniform01()) << "length " << length << ", draw " << n;
      }
      ASSERT_EQ(blocks.drawsSinceSeeding(), singles.drawsSinceSeeding());
      ASSERT_EQ(blocks.tablePosition(), singles.tablePosition());
      ASSERT_EQ(blocks.randomTable(), singles.randomTable());
    }
  }
}

TEST(SubtractiveGeneratorTest, ViewedBlockEqualsSingleDraws) {
  expectBlocksEqualSingleDraws([](SubtractiveGenerator& generator, std::span<double> scratch) {
    return generator.viewUniform01(scratch);
  });
}

// A block that lies in the table as it stands is shown there, not copied.
TEST(SubtractiveGeneratorTest, ViewedBlockWithinTheTableIsNotCopied) {
  SubtractiveGenerator generator = seededFromStart(0.37);
  generator.uniform01();
  std::array<double, 13> scratch{};
  const std::span<const double> block = generator.viewUniform01(scratch);
  EXPECT_EQ(block.data(), generator.randomTable().data() + 2);
  EXPECT_EQ(scratch, (std::array<double, 13>{}));
}

TEST(SubtractiveGeneratorTest, UnseededGeneratorDrawsZeros) {
  SubtractiveGenerator generator;
  for (int n = 0; n < 120; ++n) ASSERT_EQ(generator.uniform01(), 0.0) << "draw " << n;
}

TEST(SubtractiveGeneratorTest, IntegerAndRealDrawsAfterSeedZero) {
  EXPECT_EQ(seededFromStart(0.0).uniformInt(0, 99), 23);
  EXPECT_EQ(seededFromStart(0.0).uniformReal(0.9, 1.0), 0.9237237290008539);
}

TEST(SubtractiveGeneratorTest, DegenerateBoundsCostNoDraw) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  EXPECT_EQ(generator.uniformInt(7, 3), 7);
  EXPECT_EQ(generator.uniformInt(5, 5), 5);
  EXPECT_EQ(generator.uniformReal(2.0, 2.0), 2.0);
  EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
  EXPECT_EQ(generator.uniform01(), 0.23723729000853877);
}

TEST(SubtractiveGeneratorTest, RealDrawWithReversedBoundsStillDraws) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  const double value = generator.uniformReal(3.0, 1.0);
  EXPECT_EQ(generator.drawsSinceSeeding(), 1u);
  EXPECT_EQ(value, 0.23723729000853877 * (1.0 - 3.0) + 3.0);
  EXPECT_GE(value, 1.0);
  EXPECT_LE(value, 3.0);
}

TEST(SubtractiveGeneratorTest, NormalPairConsumesOneAttemptAndIsCached) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  EXPECT_NEAR(generator.normalPolar(), -0.7739083559, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 2u);
  EXPECT_TRUE(generator.hasCachedNormal());
  EXPECT_NEAR(generator.normalPolar(), -0.7847545194, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 2u);
  EXPECT_EQ(generator.uniform01(), 0.6150536800677031);
}

TEST(SubtractiveGeneratorTest, NormalPairIsThePolarTransformOfTheAttempt) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  const double v1 = 2.0 * 0.23723729000853877 - 1.0;
  const double v2 = 2.0 * 0.2408689572969226 - 1.0;
  const double s = v1 * v1 + v2 * v2;
  const double f = std::sqrt(std::log(s) * -2.0 / s);
  EXPECT_EQ(generator.normalPolar(), v2 * f);
  EXPECT_EQ(generator.normalPolar(), v1 * f);
}

void expectSameState(const SubtractiveGenerator& a, const SubtractiveGenerator& b) {
  ASSERT_EQ(a.drawsSinceSeeding(), b.drawsSinceSeeding());
  ASSERT_EQ(a.tablePosition(), b.tablePosition());
  ASSERT_EQ(a.hasCachedNormal(), b.hasCachedNormal());
  ASSERT_EQ(a.randomTable(), b.randomTable());
}

// The polar method on single uniform draws, as defined: the member that
// belongs to the attempt's second draw comes first.
NormalPair polarPairFromSingleDraws(SubtractiveGenerator& generator) {
  double v1 = 0.0;
  double v2 = 0.0;
  double s = 0.0;
  do {
    v1 = 2.0 * generator.uniform01() - 1.0;
    v2 = 2.0 * generator.uniform01() - 1.0;
    s = v1 * v1 + v2 * v2;
  } while (s >= 1.0 || s == 0.0);
  const double f = std::sqrt(std::log(s) * -2.0 / s);
  return {v2 * f, v1 * f};
}

NormalPair twoNormalPolarCalls(SubtractiveGenerator& generator) {
  const double first = generator.normalPolar();
  return {first, generator.normalPolar()};
}

NormalPair oneNormalPolarPairCall(SubtractiveGenerator& generator) {
  return generator.normalPolarPair();
}

NormalPair oneFreshNormalPolarPairCall(SubtractiveGenerator& generator) {
  return generator.freshNormalPolarPair();
}

struct NormalDrawCase {
  const char* name;
  NormalPair (*draw)(SubtractiveGenerator&);
};

class NormalDrawTest : public testing::TestWithParam<NormalDrawCase> {};

// From every table position and across refills: single uniform draws in
// between shift where the attempts fall. No partner is ever left pending.
TEST_P(NormalDrawTest, EqualsThePolarMethodOnSingleDraws) {
  SubtractiveGenerator generator = seededFromStart(0.61);
  SubtractiveGenerator reference = generator;
  for (int n = 0; n < 400; ++n) {
    if (n % 3 == 0) {
      ASSERT_EQ(generator.uniform01(), reference.uniform01());
    }
    const NormalPair pair = GetParam().draw(generator);
    const NormalPair expected = polarPairFromSingleDraws(reference);
    ASSERT_EQ(pair.first, expected.first) << "pair " << n;
    ASSERT_EQ(pair.second, expected.second) << "pair " << n;
    expectSameState(generator, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NormalDrawTest,
    testing::Values(NormalDrawCase{"TwoNormalPolarCalls", twoNormalPolarCalls},
                    NormalDrawCase{"OneNormalPolarPairCall", oneNormalPolarPairCall},
                    NormalDrawCase{"OneFreshNormalPolarPairCall", oneFreshNormalPolarPairCall}),
    [](const testing::TestParamInfo<NormalDrawCase>& info) {
      return std::string(info.param.name);
    });

// Then the pair straddles two polar pairs and leaves a partner pending.
TEST(SubtractiveGeneratorTest, NormalPairWithAPartnerPendingEqualsTwoSingleCalls) {
  SubtractiveGenerator pairs = seededFromStart(0.61);
  pairs.normalPolar();
  SubtractiveGenerator singles = pairs;
  for (int n = 0; n < 100; ++n) {
    const NormalPair pair = pairs.normalPolarPair();
    ASSERT_EQ(pair.first, singles.normalPolar()) << "pair " << n;
    ASSERT_EQ(pair.second, singles.normalPolar()) << "pair " << n;
    ASSERT_TRUE(pairs.hasCachedNormal());
    expectSameState(pairs, singles);
  }
}

TEST(SubtractiveGeneratorTest, CachedNormalSurvivesReseeding) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  generator.normalPolar();
  generator.seedGenerator(0.5);
  EXPECT_NEAR(generator.normalPolar(), -0.7847545194, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
}

TEST(SubtractiveGeneratorTest, IntegerScalingCoversBothEndsOfItsRange) {
  EXPECT_EQ(scaleUniformToInt(0.0, 0, 99), 0);
  EXPECT_EQ(scaleUniformToInt(1.0, 0, 99), 99);
  EXPECT_EQ(scaleUniformToInt(std::nextafter(1.0, 0.0), 0, 99), 99);
  EXPECT_EQ(scaleUniformToInt(0.0999999999, 0, 12), 1);
  EXPECT_EQ(scaleUniformToInt(0.5, 10, 19), 15);
}

}  // namespace
}  // namespace hybrid
