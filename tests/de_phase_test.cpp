/*
 * Checks one differential-evolution phase over a swarm of records, from its small steps up to
 * whole calls. The early tests pin down single kernels: donor ordering, bound repair, the
 * replacement rule and trial construction. The later ones run the phase on a seeded swarm and
 * compare it bit for bit with a plain reference written in this file. Random draws are the shared
 * thread: a test copies the generator before a call, replays the copy to predict the values, and
 * compares draw counts. A draw added, dropped or moved in the code under test therefore shows up
 * as a failure even where the results look plausible.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "swarm/de_kernels.h"
#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

// Equal NaN bit patterns count as identical here, which a comparison with == would not allow.
bool identical(const Particle& a, const Particle& b) {
  // Bit for bit, so -0.0 and +0.0 differ; a Particle is 15 doubles with no padding.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(&a, &b, sizeof(Particle)) == 0;
}

// The result points into pbest and copies nothing, so pbest must outlive it, and a later change to
// a donor entry is seen through it.
DonorRecords recordsOf(const Particles& pbest, const Donors& donors) {
  DonorRecords records;
  for (int n = 0; n < donorCount; ++n) records[n] = &pbest[donors[n]];
  return records;
}

// Gives the lowest differing index, or -1 when the two swarms match bit for bit; callers compare
// with -1 so that a failure prints the entry to look at.
int firstDifference(const Particles& a, const Particles& b) {
  for (int i = 0; i < swarmSize; ++i) {
    if (!identical(a[i], b[i])) return i;
  }
  return -1;
}

// Test names must be unique within a suite and made of letters and digits, so the case tables use
// names without spaces.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// ---------------------------------------------------------------------------
// Donor sort

struct DonorSortCase {
  const char* name;
  std::array<double, donorCount> violations;  // in the order drawn
  // Read as sorted position to draw position: {2, 1, 0, 3, 4} means the third donor drawn comes
  // first and the first one drawn comes third.
  std::array<int, donorCount> drawPositions;  // where each sorted donor was drawn
};

class DonorSortTest : public testing::TestWithParam<DonorSortCase> {};

// The expected order is that of the exchange sort in referenceCall, which is not stable. For
// violations 1, 1, 0, 2, 2 the 0 at position 2 swaps with position 0, which carries the first 1
// behind the second, hence 2, 1, 0, 3, 4. A stable sort would give 2, 0, 1, 3, 4 and fail.
TEST_P(DonorSortTest, EndsInTheExchangeSortsOrder) {
  const DonorSortCase& c = GetParam();
  // Donors sit at entries 10 to 14, so a sort that mixed up draw positions and swarm indices would
  // read the untouched entries at the start.
  constexpr int firstIndex = 10;
  Particles pbest{};
  Donors donors;
  for (int n = 0; n < donorCount; ++n) {
    donors[n] = firstIndex + n;
    pbest[donors[n]].violation = c.violations[n];
    // Falling fitness: a sort that looked at fitness would reverse equal violations.
    pbest[donors[n]].fitness = -n;
  }
  const DonorRecords sorted = sortedDonorRecords(donors, pbest);
  for (int n = 0; n < donorCount; ++n) {
    // The pointer difference recovers the draw position, which works because the sorted records
    // point into pbest itself.
    EXPECT_EQ(sorted[n] - &pbest[firstIndex], c.drawPositions[n]) << "sorted position " << n;
  }
}

// OneOutOfPlaceMovesOthers traced: the last 0 swaps with the 1 at position 1, giving draws 0, 4,
// 2, 3, 1 with violations 0, 0, 1, 2, 1; then the 2 swaps with the final 1, giving 0, 4, 2, 1, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DonorSortTest,
    testing::Values(DonorSortCase{"TiedDonorsEndInReverse", {1, 1, 0, 2, 2}, {2, 1, 0, 3, 4}},
                    DonorSortCase{"AllFeasibleKeepTheirOrder", {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
                    DonorSortCase{"AscendingKeepTheirOrder", {0, 0, 1, 1, 2}, {0, 1, 2, 3, 4}},
                    DonorSortCase{"OneOutOfPlaceMovesOthers", {0, 1, 1, 2, 0}, {0, 4, 2, 1, 3}},
                    DonorSortCase{"WorstDrawnFirstEndsLast", {3, 0, 0, 0, 0}, {1, 2, 3, 4, 0}},
                    DonorSortCase{"DescendingIsReversed", {4, 3, 2, 1, 0}, {4, 3, 2, 1, 0}},
                    // No pair with the NaN is ever exchanged; the others still are.
                    DonorSortCase{"NaNStaysWhereTheLoopLeavesIt",
                                  {1, std::numeric_limits<double>::quiet_NaN(), 0, 2, 2},
                                  {2, 1, 0, 3, 4}}),
    caseName<DonorSortCase>);

// ---------------------------------------------------------------------------
// Bound repair

struct RepairCase {
  const char* name;
  double lo;
  double hi;
  double v;
  // Ignored when redrawn is true; those rows hold 0 here.
  double reflected;  // the result when not redrawn
  bool redrawn;
};

class ReflectIntoBoundsTest : public testing::TestWithParam<RepairCase> {};

TEST_P(ReflectIntoBoundsTest, ReflectsOrRedrawsAtTheCostOfOneDrawPerRedraw) {
  const RepairCase& c = GetParam();
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  // The copy is taken after seeding and before the call, so its next uniform is the one a redraw
  // should consume.
  SubtractiveGenerator next = generator;
  // Compared exactly below, so the redraw must be computed in this form, lower bound plus uniform
  // times width.
  const double expected = c.redrawn ? c.lo + next.uniform01() * (c.hi - c.lo) : c.reflected;

  EXPECT_EQ(reflectIntoBounds(c.v, c.lo, c.hi, generator), expected);
  EXPECT_EQ(generator.drawsSinceSeeding(), c.redrawn ? 1u : 0u);
}

// The lower bound is reflected first, then the upper, each at most once. -1.5 in [0, 1] becomes
// 1.5 and then 0.5, which is kept. -2.5 becomes 2.5 and then -0.5, which is outside again and so
// redrawn. 7 in [2, 4] becomes 1 and is redrawn too.
INSTANTIATE_TEST_SUITE_P(Cases, ReflectIntoBoundsTest,
                         testing::Values(RepairCase{"BelowLower", 0, 1, -0.25, 0.25, false},
                                         RepairCase{"AboveUpper", 0, 1, 1.25, 0.75, false},
                                         RepairCase{"ReflectedAtBothBounds", 0, 1, -1.5, 0.5,
                                                    false},
                                         RepairCase{"FarAboveIsRedrawn", 0, 1, 2.5, 0, true},
                                         RepairCase{"FarBelowIsRedrawn", 0, 1, -2.5, 0, true},
                                         RepairCase{"OnLowerStays", 0, 1, 0, 0, false},
                                         RepairCase{"OnUpperStays", 0, 1, 1, 1, false},
                                         RepairCase{"BelowOffsetLower", 2, 4, 1.5, 2.5, false},
                                         RepairCase{"AboveOffsetUpper", 2, 4, 4.5, 3.5, false},
                                         RepairCase{"RedrawnWithinOffsetBounds", 2, 4, 7, 0, true}),
                         caseName<RepairCase>);

// The two bounds rise with j from different offsets, so a swapped bound or index shows. The values
// are exact in binary, and the highest lower bound is that of x12, 12 + 0.25.
TEST(ReflectionBoundsTest, HoldTheBoundsAndTheirDoubles) {
  Bounds lower;
  Bounds upper;
  for (int j = 0; j < variableCount; ++j) {
    lower[j] = j + 0.25;
    upper[j] = j + 10.5;
  }
  const ReflectionBounds bounds = reflectionBoundsOf(lower, upper);
  for (int j = 0; j < variableCount; ++j) {
    EXPECT_EQ(bounds.lower[j], j + 0.25) << "x" << j;
    EXPECT_EQ(bounds.upper[j], j + 10.5) << "x" << j;
    EXPECT_EQ(bounds.twiceLower[j], 2 * j + 0.5) << "x" << j;
    EXPECT_EQ(bounds.twiceUpper[j], 2 * j + 21.0) << "x" << j;
  }
  EXPECT_EQ(bounds.highestLower, 12.25);
}

// ---------------------------------------------------------------------------
// Replacement test

struct Record {
  // Violation comes first in the braces of the tables below: {3, 5} is violation 3 with fitness 5.
  double violation;
  double fitness;
};

// An evaluated record whose variables give r.violation: x9 alone enters two
// constraints, each at its own value, and x12 (the marker) enters none.
Particle particleWith(Record r, double marker = 0.0) {
  Particle p{};
  // Half the wanted violation, because x9 is counted twice: a violation of 3 needs x9 = 1.5.
  p.x[9] = r.violation / 2.0;
  p.x[12] = marker;
  p.violation = p.constraintViolation();
  // Set directly and not computed from the variables, so a case can pair a violation with whatever
  // fitness it needs.
  p.fitness = r.fitness;
  // Guards the setup: if the constraints changed so that x9 no longer gave this sum, the cases
  // would fail here with a clear message.
  EXPECT_EQ(p.violation, r.violation) << "test setup";
  return p;
}

// A trial as the replacement test receives it: its fitness alone is known,
// and a test that read the stale violation would see NaN.
Particle trialWith(Record r, double marker = 0.0) {
  Particle p = particleWith(r, marker);
  p.violation = std::numeric_limits<double>::quiet_NaN();
  return p;
}

struct ReplacementCase {
  const char* name;
  Record trial;
  Record entry;
  bool replaces;
};

class ReplacesEntryTest : public testing::TestWithParam<ReplacementCase> {};

// Both conditions must hold, fitness strictly lower and violation no higher. {3, 5} against {2,
// 10} wins on fitness but 3 > 2 keeps the entry; {0, 10} against {3, 10} wins on violation but the
// equal fitness keeps it.
TEST_P(ReplacesEntryTest, NeedsLowerFitnessAndNoGreaterViolation) {
  const ReplacementCase& c = GetParam();
  Particle trial = trialWith(c.trial);
  EXPECT_EQ(replacesEntry(trial, particleWith(c.entry)), c.replaces);
}

INSTANTIATE_TEST_SUITE_P(
    TruthTable, ReplacesEntryTest,
    testing::Values(
        ReplacementCase{"FeasibleLowerFitness", {0, 5}, {0, 10}, true},
        ReplacementCase{"LowerFitnessSameViolation", {2, 5}, {2, 10}, true},
        ReplacementCase{"LowerFitnessLowerViolation", {1, 5}, {2, 10}, true},
        ReplacementCase{"LowerFitnessHigherViolation", {3, 5}, {2, 10}, false},
        ReplacementCase{"InfeasibleNeverReplacesFeasible", {1e-12, -1e9}, {0, 10}, false},
        ReplacementCase{"EqualFitnessFeasible", {0, 10}, {0, 10}, false},
        ReplacementCase{"EqualFitnessLowerViolation", {0, 10}, {3, 10}, false},
        ReplacementCase{"FeasibleHigherFitnessAgainstInfeasible", {0, 12}, {3, 10}, false}),
    caseName<ReplacementCase>);

struct ChainCase {
  const char* name;
  Record entry;
  std::array<Record, trialCount> trials;
  int winner;  // trial the entry ends as; -1 when it stays
};

class ReplaceByPassingTrialsTest : public testing::TestWithParam<ChainCase> {};

// Trials are tried in order against the entry as already updated. With entry {5, 10}, trial {1, 8}
// is taken; {3, 7} would have passed against the original violation of 5 but fails against 1, and
// {6, 6} fails as well, so trial 0 is the winner.
TEST_P(ReplaceByPassingTrialsTest, EachTrialMeetsTheEntryAsItStandsThen) {
  const ChainCase& c = GetParam();
  // The marker -1 cannot be confused with the trials' markers, which are their indices from 0.
  const Particle original = particleWith(c.entry, -1.0);
  Trials trials;
  for (int k = 0; k < trialCount; ++k) trials[k] = trialWith(c.trials[k], k);
  Particle entry = original;

  replaceByPassingTrials(entry, trials);

  // The expected winner comes from particleWith, not trialWith, so it carries its real violation.
  // A trial copied in with the NaN still in place would fail this bitwise comparison.
  EXPECT_TRUE(
      identical(entry, c.winner < 0 ? original : particleWith(c.trials[c.winner], c.winner)))
      << "ends as the record marked " << entry.x[12];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceByPassingTrialsTest,
    testing::Values(
        ChainCase{"DroppedTrialDoesNotBlockALaterOne", {0, 10}, {{{0, 8}, {0, 9}, {0, 7}}}, 2},
        ChainCase{"FirstBestTakesOnlyTrialZero", {0, 10}, {{{0, 7}, {0, 8}, {0, 9}}}, 0},
        ChainCase{"EachBetterThanTheLastTakesAll", {0, 10}, {{{0, 9}, {0, 8}, {0, 7}}}, 2},
        ChainCase{"NoneBetterKeepsTheEntry", {0, 10}, {{{0, 11}, {0, 10}, {1, 5}}}, -1},
        ChainCase{"ViolationMeetsTheTrialTaken", {5, 10}, {{{1, 8}, {3, 7}, {6, 6}}}, 0}),
    caseName<ChainCase>);

// ---------------------------------------------------------------------------
// Trial construction

// Entries 0..4 are the sorted donors; the bounds are 0 and 1 everywhere.
class BuildTrialTest : public testing::Test {
 protected:
  // The current and best entries lie outside the donors' 0 to 4, so each role can be given its own
  // value.
  static constexpr int currentIndex = 5;
  static constexpr int bestIndex = 6;

  void SetUp() override {
    generator.seedGenerator(0.22);
    Bounds upper;
    upper.fill(1.0);
    bounds = reflectionBoundsOf(Bounds{}, upper);
  }

  // One value across the whole record makes the expected result the same at each variable, apart
  // from bounds and inheritance.
  void setEntry(int index, double value) { pbest[index].x.fill(value); }

  // Tests pass a crossover rate of 2.0 to make every variable mutate, since no uniform reaches it,
  // and 0.0 to leave only the forced index.
  TrialInputs inputs(double scaleFactor, double crossoverRate) const {
    return {.pbest = pbest,
            .current = currentIndex,
            .best = bestIndex,
            .donors = recordsOf(pbest, {0, 1, 2, 3, 4}),
            .scaleFactor = scaleFactor,
            .crossoverRate = crossoverRate,
            .bounds = bounds};
  }

  SubtractiveGenerator generator;
  Particles pbest{};
  ReflectionBounds bounds{};
  Particle trial{};
};

// Out-of-bounds values in the current entry show any repair applied to inherited variables.
TEST_F(BuildTrialTest, InheritedVariablesAreCopiedUnrepairedAndCostOnlyTheirUniform) {
  setEntry(currentIndex, 7.0);
  // With the first three donors equal, the difference term vanishes and the rand1 mutant is
  // exactly 0.25, whatever the scale factor.
  for (int n = 0; n < 3; ++n) setEntry(n, 0.25);
  SubtractiveGenerator next = generator;
  const int forcedIndex = next.uniformInt(0, variableCount - 1);

  // No uniform is below a crossover rate of 0: only the forced index mutates.
  buildTrial(Strategy::rand1, inputs(0.95, 0.0), generator, trial);

  for (int j = 0; j < variableCount; ++j) {
    EXPECT_EQ(trial.x[j], j == forcedIndex ? 0.25 : 7.0) << "x" << j;
  }
  // One draw for the forced index and one uniform per variable; the forced variable pays for its
  // uniform too, though the outcome cannot matter there.
  EXPECT_EQ(generator.drawsSinceSeeding(), 1u + variableCount);
}

TEST_F(BuildTrialTest, RedrawTakesTheDrawRightAfterItsVariablesUniform) {
  const std::array<double, donorCount> donorValues = {1, 1, 0, 1, 0};
  for (int n = 0; n < donorCount; ++n) setEntry(n, donorValues[n]);
  SubtractiveGenerator next = generator;
  // The forced index costs a single draw, so one discarded uniform keeps the copy in step.
  next.uniform01();  // forced index

  // (1 * (1 - 0) + 1) + 1 * (1 - 0) = 3 reflects to -1 and is redrawn at every variable.
  buildTrial(Strategy::rand2, inputs(1.0, 2.0), generator, trial);

  for (int j = 0; j < variableCount; ++j) {
    next.uniform01();  // the variable's crossover uniform
    // With bounds 0 and 1 a redraw equals its uniform, so this checks the interleaving: uniform,
    // redraw, uniform, redraw. Drawing the crossover uniforms as a block first would break it.
    EXPECT_EQ(trial.x[j], next.uniform01()) << "x" << j;
  }
  EXPECT_EQ(generator.drawsSinceSeeding(), 1u + 2u * variableCount);
}

// A value below another variable's lower bound but within its own is kept, reflected as usual,
// and costs no redraw.
TEST_F(BuildTrialTest, RaisedLowerBoundElsewhereCostsNoRedraw) {
  Bounds lower{};
  // The kept value 0.25 now lies below the highest lower bound at each variable but below its own
  // bound only at x12. A quick test against the highest bound may therefore only trigger the exact
  // test, not a redraw.
  lower[12] = 0.5;
  const Bounds upper = bounds.upper;
  bounds = reflectionBoundsOf(lower, upper);
  setEntry(0, 0.25);

  // 1 * (0 - 0) + 0.25 at every variable, reflected at x12's lower bound to 0.75.
  buildTrial(Strategy::rand1, inputs(1.0, 2.0), generator, trial);

  for (int j = 0; j < variableCount; ++j) {
    EXPECT_EQ(trial.x[j], j == 12 ? 0.75 : 0.25) << "x" << j;
  }
  EXPECT_EQ(generator.drawsSinceSeeding(), 1u + variableCount);
}

// The crossover's shortcut trusts it: a highest draw missed would let a trial
// skip inheriting. One high value at every position, for even, odd and unit sizes.
template <int dimension>
void expectHighestFoundAtEveryPosition() {
  for (int high = 0; high < dimension; ++high) {
    std::array<double, dimension> u;
    // The other values fall from 0.5 in steps of 1/32 and stay below 0.96875, so missing the high
    // position gives a visibly different answer.
    for (int j = 0; j < dimension; ++j) u[j] = j == high ? 0.96875 : 0.5 - j * 0.03125;
    EXPECT_EQ(detail::highestDraw<dimension>(u.data()), 0.96875)
        << "dimension " << dimension << ", high at " << high;
  }
}

TEST(HighestDrawTest, FindsTheHighestWhereverItLies) {
  expectHighestFoundAtEveryPosition<1>();
  expectHighestFoundAtEveryPosition<2>();
  expectHighestFoundAtEveryPosition<5>();
  expectHighestFoundAtEveryPosition<variableCount>();
}

struct StrategyCase {
  const char* name;
  Strategy strategy;
  // The value expected at each variable; it must lie within [0, 1] or the repair would change it.
  double mutant;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MutantTest : public BuildTrialTest, public testing::WithParamInterface<StrategyCase> {};

// Dyadic values keep the arithmetic exact; a swapped role, sign or scale shows.
TEST_P(MutantTest, CombinesItsOwnRecords) {
  setEntry(currentIndex, 1.0 / 16);
  setEntry(bestIndex, 9.0 / 16);
  const std::array<double, donorCount> donorValues = {3.0 / 4, 1.0 / 4, 1.0 / 8, 1.0 / 2, 7.0 / 8};
  for (int n = 0; n < donorCount; ++n) setEntry(n, donorValues[n]);

  buildTrial(GetParam().strategy, inputs(0.25, 2.0), generator, trial);

  for (int j = 0; j < variableCount; ++j) EXPECT_EQ(trial.x[j], GetParam().mutant) << "x" << j;
}

// With scale 1/4: rand1 is 1/4 * (1/4 - 1/8) + 3/4 = 25/32. currentToBest1 is 1/4 * (9/16 - 1/16)
// + 1/16 + 1/4 * (3/4 - 1/4) = 5/16. rand2 adds 1/4 * (1/2 - 7/8) = -3/32 to rand1's 25/32, giving
// 11/16.
INSTANTIATE_TEST_SUITE_P(Strategies, MutantTest,
                         testing::Values(StrategyCase{"Rand1", Strategy::rand1, 25.0 / 32},
                                         StrategyCase{"CurrentToBest1", Strategy::currentToBest1,
                                                      5.0 / 16},
                                         StrategyCase{"Rand2", Strategy::rand2, 11.0 / 16}),
                         caseName<StrategyCase>);

// ---------------------------------------------------------------------------
// Whole calls

enum class Reads { live, snapshotAtStart };

struct ReferenceCounts {
  int redraws = 0;
  int replacements = 0;
};

// One call written out step by step on its own copies. Reads::snapshotAtStart
// models an implementation that overlooks replacements made earlier in the call.
ReferenceCounts referenceCall(Particles& pbest, SubtractiveGenerator& generator, Reads reads) {
  const Bounds& lo = g01LowerBound;
  const Bounds& hi = g01UpperBound;
  ReferenceCounts counts;
  // The best index is chosen once, before any replacement. Its record is still read through read,
  // so in live mode a replacement of that entry reaches the later trials.
  int bestIndex = 0;
  for (int i = 1; i < swarmSize; ++i) {
    if (beatsByFeasibilityRule(pbest[i], pbest[bestIndex])) bestIndex = i;
  }
  // Scale factor first, then crossover rate: two draws that serve the whole call. Swapping them
  // would shift the random stream.
  const double f = generator.uniformReal(0.9, 1.0);
  const double cr = generator.uniformReal(0.95, 1.0);
  const Particles snapshot = pbest;
  const Particles& read = reads == Reads::live ? pbest : snapshot;

  for (int i = 0; i < swarmSize; ++i) {
    std::array<int, 5> d;
    // Donors may repeat or coincide with entry i; nothing is redrawn, which keeps the cost at
    // exactly five draws.
    for (int& index : d) index = generator.uniformInt(0, 99);
    // Leave this as an exchange sort. The sorted position decides a donor's role in the formulas,
    // so another order among equal violations would change the trials.
    for (int a = 0; a < 5; ++a) {
      for (int b = a + 1; b < 5; ++b) {
        if (read[d[b]].violation < read[d[a]].violation) std::swap(d[a], d[b]);
      }
    }
    std::array<Particle, 3> trial{};
    for (int k = 0; k < 3; ++k) {
      const int forced = generator.uniformInt(0, 12);
      for (int j = 0; j < 13; ++j) {
        // Drawn before the choice, so an inherited variable costs the same one draw as a mutated
        // one.
        const double u = generator.uniform01();
        const double xi = read[i].x[j];
        if (u >= cr && j != forced) {
          trial[k].x[j] = xi;
          continue;
        }
        const double xb = read[bestIndex].x[j];
        const double x0 = read[d[0]].x[j], x1 = read[d[1]].x[j], x2 = read[d[2]].x[j];
        const double x3 = read[d[3]].x[j], x4 = read[d[4]].x[j];
        double v = 0.0;
        if (k == 0) {
          // The grouping of the arithmetic matters, because results are compared by their bits and
          // a rearranged sum can round differently.
          const double t = x1 - x2;
          v = f * t + x0;
        } else if (k == 1) {
          v = (f * (xb - xi) + xi) + f * (x0 - x1);
        } else {
          v = (f * (x1 - x2) + x0) + f * (x3 - x4);
        }
        // The second test sees the value left by the first, so a value may be reflected at both
        // bounds; the third test catches what is still outside.
        if (v < lo[j]) v = 2.0 * lo[j] - v;
        if (v > hi[j]) v = 2.0 * hi[j] - v;
        if (v < lo[j] || v > hi[j]) {
          v = lo[j] + generator.uniform01() * (hi[j] - lo[j]);
          ++counts.redraws;
        }
        trial[k].x[j] = v;
      }
    }
    // The three trials are built and evaluated before the first selection, so none of them sees a
    // sibling that replaced the entry.
    for (Particle& t : trial) t.evaluate();
    for (const Particle& t : trial) {
      // Selection meets the live entry in both modes. Entry i changes only in its own turn, so the
      // two modes can differ only through donors and the best record.
      if (t.fitness < pbest[i].fitness && t.violation <= pbest[i].violation) {
        pbest[i] = t;
        ++counts.replacements;
      }
    }
  }
  return counts;
}

class DePhaseTest : public testing::Test {
 protected:
  // Seeding must come before initializeSwarm for the starting swarm, and so each test, to be
  // repeatable.
  void SetUp() override {
    generator.seedGenerator(0.22);
    swarm.setBounds(g01LowerBound, g01UpperBound);
    swarm.initializeSwarm();
  }

  // Freshly placed entries are all infeasible and trials rarely pass; with x9..x11
  // shrunk into [0, 1] most entries are feasible and trials replace them often.
  void makeMostEntriesFeasible() {
    for (Particle& p : swarm.pbest()) {
      for (int j = 9; j <= 11; ++j) p.x[j] = p.x[j] / 100.0;
      // Moving the variables leaves the stored fitness and violation out of date, and the phase
      // selects by both.
      p.evaluate();
    }
  }

  // Declared before swarm, which is constructed from it. The two share this generator: draws made
  // by the phase show up in its count here.
  SubtractiveGenerator generator;
  Swarm swarm{generator};
};

TEST_F(DePhaseTest, ATrialsEntryIsBuiltAsItsThreeTrialsOneByOne) {
  makeMostEntriesFeasible();
  const ReflectionBounds bounds = reflectionBoundsOf(g01LowerBound, g01UpperBound);
  for (int i = 0; i < swarmSize; ++i) {
    // The donors include the current entry and sometimes repeat: i = 49 gives 49, 50, 62, 99, 50.
    // They are not sorted, which does not matter here because both builders get the same inputs.
    const TrialInputs inputs{.pbest = swarm.pbest(),
                             .current = i,
                             .best = (i * 7) % swarmSize,
                             .donors = recordsOf(swarm.pbest(), {i, (i + 1) % 100, (i + 13) % 100,
                                                                 (i + 50) % 100, 99 - i}),
                             .scaleFactor = 0.9 + i * 0.001,
                             .crossoverRate = 0.95 + i * 0.0005,
                             .bounds = bounds};
    // Copied afresh for each entry, so both builders start from the same point in the random
    // stream.
    SubtractiveGenerator oneByOne = generator;
    Trials expected;
    for (int k = 0; k < trialCount; ++k) {
      // The cast relies on the strategies being numbered 0, 1, 2 in the order the trials are
      // built.
      buildTrial(static_cast<Strategy>(k), inputs, oneByOne, expected[k]);
    }
    Trials trials;
    buildTrials(inputs, generator, trials);
    for (int k = 0; k < trialCount; ++k) {
      ASSERT_EQ(trials[k].x, expected[k].x) << "entry " << i << ", trial " << k;
    }
    ASSERT_EQ(generator.drawsSinceSeeding(), oneByOne.drawsSinceSeeding()) << "entry " << i;
  }
}

// Entries in the middle third of the bounds that nothing can replace keep every
// mutant within one reflection, so the call makes no redraw.
TEST_F(DePhaseTest, CallWithoutRedrawsDraws4702AndEvaluates300) {
  for (Particle& p : swarm.pbest()) {
    // With lower bounds of 0 this maps x into [hi/3, 2hi/3]. The widest mutant, rand2 with a scale
    // below 1, then stays between -hi/3 and 4hi/3, and a single reflection brings either end back
    // inside.
    for (int j = 0; j < variableCount; ++j) p.x[j] = (p.x[j] + g01UpperBound[j]) / 3.0;
    // No fitness is below minus infinity, so trials are evaluated but never taken and the entries
    // stay in the middle third.
    p.fitness = -std::numeric_limits<double>::infinity();
  }
  const Particles before = swarm.pbest();
  const std::uint64_t draws = generator.drawsSinceSeeding();
  const std::uint64_t evaluations = swarm.evaluationsSinceInitialization();

  swarm.dePhase();

  // 4702 = 2 + 100 * (5 + 3 * (1 + 13)): two parameters, then per entry five donors and, for each
  // of three trials, a forced index and 13 uniforms. The 300 evaluations are three per entry.
  EXPECT_EQ(generator.drawsSinceSeeding() - draws, 4702u);
  EXPECT_EQ(swarm.evaluationsSinceInitialization() - evaluations, 300u);
  EXPECT_EQ(firstDifference(swarm.pbest(), before), -1);
}

TEST_F(DePhaseTest, MatchesTheStepByStepReferenceCallAfterCall) {
  makeMostEntriesFeasible();
  ReferenceCounts total;
  for (int call = 0; call < 10; ++call) {
    Particles expected = swarm.pbest();
    // Copied before the phase runs; the reference must start from the same records and the same
    // point in the stream.
    SubtractiveGenerator referenceGenerator = generator;
    const std::uint64_t draws = generator.drawsSinceSeeding();
    const ReferenceCounts counts = referenceCall(expected, referenceGenerator, Reads::live);
    total.redraws += counts.redraws;
    total.replacements += counts.replacements;

    swarm.dePhase();

    ASSERT_EQ(firstDifference(swarm.pbest(), expected), -1) << "call " << call;
    // Each redraw adds one draw; the matching records show it came at its place.
    ASSERT_EQ(generator.drawsSinceSeeding() - draws, 4702u + counts.redraws) << "call " << call;
  }
  // These two make sure the run exercised redraws and replacements; without them the match above
  // could hold while neither path was taken.
  EXPECT_GT(total.redraws, 0);
  EXPECT_GT(total.replacements, 0);
}

TEST_F(DePhaseTest, LaterEntriesReadReplacementsMadeEarlierInTheCall) {
  makeMostEntriesFeasible();
  Particles live = swarm.pbest();
  Particles snapshot = swarm.pbest();
  SubtractiveGenerator liveGenerator = generator;
  SubtractiveGenerator snapshotGenerator = generator;
  referenceCall(live, liveGenerator, Reads::live);
  referenceCall(snapshot, snapshotGenerator, Reads::snapshotAtStart);

  swarm.dePhase();

  EXPECT_EQ(firstDifference(swarm.pbest(), live), -1);
  // Holds only if some replacement was read later in the same call, which is why the swarm is
  // first made mostly feasible. It shows that the match with the live reference is not a
  // coincidence.
  EXPECT_NE(firstDifference(swarm.pbest(), snapshot), -1);
}

}  // namespace
}  // namespace g01
