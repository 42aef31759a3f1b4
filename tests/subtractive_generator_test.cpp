/*
 * Holds the generator's uniform, integer, real and normal draws to fixed numbers and to plain
 * reference forms. Many tests copy one generator, advance both copies in step, one by block or
 * pair calls and the other by single draws, and compare values, draw count, position and table.
 * Seeding replaces only part of the table, so the known numbers hold only for a new generator
 * seeded once. A normal draw can also leave a cached partner, which is state apart from the table.
 */
#include "random/subtractive_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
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
  // Entry 0 is checked through the table because no draw returns it: the first draw is entry 1.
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
  // One table yields 54 draws, entries 1 to 54. The next draw refills it and goes on at entry 1,
  // passing over entry 0.
  for (int n = 0; n < 54; ++n) generator.uniform01();
  EXPECT_EQ(generator.tablePosition(), 54);
  EXPECT_EQ(generator.uniform01(), 0.5211306974420943);
  EXPECT_EQ(generator.tablePosition(), 1);
  EXPECT_EQ(generator.randomTable()[1], 0.5211306974420943);
}

TEST(SubtractiveGeneratorTest, ReseedingKeepsTheEntriesTheLoopSkips) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  // 500 draws go through nine refills, so the entries that seeding leaves alone now differ from
  // those of a new generator. The same seed 0 then starts with 0.2212 and not with 0.2372.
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
  // A copy, so both start from the same table, position and draw count.
  SubtractiveGenerator singles = blocks;
  // 130 is more than two tables of 54 draws, so the longest blocks cross at least two refills;
  // length 0 must draw nothing.
  std::array<double, 130> scratch{};
  for (std::size_t length = 0; length <= scratch.size(); length += 13) {
    for (int offset = 0; offset < 60; ++offset) {
      // One single draw before each block shifts where it starts, and shows that single draws and
      // blocks can be mixed.
      blocks.uniform01();
      singles.uniform01();
      const std::span<const double> block = take(blocks, std::span(scratch.data(), length));
      ASSERT_EQ(block.size(), length);
      for (std::size_t n = 0; n < length; ++n) {
        // Only singles draws while the block is read: the span may point into the storage of
        // blocks, which its next draw may change.
        ASSERT_EQ(block[n], singles.uniform01()) << "length " << length << ", draw " << n;
      }
      // Equal values are not enough: the state must agree too, or a later seed or draw would go a
      // different way.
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

// Values that lie in what is generated are shown there, not copied, also
// across the end of a table.
TEST(SubtractiveGeneratorTest, ViewedBlockWithinTheTableIsNotCopied) {
  // After 1 draw the block is entries 2 to 14 of one table. After 50 it is entries 51 to 54 and
  // then 1 to 9 of the next, 4 + 9 = 13 values that must still lie side by side.
  for (const int before : {1, 50}) {
    SubtractiveGenerator generator = seededFromStart(0.37);
    for (int n = 0; n < before; ++n) generator.uniform01();
    std::array<double, 13> scratch{};
    const std::span<const double> block = generator.viewUniform01(scratch);
    EXPECT_NE(block.data(), scratch.data()) << before << " draws before";
    // scratch is still all zeros, so nothing was written to it on the way either.
    EXPECT_EQ(scratch, (std::array<double, 13>{})) << before << " draws before";
  }
}

// The generator written out plainly: one table of 55, refilled in place when
// entry 54 has been drawn, seeded where it stands.
struct PlainGenerator {
  std::array<double, 55> table{};
  int position = 0;

  // Both operands lie between 0 and 1, so one addition is enough. A tiny negative difference such
  // as -1e-20 rounds to exactly 1.0, so 1.0 itself can come out.
  static double wrap(double v) { return v < 0.0 ? v + 1.0 : v; }
  void refill() {
    // The rising order matters, since the table is read while it is rewritten. Entries 0 to 23
    // subtract the old entries 31 to 54, and entries 24 to 54 subtract the new entries 0 to 30: j
    // = 24 already uses the new entry 0.
    for (int j = 0; j < 55; ++j) table[j] = wrap(table[j] - table[j < 24 ? j + 31 : j - 24]);
  }
  void seed(double seed) {
    table[54] = seed;
    double prev = seed;
    double next = 1e-9;
    for (int i = 1; i < 55; ++i) {
      // 21 and 54 share the factor 3, so k takes only the multiples of 3 from 0 to 51: i = 1, 2, 3
      // give 21, 42, 9. With entry 54 that makes 19 entries written; the other 36 keep their old
      // values, so the result depends on the earlier table.
      const int k = (21 * i) % 54;
      table[k] = next;
      // Must come before prev is replaced. From seed 0, entry 21 gets 1e-9, entry 42 gets
      // 0.999999999 and entry 9 gets about 2e-9.
      next = wrap(prev - next);
      prev = table[k];
    }
    for (int r = 0; r < 3; ++r) refill();
    position = 0;
  }
  double draw() {
    // The position moves before the read, so after seeding at position 0 the first draw is entry
    // 1.
    if (++position == 55) {
      refill();
      position = 1;
    }
    return table[position];
  }
};

// Seeding after any number of draws, at the start, inside or at the end of a
// table, and on either side of the end of what is generated ahead, rewrites
// the table that the last draw came from, as the plain form does.
TEST(SubtractiveGeneratorTest, SeedingActsOnTheTableAsItStands) {
  constexpr int block = SubtractiveGenerator::drawsPerBlock;
  for (const int before : {0, 1, 53, 54, 55, 300, block - 1, block, block + 1, 3 * block + 7}) {
    SubtractiveGenerator generator = seededFromStart(0.61);
    PlainGenerator plain;
    plain.seed(0.61);
    for (int n = 0; n < before; ++n) ASSERT_EQ(generator.uniform01(), plain.draw());
    // The generator works ahead in blocks, but must show the table that the last draw came from,
    // as the plain form has it.
    ASSERT_EQ(generator.randomTable(), plain.table) << before << " draws";
    ASSERT_EQ(generator.tablePosition(), plain.position) << before << " draws";
    generator.seedGenerator(0.22);
    plain.seed(0.22);
    // More than two blocks, so that values generated ahead before the new seed would show up if
    // any were still handed out.
    for (int n = 0; n < 2 * block + 5; ++n) {
      ASSERT_EQ(generator.uniform01(), plain.draw()) << before << " draws, then draw " << n;
    }
    ASSERT_EQ(generator.randomTable(), plain.table) << before << " draws";
  }
}

TEST(SubtractiveGeneratorTest, UnseededGeneratorDrawsZeros) {
  SubtractiveGenerator generator;
  // 0 - 0 is not negative, so a refill of an all-zero table leaves it zero; 120 draws cross two
  // refills.
  for (int n = 0; n < 120; ++n) ASSERT_EQ(generator.uniform01(), 0.0) << "draw " << n;
}

TEST(SubtractiveGeneratorTest, IntegerAndRealDrawsAfterSeedZero) {
  // Each line has a new generator, so both scale the same first draw 0.2372: to 23 of 0 to 99, and
  // to 0.9 + 0.2372 * 0.1 = 0.9237.
  EXPECT_EQ(seededFromStart(0.0).uniformInt(0, 99), 23);
  EXPECT_EQ(seededFromStart(0.0).uniformReal(0.9, 1.0), 0.9237237290008539);
}

TEST(SubtractiveGeneratorTest, DegenerateBoundsCostNoDraw) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  // Integer bounds that are equal or reversed give the lower argument back, here 7, without a
  // draw.
  EXPECT_EQ(generator.uniformInt(7, 3), 7);
  EXPECT_EQ(generator.uniformInt(5, 5), 5);
  EXPECT_EQ(generator.uniformReal(2.0, 2.0), 2.0);
  EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
  EXPECT_EQ(generator.uniform01(), 0.23723729000853877);
}

TEST(SubtractiveGeneratorTest, RealDrawWithReversedBoundsStillDraws) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  // Unlike the integer form, only equal real bounds skip the draw. Here 0.2372 * (1 - 3) + 3 gives
  // about 2.5255, which still lies between the two bounds.
  const double value = generator.uniformReal(3.0, 1.0);
  EXPECT_EQ(generator.drawsSinceSeeding(), 1u);
  EXPECT_EQ(value, 0.23723729000853877 * (1.0 - 3.0) + 3.0);
  EXPECT_GE(value, 1.0);
  EXPECT_LE(value, 3.0);
}

