// The fast kernels of the phases against the rules they compute (swarm/de_rules.h,
// swarm/pso_rules.h), on random inputs: the same bits, from the same draws.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "problems/cec2006.h"
#include "problems/run_time_form.h"
#include "random/subtractive_generator.h"
#include "swarm/de_kernels.h"
#include "swarm/de_rules.h"
#include "swarm/pso_kernels.h"
#include "swarm/pso_rules.h"
#include "swarm/swarm.h"

namespace hybrid {
namespace {

template <Problem P>
void expectSamePoint(const Particle<P>& actual, const Particle<P>& expected) {
  ASSERT_EQ(actual.x.size(), expected.x.size());
  for (std::size_t j = 0; j < actual.x.size(); ++j) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual.x[j]),
              std::bit_cast<std::uint64_t>(expected.x[j]))
        << "x[" << j << "]";
  }
}

void expectSameGenerator(const SubtractiveGenerator& actual, const SubtractiveGenerator& expected) {
  ASSERT_EQ(actual.drawsSinceSeeding(), expected.drawsSinceSeeding());
  ASSERT_EQ(actual.hasCachedNormal(), expected.hasCachedNormal());
  ASSERT_EQ(actual.randomTable(), expected.randomTable());
}

// A swarm of the problem whose pbest entries and particles are scattered over three times the
// box, so that moves and mutants cross both bounds and some stay outside after the repair.
template <Problem P>
class ScatteredSwarm {
 public:
  explicit ScatteredSwarm(double seed) {
    generator_.seedGenerator(seed);
    swarm_.initializeSwarm();
    for (Particles<P>* set : {&swarm_.population(), &swarm_.pbest()}) {
      for (Particle<P>& particle : *set) {
        for (std::size_t j = 0; j < particle.x.size(); ++j) {
          const double width = swarm_.upperBound()[j] - swarm_.lowerBound()[j];
          particle.x[j] = swarm_.lowerBound()[j] + (3.0 * generator_.uniform01() - 1.0) * width;
        }
        particle.evaluate(swarm_.evaluator());
      }
    }
  }

  SubtractiveGenerator& generator() { return generator_; }
  Swarm<P>& swarm() { return swarm_; }

 private:
  SubtractiveGenerator generator_;
  Swarm<P> swarm_{generator_, P{}};
};

template <typename P>
class KernelsTest : public testing::Test {};

// Odd and even dimensions, at most and beyond 16 (the expanded moves), compiled and run-time.
using Problems = testing::Types<cec2006::G01, cec2006::G02, cec2006::G08, RunTimeForm<cec2006::G01>,
                                RunTimeForm<cec2006::G08>>;
TYPED_TEST_SUITE(KernelsTest, Problems);

// Trials of random entries with random donors, F and CR (CR below its range too, so that
// many variables are inherited), one by one from two copies of a generator.
TYPED_TEST(KernelsTest, TrialsAreTheRulesTrials) {
  using P = TypeParam;
  ScatteredSwarm<P> scattered(0.61);
  SubtractiveGenerator& inputs = scattered.generator();
  const Swarm<P>& swarm = scattered.swarm();
  const Particles<P>& pbest = swarm.pbest();
  const ReflectionBounds<extentOf<P>()> bounds =
      reflectionBoundsOf(swarm.lowerBound(), swarm.upperBound());
  std::vector<double> drawRoom(pbest[0].x.size() + 1);
  SubtractiveGenerator kernels = inputs;
  SubtractiveGenerator byRules = inputs;
  std::uint64_t redraws = 0;
  for (int entry = 0; entry < 300; ++entry) {
    SCOPED_TRACE(entry);
    const Donors drawn = rules::drawDonors(inputs);
    Donors sorted = drawn;
    rules::sortDonors(sorted, pbest);
    const int current = entry % swarmSize;
    const int best = inputs.uniformInt(0, swarmSize - 1);
    const double f = inputs.uniformReal(minScaleFactor, maxScaleFactor);
    const double cr = inputs.uniformReal(0.5, maxCrossoverRate);
    const TrialInputs<P> kernelInputs{.pbest = pbest,
                                      .current = current,
                                      .best = best,
                                      .donors = sortedDonorRecords(drawn, pbest),
                                      .scaleFactor = f,
                                      .crossoverRate = cr,
                                      .bounds = bounds,
                                      .drawRoom = drawRoom};
    const rules::TrialInputs<P> ruleInputs{
        pbest, current, best, sorted, f, cr, swarm.lowerBound(), swarm.upperBound()};
    // Filled with other points, so that a variable left unwritten shows.
    Trials<P> trials = {pbest[1], pbest[2], pbest[3]};
    Trials<P> expected = {pbest[4], pbest[5], pbest[6]};
    const std::uint64_t drawsBefore = byRules.drawsSinceSeeding();
    buildTrials(kernelInputs, kernels, trials);
    for (int k = 0; k < trialCount; ++k) {
      rules::buildTrial(static_cast<Strategy>(k), ruleInputs, byRules, expected[k]);
      SCOPED_TRACE(k);
      expectSamePoint(trials[k], expected[k]);
    }
    expectSameGenerator(kernels, byRules);
    const std::uint64_t dimension = pbest[0].x.size();
    redraws += byRules.drawsSinceSeeding() - drawsBefore - trialCount * (dimension + 1);
  }
  EXPECT_GT(redraws, 0u);
}

// Moves of random particles towards random entries, with a normal deviate pending before
// every second move.
TYPED_TEST(KernelsTest, MovesAreTheRulesMoves) {
  using P = TypeParam;
  ScatteredSwarm<P> scattered(0.29);
  SubtractiveGenerator& inputs = scattered.generator();
  Swarm<P>& swarm = scattered.swarm();
  SubtractiveGenerator kernels = inputs;
  SubtractiveGenerator byRules = inputs;
  for (int move = 0; move < 300; ++move) {
    SCOPED_TRACE(move);
    if (move % 2 == 1) {
      kernels.normalPolar();
      byRules.normalPolar();
    }
    const int p = move % swarmSize;
    const Particle<P>& ownBest = swarm.pbest()[inputs.uniformInt(0, swarmSize - 1)];
    const Particle<P>& swarmBest = swarm.pbest()[inputs.uniformInt(0, swarmSize - 1)];
    Particle<P> expected = swarm.population()[p];
    Particle<P>& moved = swarm.population()[p];
    moveTowardsBests(moved, ownBest, swarmBest, swarm.lowerBound(), swarm.upperBound(), kernels);
    rules::moveParticle(expected, ownBest, swarmBest, swarm.lowerBound(), swarm.upperBound(),
                        byRules);
    expectSamePoint(moved, expected);
    expectSameGenerator(kernels, byRules);
  }
}

}  // namespace
}  // namespace hybrid
