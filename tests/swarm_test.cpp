/*
 * Checks how a swarm chooses the index of its best pbest entry and how it fills its first
 * positions from the generator. The choice is tested on hand-written violations and fitness
 * values, with no run behind them. The initialisation is tested by replaying the same draws on a
 * second generator and comparing doubles exactly, so the order of the draws is part of what is
 * fixed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

struct Entry {
  int index;
  double violation;
  double fitness;
};

// A swarm whose pbest holds the given (violation, fitness) entries; every
// other entry is infeasible with violation 5.
class BestOfPbestTest : public testing::Test {
 protected:
  int bestOf(const std::vector<Entry>& entries) {
    // All entries are reset first, so calls within one test do not affect each other.
    for (Particle& p : swarm.pbest()) {
      p.violation = 5.0;
      p.fitness = 0.0;
    }
    for (const Entry& e : entries) {
      swarm.pbest()[e.index].violation = e.violation;
      swarm.pbest()[e.index].fitness = e.fitness;
    }
    return swarm.bestOfPbest();
  }

  // Declared before the swarm, which is constructed from it; members are initialised in this
  // order.
  SubtractiveGenerator generator;
  Swarm swarm{generator};
};

// With everything tied at violation 5, the first index is kept.
TEST_F(BestOfPbestTest, IdenticalEntriesGiveIndexZero) {
  EXPECT_EQ(bestOf({}), 0);
}

TEST_F(BestOfPbestTest, InfeasibleTiesAreNotBrokenByFitness) {
  EXPECT_EQ(bestOf({{0, 2.0, 10.0}, {1, 2.0, 1.0}}), 0);
}

TEST_F(BestOfPbestTest, FeasibleEntryCannotBeDisplacedByInfeasible) {
  EXPECT_EQ(bestOf({{0, 3.0, 0.0}, {1, 0.0, 100.0}, {2, 0.5, -100.0}}), 1);
}

TEST_F(BestOfPbestTest, LowerViolationWinsWhateverItsFitness) {
  std::vector<Entry> entries;
  entries.reserve(swarmSize);
  for (int i = 0; i < swarmSize; ++i) entries.push_back({i, 2.0, 0.0});
  entries[1] = {1, 1.0, 1e6};
  EXPECT_EQ(bestOf(entries), 1);
}

TEST_F(BestOfPbestTest, LowestFeasibleFitnessThenLowestIndex) {
  EXPECT_EQ(bestOf({{5, 0.0, 10.0}, {7, 0.0, 2.0}}), 7);
  EXPECT_EQ(bestOf({{5, 0.0, 2.0}, {7, 0.0, 10.0}}), 5);
  EXPECT_EQ(bestOf({{5, 0.0, 2.0}, {7, 0.0, 2.0}}), 5);
}

TEST(InitializeSwarmTest, DrawsThirteenHundredValuesInParticleOrder) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  // Copied after seeding, so it yields the same sequence without adding to the draws counted
  // below.
  SubtractiveGenerator reference = generator;
  Swarm swarm(generator);
  swarm.setBounds(g01LowerBound, g01UpperBound);
  swarm.initializeSwarm();

  // 13 variables for 100 particles, one draw each.
  EXPECT_EQ(generator.drawsSinceSeeding(), 1300u);
  EXPECT_EQ(swarm.evaluationsSinceInitialization(), 100u);
  for (int i = 0; i < swarmSize; ++i) {
    const Particle& p = swarm.population()[i];
    for (int j = 0; j < variableCount; ++j) {
      const double u = reference.uniform01();
      ASSERT_EQ(p.x[j], u * g01UpperBound[j] + (1.0 - u) * 0.0) << "particle " << i << " x" << j;
    }
    // Evaluated on a copy, to compare with what the initialisation stored.
    Particle evaluated = p;
    evaluated.evaluate();
    EXPECT_EQ(p.fitness, evaluated.fitness);
    EXPECT_EQ(p.violation, evaluated.violation);
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): 15 doubles, compared bit for bit
    EXPECT_EQ(std::memcmp(&swarm.pbest()[i], &p, sizeof(Particle)), 0) << "pbest " << i;
  }
}

// With non-zero lower bounds the weighted form u*hi + (1-u)*lo is observable.
TEST(InitializeSwarmTest, PlacesVariablesByTheWeightedBounds) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.0);
  Swarm swarm(generator);
  Bounds lower;
  lower.fill(0.1);
  Bounds upper;
  upper.fill(0.7);
  swarm.setBounds(lower, upper);
  swarm.initializeSwarm();
  // The first draw after seeding with 0.0; x[0] becomes about 0.2423.
  const double u = 0.23723729000853877;
  EXPECT_EQ(swarm.population()[0].x[0], (u * 0.7) + ((1.0 - u) * 0.1));
}

}  // namespace
}  // namespace g01