TEST(SubtractiveGeneratorTest, NormalPairConsumesOneAttemptAndIsCached) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  // The first two draws give v1 = -0.5255 and v2 = -0.5183, so s = 0.5448 is below 1 and the first
  // attempt is accepted.
  EXPECT_NEAR(generator.normalPolar(), -0.7739083559, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 2u);
  EXPECT_TRUE(generator.hasCachedNormal());
  EXPECT_NEAR(generator.normalPolar(), -0.7847545194, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 2u);
  // The third uniform draw after seed 0: the cached partner took nothing from the sequence.
  EXPECT_EQ(generator.uniform01(), 0.6150536800677031);
}

TEST(SubtractiveGeneratorTest, NormalPairIsThePolarTransformOfTheAttempt) {
  SubtractiveGenerator generator = seededFromStart(0.0);
  const double v1 = 2.0 * 0.23723729000853877 - 1.0;
  const double v2 = 2.0 * 0.2408689572969226 - 1.0;
  const double s = v1 * v1 + v2 * v2;
  const double f = std::sqrt(std::log(s) * -2.0 / s);
  // The member from the second draw comes first and the one from the first draw is cached;
  // swapping them would change every later use of the sequence.
  EXPECT_EQ(generator.normalPolar(), v2 * f);
  EXPECT_EQ(generator.normalPolar(), v1 * f);
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on after it.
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
    // Points outside the unit circle are drawn again, and so is s = 0, which would put log(0) and
    // a division by zero into f.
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

// The three ways to get a pair share one signature, so a plain function pointer can be the test
// parameter.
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
    // An attempt takes two draws and a table yields 54, so without this extra draw each attempt
    // would start at an odd entry and none would straddle a refill.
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
  // Leaves one partner cached before the copy is made, so both generators start with it. Each pair
  // then takes the cached member and the first of a new attempt, and caches that attempt's other
  // member.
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
  // This is the partner from seed 0, not a value of seed 0.5, and the draw count stays at 0. A
  // sequence of normals therefore depends on the seed alone only if nothing is cached when it
  // starts.
  EXPECT_NEAR(generator.normalPolar(), -0.7847545194, 1e-10);
  EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
}

