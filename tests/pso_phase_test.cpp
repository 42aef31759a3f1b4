/*
 * Checks the ranking, the bound repair and the particle moves of a swarm phase by exact
 * comparison, down to single bits and random draws. The fast ranking of the movers is compared
 * with `rankPopulation` on many generated populations. The phase tests work from copies: a copied
 * generator replays the draws the phase should make, and copied populations show which records
 * changed. Both swarm fixtures share one generator with their swarm and seed it, set the bounds
 * and initialise the swarm, in that order, before a test alters records and runs `psoPhase`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "swarm/g01_swarm.h"
#include "swarm/pso_kernels.h"

namespace g01 {
namespace {

// Each coordinate takes two normals, one for the pull to the particle's own best and one for the
// pull to the swarm's best. With 13 variables that is 26 per particle, and 49 movers use 49 * 26 =
// 1274.
constexpr int normalsPerParticle = 2 * variableCount;

bool sameBits(const Particle& a, const Particle& b) {
  // Bit for bit, so -0.0 and +0.0 differ; a Particle is 15 doubles with no padding.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(&a, &b, sizeof(Particle)) == 0;
}

// The values are thrown away; the point is to advance a reference generator as far as the phase
// advances the real one. The count is in normals, not pairs, so an odd count leaves a deviate
// cached.
void drawNormals(SubtractiveGenerator& generator, int count) {
  for (int n = 0; n < count; ++n) generator.normalPolar();
}

// Both bounds are inclusive, so a coordinate that lies exactly on a bound passes.
bool withinBounds(const Particle& p) {
  for (int d = 0; d < variableCount; ++d) {
    if (p.x[d] < g01LowerBound[d] || p.x[d] > g01UpperBound[d]) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Ranking

struct RankKey {
  int index;
  double violation;
  double fitness;
};

// Every particle has violation 5 and fitness 0 except the listed ones.
Particles particlesWithKeys(const std::vector<RankKey>& keys) {
  Particles particles{};
  for (Particle& p : particles) {
    p.violation = 5.0;
    p.fitness = 0.0;
  }
  for (const RankKey& k : keys) {
    particles[k.index].violation = k.violation;
    particles[k.index].fitness = k.fitness;
  }
  return particles;
}

// With no listed keys all particles tie, so a ranking that exchanges only on a strict improvement
// must leave 0, 1, 2 and so on untouched.
TEST(RankPopulationTest, AllEqualKeepsTheIndexOrder) {
  Ranking expected;
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(rankPopulation(particlesWithKeys({})), expected);
}

struct RankingCase {
  std::string name;
  std::vector<RankKey> keys;
  std::vector<int> expectedStart;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RankingCase& c, std::ostream* os) {
  *os << c.name;
}

class RankingOrderTest : public testing::TestWithParam<RankingCase> {};

TEST_P(RankingOrderTest, BeginsWithExpectedIndices) {
  const Ranking ranking = rankPopulation(particlesWithKeys(GetParam().keys));
  // Only as many positions as the case lists are compared; the filler particles behind them are
  // left out.
  const std::vector<int> start(ranking.begin(), ranking.begin() + GetParam().expectedStart.size());
  EXPECT_EQ(start, GetParam().expectedStart);
}

// The tie cases pin down how exchanges disturb equal keys. In the first, particle 2 is better than
// particle 0 and swaps places with it, which turns 0, 1, 2 into 2, 1, 0 although 0 and 1 are
// equal. In the second, 3 swaps with 0 and the result is 3, 1, 2, 0. The names become part of the
// test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ties, RankingOrderTest,
    testing::Values(
        // A stable sort would give 2, 0, 1.
        RankingCase{"TieReversedByAThirdParticle", {{0, 1, 1}, {1, 1, 1}, {2, 0.5, 9}}, {2, 1, 0}},
        RankingCase{"ThreeTiesBehindABetterOne",
                    {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 0.5, 0}},
                    {3, 1, 2, 0}},
        RankingCase{"EqualViolationOrderedByFitness", {{0, 2, 3}, {1, 2, 1}, {2, 2, 2}}, {1, 2, 0}},
        RankingCase{"FeasibleFirstWhateverFitness", {{0, 3, -100}, {1, 0, 100}}, {1, 0}},
        RankingCase{"LowerViolationFirstWhateverFitness", {{0, 2, -50}, {1, 1, 50}}, {1, 0}}),
    [](const testing::TestParamInfo<RankingCase>& info) { return info.param.name; });

// Sorting the indices and comparing them with 0..99 rules out a lost or doubled particle, which
// the check of neighbours alone would not notice. Neighbours with equal keys pass in either order
// here; the exact order of ties is the subject of RankingOrderTest.
TEST(RankPopulationTest, InitialSwarmIsRankedByViolationThenFitness) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  Swarm swarm(generator);
  swarm.setBounds(g01LowerBound, g01UpperBound);
  swarm.initializeSwarm();

  const Ranking ranking = rankPopulation(swarm.population());
  Ranking sortedIndices = ranking;
  std::sort(sortedIndices.begin(), sortedIndices.end());
  Ranking identity;
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sortedIndices, identity);
  for (int k = 1; k < swarmSize; ++k) {
    const Particle& before = swarm.population()[ranking[k - 1]];
    const Particle& after = swarm.population()[ranking[k]];
    const bool ordered = before.violation < after.violation ||
                         (before.violation == after.violation && before.fitness <= after.fitness);
    EXPECT_TRUE(ordered) << "positions " << k - 1 << " and " << k;
  }
}

// The fast ranking of the movers must choose exactly the particles, in exactly
// the order, that the exchange procedure leaves at positions 51..99.
struct KeyLevelsCase {
  std::string name;
  int violationLevels;  // distinct values drawn from; 0 for continuous values
  int fitnessLevels;
};

void PrintTo(const KeyLevelsCase& c, std::ostream* os) {
  *os << c.name;
}

class MovedParticlesTest : public testing::TestWithParam<KeyLevelsCase> {};

// Few levels force many ties. With 3 levels a draw of 0.5 gives floor(1.5) = 1, so the keys are 0,
// 1 or 2 for draws below 1; with 1 level every such draw gives 0, which as a violation means
// feasible. Exactly one uniform value is drawn per key in either branch.
double keyValue(SubtractiveGenerator& generator, int levels) {
  const double u = generator.uniform01();
  return levels == 0 ? u : std::floor(u * levels);
}

// One generator runs through all 200 populations, so each gets fresh keys while the whole sequence
// repeats from run to run. The comparison is by index and position, so swapping two movers with
// equal keys already fails.
TEST_P(MovedParticlesTest, MatchTheExchangeProcedure) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  for (int population = 0; population < 200; ++population) {
    Particles particles{};
    for (Particle& p : particles) {
      p.violation = keyValue(generator, GetParam().violationLevels);
      p.fitness = keyValue(generator, GetParam().fitnessLevels);
    }
    const Ranking ranking = rankPopulation(particles);
    const MovedParticles moved = rankMovedParticles(particles);
    for (int m = 0; m < movedCount; ++m) {
      ASSERT_EQ(moved[m], ranking[keptCount + m])
          << "population " << population << ", ranking position " << keptCount + m;
    }
  }
}

// As in a run: the particles at positions 51..99 of the previous ranking get
// new keys, which rank among the kept ones or all behind them; or every key
// changes, as when records are written between phases.
enum class Move { amongTheKept, behindTheKept, everyKey };

TEST_P(MovedParticlesTest, FromThePreviousRankingMatchTheExchangeProcedure) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  const int levels = GetParam().violationLevels;
  // The three moves cover the ways an old ranking can be out of date when it is handed in as the
  // starting order.
  for (const Move move : {Move::amongTheKept, Move::behindTheKept, Move::everyKey}) {
    for (int population = 0; population < 100; ++population) {
      Particles particles{};
      for (Particle& p : particles) {
        p.violation = keyValue(generator, levels);
        p.fitness = keyValue(generator, GetParam().fitnessLevels);
      }
      Ranking order = identityRanking();
      // The first call turns the identity into the ranking of these keys. From then on positions
      // from `keptCount` up name the movers, which is what the loop below relies on when it
      // changes keys through `order[r]`.
      rankMovedParticles(particles, order);
      const int firstChanged = move == Move::everyKey ? 0 : keptCount;
      for (int r = firstChanged; r < swarmSize; ++r) {
        Particle& p = particles[order[r]];
        // The offset puts a changed particle behind all the kept ones. With 3 levels the kept
        // violations are at most 2, while the new ones are 0..2 plus 4, so at least 4. With
        // continuous keys the offset is 1, which lifts them above values drawn from below 1.
        p.violation = keyValue(generator, levels) + (move == Move::behindTheKept ? levels + 1 : 0);
        p.fitness = keyValue(generator, GetParam().fitnessLevels);
      }
      const MovedParticles moved = rankMovedParticles(particles, order);
      const Ranking ranking = rankPopulation(particles);
      for (int m = 0; m < movedCount; ++m) {
        ASSERT_EQ(moved[m], ranking[keptCount + m])
            << "move " << static_cast<int>(move) << ", population " << population
            << ", ranking position " << keptCount + m;
      }
      // The order is passed on from one ranking to the next, so a doubled or lost index would
      // damage later calls even when the movers of this one are right. Sorting a copy leaves the
      // order itself alone.
      Ranking indices = order;
      std::sort(indices.begin(), indices.end());
      ASSERT_EQ(indices, identityRanking()) << "the order is a permutation";
    }
  }
}

// A level count of 0 gives continuous values, where ties hardly occur. The cases with one
// violation level make every particle feasible, so fitness alone decides; with 7 fitness levels
// for 100 particles many of them must tie.
INSTANTIATE_TEST_SUITE_P(Keys, MovedParticlesTest,
                         testing::Values(KeyLevelsCase{"AllDistinct", 0, 0},
                                         KeyLevelsCase{"AllFeasibleDistinctFitness", 1, 0},
                                         KeyLevelsCase{"ManyTies", 3, 4},
                                         KeyLevelsCase{"FewTies", 40, 40},
                                         KeyLevelsCase{"AllFeasibleTiedFitness", 1, 7}),
                         [](const testing::TestParamInfo<KeyLevelsCase>& info) {
                           return info.param.name;
                         });

// A point whose fitness is NaN has the violation +infinity. Beside points of
// infinite violation and a number as fitness, it ties with each of them but
// not with both, which no library sort may be given.
TEST(MovedParticlesWithNaNTest, MatchTheExchangeProcedure) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  const double inf = std::numeric_limits<double>::infinity();
  // One draw chooses among three kinds of key: below 0.3 infinite violation with NaN fitness, from
  // 0.3 to 0.6 infinite violation with a number, and above that a finite violation equal to the
  // draw. For example, fitnesses 1 and 2 both tie with NaN, yet 1 ranks before 2.
  const auto setKeys = [&](Particle& p) {
    const double u = generator.uniform01();
    p.violation = u < 0.6 ? inf : u;
    p.fitness = u < 0.3 ? std::nan("") : generator.uniform01();
  };
  for (int population = 0; population < 200; ++population) {
    Particles particles{};
    for (Particle& p : particles) setKeys(p);
    Ranking order = identityRanking();
    // The first pass starts from the identity, the second from the order the first one left, after
    // the movers have been given new keys. Both starting points must cope with the NaN ties.
    for (int ranking = 0; ranking < 2; ++ranking) {
      const MovedParticles moved = rankMovedParticles(particles, order);
      const Ranking expected = rankPopulation(particles);
      for (int m = 0; m < movedCount; ++m) {
        ASSERT_EQ(moved[m], expected[keptCount + m]) << "population " << population << ", ranking "
                                                     << ranking << ", position " << keptCount + m;
      }
      for (int r = keptCount; r < swarmSize; ++r) setKeys(particles[order[r]]);
    }
  }
}

// A NaN violation, which only a written record can hold, ties with every key.
TEST(MovedParticlesWithNaNTest, ViolationWrittenIntoOneRecordMatchesTheExchangeProcedure) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  // The record with the NaN is placed at each index in turn, because what a tie with everything
  // does to the exchanges depends on where in the order it is met.
  for (int written = 0; written < swarmSize; ++written) {
    Particles particles{};
    for (Particle& p : particles) {
      p.violation = std::floor(generator.uniform01() * 3);
      p.fitness = generator.uniform01();
    }
    particles[written].violation = std::nan("");
    const MovedParticles moved = rankMovedParticles(particles);
    const Ranking expected = rankPopulation(particles);
    for (int m = 0; m < movedCount; ++m) {
      ASSERT_EQ(moved[m], expected[keptCount + m])
          << "NaN at " << written << ", ranking position " << keptCount + m;
    }
  }
}

// ---------------------------------------------------------------------------
// Bound repair

struct RepairCase {
  std::string name;
  double value;
  double lo;
  double hi;
  bool draws;
  double unchangedResult;  // the result when nothing is drawn
};

void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << c.name;
}

class RepairTest : public testing::TestWithParam<RepairCase> {};

// The reference is copied before the call, so its next uniform value is the one a redraw must have
// used. Comparing the draw count as well catches a repair that returns the right value but draws
// too often, which would shift every later random number of a run.
TEST_P(RepairTest, ResultAndDrawCount) {
  const RepairCase& c = GetParam();
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  SubtractiveGenerator reference = generator;

  const double repaired = repairPsoCoordinate(c.value, c.lo, c.hi, generator);

  if (c.draws) {
    EXPECT_EQ(generator.drawsSinceSeeding(), 1u);
    EXPECT_EQ(repaired, c.lo + reference.uniform01() * (c.hi - c.lo));
  } else {
    EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
    EXPECT_EQ(repaired, c.unchangedResult);
  }
  EXPECT_GE(repaired, c.lo);
  EXPECT_LE(repaired, c.hi);
}

// These are the smallest steps outside a bound. The midpoint of 1 and the next double above it
// cannot be represented and rounds to 1, so the expected result is the bound itself without a
// draw. Two steps above 1 the midpoint is the next double above 1, still outside, and a redraw is
// expected.
const double nextAboveOne = std::nextafter(1.0, 2.0);
const double nextAboveHundred = std::nextafter(100.0, 200.0);
const double smallestNegative = -std::numeric_limits<double>::denorm_min();

// In the cases that draw, the last value is a placeholder which the test does not read. The cases
// with lower bound 1 and upper bound 3 show that the redraw starts at the lower bound: a uniform
// value of 0.25 must give 1 + 0.25 * 2 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, RepairTest,
    testing::Values(
        RepairCase{"InsideIsKept", 30.0, 0.0, 100.0, false, 30.0},
        RepairCase{"OnLowerBoundIsKept", 0.0, 0.0, 100.0, false, 0.0},
        RepairCase{"OnUpperBoundIsKept", 100.0, 0.0, 100.0, false, 100.0},
        RepairCase{"NextAboveOneHalvesOntoOne", nextAboveOne, 0.0, 1.0, false, 1.0},
        RepairCase{"NextAboveHundredHalvesOntoHundred", nextAboveHundred, 0.0, 100.0, false, 100.0},
        RepairCase{"SmallestNegativeHalvesOntoZero", smallestNegative, 0.0, 1.0, false, 0.0},
        RepairCase{"AboveUpperIsRedrawn", 130.0, 0.0, 100.0, true, 0.0},
        RepairCase{"BelowLowerIsRedrawn", -5.0, 0.0, 100.0, true, 0.0},
        RepairCase{"TwoStepsAboveOneIsRedrawn", std::nextafter(nextAboveOne, 2.0), 0.0, 1.0, true,
                   0.0},
        RepairCase{"BelowNonZeroLowerIsRedrawnBetweenBounds", 0.5, 1.0, 3.0, true, 0.0},
        RepairCase{"AboveWithNonZeroLowerIsRedrawnBetweenBounds", 3.5, 1.0, 3.0, true, 0.0}),
    [](const testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Moves on a swarm where every particle and pbest entry is one point

// With every record equal, every step is 0 unless a test sets an entry apart,
// the ranking is 0..99 and the best entry is 0.
class UniformSwarmTest : public testing::Test {
 protected:
  void SetUp() override {
    generator.seedGenerator(0.22);
    swarm.setBounds(g01LowerBound, g01UpperBound);
    swarm.initializeSwarm();
    point = pointWith(0.5);
    swarm.population().fill(point);
    swarm.pbest().fill(point);
  }

  // x9 = 0.5 is feasible (fitness 1); x9 = 50 is not. x12 is 0 for the signed-zero marker.
  static Particle pointWith(double x9) {
    Particle p{};
    p.x.fill(0.5);
    p.x[9] = x9;
    p.x[12] = 0.0;
    p.evaluate();
    return p;
  }

  // Runs the phase and keeps, from a copy of the generator, the weights it
  // draws when no coordinate is repaired: weight(k, d, 0) is the own weight of
  // coordinate d at ranking position k, weight(k, d, 1) its best weight.
  void runPhase() {
    // The copy has to be taken before the phase runs, since the swarm draws from the fixture's own
    // generator. If a repair did draw a uniform value, the weights recorded here would no longer
    // match from that point on.
    SubtractiveGenerator reference = generator;
    weights.clear();
    for (int n = 0; n < movedCount * normalsPerParticle; ++n) {
      weights.push_back(std::fabs(reference.normalPolar()));
    }
    referenceAfterPhase = reference;
    swarm.psoPhase();
  }

  // The phase works from position 99 down to 51, so the last position owns the first block of 26
  // weights. For position 98, coordinate 4 and the own weight the index is 1 * 26 + 2 * 4 + 0 =
  // 34. Positions below 51 do not move and have no weights.
  double weight(int position, int d, int member) const {
    return weights[(swarmSize - 1 - position) * normalsPerParticle + 2 * d + member];
  }

  // Equal results could hide a surplus or missing draw at the end of the phase, so the position in
  // the random sequence is compared too. The cached-normal flag matters because normals are made
  // in pairs and one can be left over.
  void expectGeneratorAt(const SubtractiveGenerator& expected) const {
    EXPECT_EQ(generator.drawsSinceSeeding(), expected.drawsSinceSeeding());
    EXPECT_EQ(generator.randomTable(), expected.randomTable());
    EXPECT_EQ(generator.tablePosition(), expected.tablePosition());
    EXPECT_EQ(generator.hasCachedNormal(), expected.hasCachedNormal());
  }

  // The generator must be declared before the swarm, which is constructed from it and draws from
  // this very object. Seeding it in SetUp therefore takes effect for the swarm as well.
  SubtractiveGenerator generator;
  Swarm swarm{generator};
  Particle point{};
  std::vector<double> weights;
  SubtractiveGenerator referenceAfterPhase;
};

// The phase needs 49 * 26 = 1274 normals, which is 637 pairs with nothing left over. Weights are
// drawn and particles evaluated even when every step is 0, so neither may be skipped for a
// particle that stands still.
TEST_F(UniformSwarmTest, StillParticlesDrawExactly637PolarPairs) {
  const std::uint64_t evaluationsBefore = swarm.evaluationsSinceInitialization();
  runPhase();

  expectGeneratorAt(referenceAfterPhase);
  EXPECT_FALSE(generator.hasCachedNormal());
  EXPECT_EQ(swarm.evaluationsSinceInitialization() - evaluationsBefore, std::uint64_t{movedCount});
  for (int i = 0; i < swarmSize; ++i) {
    EXPECT_TRUE(sameBits(swarm.population()[i], point)) << "population " << i;
    EXPECT_TRUE(sameBits(swarm.pbest()[i], point)) << "pbest " << i;
  }
}

// Only coordinate 4 of entry 99 differs from the point, so only the own pull of particle 99 is not
// 0. The move shows that position 99 uses the first block of weights and that the own weight comes
// before the best weight of the same coordinate.
TEST_F(UniformSwarmTest, LastRankedMovesFirstAndOwnWeightIsDrawnFirst) {
  Particle& ownBest = swarm.pbest()[99];
  ownBest.x[4] = 0.49;
  ownBest.evaluate();  // a higher fitness, so entry 0 stays the best
  runPhase();

  const Particle& moved = swarm.population()[99];
  EXPECT_EQ(moved.x[4], 0.5 + (0.49 - 0.5) * weight(99, 4, 0));
  for (int d = 0; d < variableCount; ++d) {
    if (d == 4) continue;
    EXPECT_EQ(moved.x[d], point.x[d]) << "x" << d;
  }
  expectGeneratorAt(referenceAfterPhase);
}

// A normal deviate left pending by an earlier normalPolar call is the first
// own weight, and every particle's weights then straddle two polar pairs.
TEST_F(UniformSwarmTest, PendingNormalDeviateIsTheFirstWeight) {
  // One call makes a pair and leaves its second half cached. The phase uses that half first and
  // draws an even number of normals in all, so it must end with a half pending again. Position 98
  // is checked too, to show that the shift carries over to the next particle.
  generator.normalPolar();
  ASSERT_TRUE(generator.hasCachedNormal());
  Particle& ownBest = swarm.pbest()[99];
  ownBest.x[0] = 0.49;
  ownBest.x[4] = 0.49;
  ownBest.evaluate();
  swarm.pbest()[98] = ownBest;
  runPhase();

  for (const int position : {99, 98}) {
    const Particle& moved = swarm.population()[position];
    EXPECT_EQ(moved.x[0], 0.5 + (0.49 - 0.5) * weight(position, 0, 0)) << "position " << position;
    EXPECT_EQ(moved.x[4], 0.5 + (0.49 - 0.5) * weight(position, 4, 0)) << "position " << position;
  }
  expectGeneratorAt(referenceAfterPhase);
  EXPECT_TRUE(generator.hasCachedNormal());
}

// Entry 0 gets a fitness of 0.9 against 1 elsewhere and becomes the best. Every mover starts at
// x12 = 0 with an own best of 0, so it lands on 0.1 times its best weight. A weight above 1 makes
// a mover better than entry 0, and the later ones must still be pulled to entry 0.
TEST_F(UniformSwarmTest, BestPullStaysOnTheEntryChosenAtTheStart) {
  Particle& best = swarm.pbest()[0];
  best.x[12] = 0.1;
  best.evaluate();
  runPhase();

  // Some particle moved before the last one must have overtaken entry 0,
  // or the test would not tell a refreshed best from a fixed one.
  bool overtaken = false;
  // Position 51 is left out because it moves last: if it alone overtook entry 0, no later particle
  // could show the difference.
  for (int k = swarmSize - 1; k > 51; --k) {
    overtaken = overtaken || beatsByFeasibilityRule(swarm.pbest()[k], best);
  }
  ASSERT_TRUE(overtaken);
  for (int k = swarmSize - 1; k > 50; --k) {
    EXPECT_EQ(swarm.population()[k].x[12], 0.1 * weight(k, 12, 1)) << "position " << k;
  }
  for (int k = 0; k <= 50; ++k) {
    EXPECT_TRUE(sameBits(swarm.population()[k], point)) << "position " << k;
  }
  expectGeneratorAt(referenceAfterPhase);
}

// Here the chosen entry belongs to the first mover, which adds both its pulls and reaches 0.01 *
// (own weight + best weight). The entry is rewritten in place, and later particles must follow the
// new value. Together with the test before it, this fixes the rule: the choice of entry is made
// once, but its contents are read afresh for each particle.
TEST_F(UniformSwarmTest, BestEntryThatMovesAndImprovesRedirectsLaterParticles) {
  Particle& best = swarm.pbest()[99];
  best.x[12] = 0.01;  // small, so no later pull leaves [0, 1]
  best.evaluate();
  runPhase();

  const Particle& improved = swarm.pbest()[99];
  ASSERT_TRUE(sameBits(improved, swarm.population()[99]));
  ASSERT_GT(improved.x[12], 0.01);
  for (int k = swarmSize - 2; k > 50; --k) {
    EXPECT_EQ(swarm.population()[k].x[12], improved.x[12] * weight(k, 12, 1)) << "position " << k;
  }
  expectGeneratorAt(referenceAfterPhase);
}

TEST_F(UniformSwarmTest, RepairDrawComesBeforeTheNextCoordinatesWeights) {
  // The entry is not evaluated again, so its fields still tie with the others and entry 0 stays
  // the best despite the odd coordinates.
  Particle& ownBest = swarm.pbest()[99];
  ownBest.x[0] = 1000.0;  // drives x0 far out of [0, 1]
  ownBest.x[1] = 0.49;
  SubtractiveGenerator reference = generator;
  swarm.psoPhase();

  // Coordinate 0 takes its two weights, which is one whole pair, and then the repair takes a
  // uniform value. The next normal must be the own weight of coordinate 1.
  drawNormals(reference, 2);
  const double u = reference.uniform01();
  const double ownWeightOfX1 = std::fabs(reference.normalPolar());
  const Particle& moved = swarm.population()[99];
  EXPECT_EQ(moved.x[0], 0.0 + u * (1.0 - 0.0));
  EXPECT_EQ(moved.x[1], 0.5 + (0.49 - 0.5) * ownWeightOfX1);
  // Three of the 1274 normals have been drawn above, so the remaining 1271 bring the reference to
  // the end of the phase.
  drawNormals(reference, movedCount * normalsPerParticle - 3);
  expectGeneratorAt(reference);
}

// ---------------------------------------------------------------------------
// pbest update of particle 99, which stays still: its old entry keeps the
// particle's coordinates and gets its fields set by hand, and x12 = -0.0 tells
// the old entry from the particle when all fields tie.

struct PbestCase {
  std::string name;
  bool feasibleParticle;
  void (*setOldEntry)(Particle&, const Particle& particle);
  bool replaces;
};

void PrintTo(const PbestCase& c, std::ostream* os) {
  *os << c.name;
}

class PbestUpdateTest : public UniformSwarmTest, public testing::WithParamInterface<PbestCase> {};

// The old entry has the particle's coordinates apart from the sign of a zero, so both pulls are 0
// whichever entry is best, and only the replacement rule decides the outcome. Unless the entry is
// replaced it must keep its hand-set fields and the negative zero.
TEST_P(PbestUpdateTest, ReplacesOnlyOnStrictImprovement) {
  const Particle particle = pointWith(GetParam().feasibleParticle ? 0.5 : 50.0);
  ASSERT_EQ(particle.isFeasible(), GetParam().feasibleParticle);
  swarm.population().fill(particle);
  swarm.pbest().fill(particle);
  Particle old = particle;
  old.x[12] = -0.0;
  GetParam().setOldEntry(old, particle);
  swarm.pbest()[99] = old;

  swarm.psoPhase();

  ASSERT_TRUE(sameBits(swarm.population()[99], particle));
  EXPECT_TRUE(sameBits(swarm.pbest()[99], GetParam().replaces ? particle : old));
}

// Between infeasible points only a lower violation replaces the entry; a lower fitness at equal
// violation does not. That differs from the ranking, where fitness decides between equal
// violations. The fitnesses of 1e9 and -1e9 make a rule that looks at fitness first fail.
INSTANTIATE_TEST_SUITE_P(
    Rule, PbestUpdateTest,
    testing::Values(
        PbestCase{"FeasibleReplacesInfeasibleWhateverFitness", true,
                  [](Particle& old, const Particle&) {
                    old.violation = 1.0;
                    old.fitness = -1e9;
                  },
                  true},
        PbestCase{"FeasibleWithLowerFitnessReplaces", true,
                  [](Particle& old, const Particle& p) { old.fitness = p.fitness + 1.0; }, true},
        PbestCase{"FeasibleWithEqualFitnessKeepsTheEntry", true, [](Particle&, const Particle&) {},
                  false},
        PbestCase{"FeasibleWithHigherFitnessKeepsTheEntry", true,
                  [](Particle& old, const Particle& p) { old.fitness = p.fitness - 1.0; }, false},
        PbestCase{"InfeasibleWithLowerViolationReplacesWhateverFitness", false,
                  [](Particle& old, const Particle& p) {
                    old.violation = p.violation + 1.0;
                    old.fitness = -1e9;
                  },
                  true},
        PbestCase{"InfeasibleWithEqualViolationAndLowerFitnessKeepsTheEntry", false,
                  [](Particle& old, const Particle& p) { old.fitness = p.fitness + 1.0; }, false},
        PbestCase{"InfeasibleNeverReplacesFeasible", false,
                  [](Particle& old, const Particle&) {
                    old.violation = 0.0;
                    old.fitness = 1e9;
                  },
                  false}),
    [](const testing::TestParamInfo<PbestCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Phases on an initialised swarm

class InitializedSwarmTest : public testing::Test {
 protected:
  void SetUp() override {
    generator.seedGenerator(0.22);
    swarm.setBounds(g01LowerBound, g01UpperBound);
    swarm.initializeSwarm();
  }

  SubtractiveGenerator generator;
  Swarm swarm{generator};
};

// What the phase must do to whatever population it finds.
void expectMovesExactlyTheFortyNineWorstRanked(Swarm& swarm) {
  const Ranking ranking = rankPopulation(swarm.population());
  const Particles population = swarm.population();
  const Particles pbest = swarm.pbest();
  const std::uint64_t evaluations = swarm.evaluationsSinceInitialization();
  swarm.psoPhase();

  EXPECT_EQ(swarm.evaluationsSinceInitialization() - evaluations, std::uint64_t{movedCount});
  for (int k = 0; k <= 50; ++k) {
    const int p = ranking[k];
    EXPECT_TRUE(sameBits(swarm.population()[p], population[p])) << "position " << k;
    EXPECT_TRUE(sameBits(swarm.pbest()[p], pbest[p])) << "position " << k;
  }
  for (int k = 51; k < swarmSize; ++k) {
    const Particle& moved = swarm.population()[ranking[k]];
    EXPECT_NE(moved.x, population[ranking[k]].x) << "position " << k;
    Particle evaluated = moved;
    evaluated.evaluate();
    EXPECT_TRUE(sameBits(moved, evaluated)) << "position " << k;
  }
}

TEST_F(InitializedSwarmTest, MovesExactlyTheFortyNineWorstRanked) {
  expectMovesExactlyTheFortyNineWorstRanked(swarm);
}

// The phase before left its ranking, in which a record written since, that
// of a particle that did not move, no longer fits.
TEST_F(InitializedSwarmTest, RanksARecordWrittenBetweenPhasesAfresh) {
  for (int generation = 0; generation < 5; ++generation) swarm.performGeneration();
  // The best-ranked particle is chosen so that the record is one the next phase would keep if it
  // trusted the old order. Filling it with 100 sends it to the last place, where it must be among
  // the movers.
  const int written = rankPopulation(swarm.population())[0];
  swarm.performGeneration();
  Particle& p = swarm.population()[written];
  p.x.fill(100.0);
  p.evaluate();
  ASSERT_EQ(rankPopulation(swarm.population())[swarmSize - 1], written) << "test setup";
  expectMovesExactlyTheFortyNineWorstRanked(swarm);
}

// An entry may either stay as it was, bit for bit, or become a copy of its own particle that beats
// the old entry. The copy of the entries is renewed before each phase, so every single step is
// judged rather than the end result.
TEST_F(InitializedSwarmTest, PbestNeverWorsensAndParticlesStayInBounds) {
  for (int generation = 0; generation < 200; ++generation) {
    const Particles pbest = swarm.pbest();
    swarm.psoPhase();
    for (int i = 0; i < swarmSize; ++i) {
      const Particle& now = swarm.pbest()[i];
      ASSERT_TRUE(withinBounds(swarm.population()[i])) << "generation " << generation << " " << i;
      if (sameBits(now, pbest[i])) continue;
      ASSERT_TRUE(sameBits(now, swarm.population()[i])) << "generation " << generation << " " << i;
      ASSERT_TRUE(beatsByFeasibilityRule(now, pbest[i])) << "generation " << generation << " " << i;
    }
  }
}

}  // namespace
}  // namespace g01