TEST(SubtractiveGeneratorTest, IntegerScalingCoversBothEndsOfItsRange) {
  EXPECT_EQ(scaleUniformToInt(0.0, 0, 99), 0);
  // A uniform value of exactly 1.0 must give the upper end 99 and not 100, one past the range.
  EXPECT_EQ(scaleUniformToInt(1.0, 0, 99), 99);
  EXPECT_EQ(scaleUniformToInt(std::nextafter(1.0, 0.0), 0, 99), 99);
  EXPECT_EQ(scaleUniformToInt(0.0999999999, 0, 12), 1);
  // 10 to 19 are ten values, so 0.5 lies five steps above 10.
  EXPECT_EQ(scaleUniformToInt(0.5, 10, 19), 15);
}

TEST(SubtractiveGeneratorTest, SeedsOutsideTheUnitIntervalAreRefusedAndChangeNothing) {
  const double infinity = std::numeric_limits<double>::infinity();
  // NaN fails every ordered comparison, so the check has to ask whether the seed lies in the
  // range, not whether it lies below or above it.
  for (const double seed : {1.0, 1.01, 42.0, -1e-300, -0.5, std::nan(""), infinity, -infinity}) {
    SubtractiveGenerator generator = seededFromStart(0.5);
    const std::array<double, SubtractiveGenerator::tableSize> before = generator.randomTable();
    try {
      generator.seedGenerator(seed);
      ADD_FAILURE() << "seed " << seed << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("[0, 1)"), std::string::npos) << error.what();
    }
    // The seed must be checked before the first entry is written, or a refused seed would leave a
    // half-changed table.
    EXPECT_EQ(generator.randomTable(), before) << "seed " << seed;
  }
  // The ends of the accepted range: 0 itself and the largest double below 1.
  for (const double seed : {0.0, 0.99, std::nextafter(1.0, 0.0)}) {
    EXPECT_NO_THROW(seededFromStart(seed)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace hybrid
