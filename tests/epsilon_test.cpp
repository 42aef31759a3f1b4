// The epsilon method: its order, its level, its repair step, its budget counted call by call,
// its bits on any number of threads and in either problem form, and its reports, which keep
// the problem's own violation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "problems/cec2020.h"
#include "problems/run_time_form.h"
#include "run/minimize.h"
#include "support/allocation_counter.h"
#include "swarm/epsilon_level.h"
#include "swarm/epsilon_swarm.h"
#include "swarm/gradient_repair.h"
#include "swarm/success_history.h"
#include "sweep/problem_sweep.h"
#include "sweep/program.h"

namespace hybrid {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(EpsilonLevelTest, OrdersByFitnessWithinTheLevelOrAtEqualPhiAndByPhiOtherwise) {
  struct Case {
    LevelKey a;
    LevelKey b;
    double level;
    bool precedes;
  };
  const Case cases[] = {
      {{1.0, 0.05}, {2.0, 0.08}, 0.1, true},    // both within: fitness
      {{2.0, 0.05}, {1.0, 0.08}, 0.1, false},   // both within: fitness, the other way
      {{1.0, 0.05}, {1.0, 0.08}, 0.1, false},   // both within, equal fitness: neither
      {{5.0, 0.05}, {1.0, 0.2}, 0.1, true},     // one within: phi
      {{1.0, 0.2}, {5.0, 0.05}, 0.1, false},    // one within: phi, the other way
      {{3.0, 0.2}, {1.0, 0.4}, 0.1, true},      // both beyond: phi
      {{1.0, 0.3}, {2.0, 0.3}, 0.1, true},      // equal phi beyond the level: fitness
      {{1.0, 0.3}, {1.0, 0.3}, 0.1, false},     // equals: strict
      {{5.0, 0.0}, {1.0, 1e-300}, 0.0, true},   // level 0: the feasibility rule
      {{1.0, 0.0}, {2.0, 0.0}, 0.0, true},      // level 0, both feasible: fitness
      {{1.0, 1e-300}, {5.0, 0.0}, 0.0, false},  // level 0: feasible first
      {{nan, inf}, {1.0, inf}, 0.1, false},     // a NaN fitness precedes nothing ...
      {{1.0, inf}, {nan, inf}, 0.1, false},     // ... nor is it preceded at equal phi
      {{1.0, 1e9}, {nan, inf}, 0.1, true},      // but any finite phi precedes it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(precedesAtLevel(c.a, c.b, c.level), c.precedes)
        << "(" << c.a.fitness << ", " << c.a.phi << ") vs (" << c.b.fitness << ", " << c.b.phi
        << ") at " << c.level;
  }
}

TEST(EpsilonLevelTest, AWinnersGainIsInWhatDecidedTheOrder) {
  struct Case {
    LevelKey winner;
    LevelKey loser;
    double level;
    bool byPhi;
    double gain;
  };
  const Case cases[] = {
      {{1.0, 0.05}, {3.0, 0.08}, 0.1, false, 2.0},  // both within: fitness
      {{5.0, 0.0}, {1.0, 0.5}, 0.1, true, 0.5},     // one beyond: phi
      {{4.0, 0.25}, {1.0, 0.75}, 0.1, true, 0.5},   // both beyond: phi
      {{1.0, 0.5}, {1.5, 0.5}, 0.1, false, 0.5},    // equal phi beyond: fitness
      {{2.0, 1.0}, {0.0, inf}, 0.1, true, inf},     // from an infinite phi
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(precedesAtLevel(c.winner, c.loser, c.level));
    const LevelGain gain = gainAtLevel(c.winner, c.loser, c.level);
    EXPECT_EQ(gain.byPhi, c.byPhi) << c.winner.fitness << ", " << c.winner.phi;
    EXPECT_EQ(gain.gain, c.gain) << c.winner.fitness << ", " << c.winner.phi;
  }
}

TEST(SuccessHistoryTest, ACellTakesTheWeightedLehmerMeansWithEachKindOfGainOnItsOwnScale) {
  SuccessHistory history;
  history.update();  // no successes: nothing moves
  EXPECT_EQ(history.scaleFactorMeans()[0], SuccessHistory::initialMean);
  // Fitness gains 2 and 1 weigh 1 and 0.5; the phi gain 1e6 weighs 1, as the largest of its kind.
  history.record({.scaleFactor = 0.5, .crossoverRate = 0.25}, false, 2.0);
  history.record({.scaleFactor = 1.0, .crossoverRate = 0.75}, false, 1.0);
  history.record({.scaleFactor = 0.25, .crossoverRate = 0.0}, true, 1e6);
  history.update();
  // F: (0.25 + 0.5 + 0.0625) / (0.5 + 0.5 + 0.25); CR: (0.0625 + 0.28125) / (0.25 + 0.375).
  EXPECT_EQ(history.scaleFactorMeans()[0], 0.8125 / 1.25);
  EXPECT_EQ(history.crossoverRateMeans()[0], 0.34375 / 0.625);
  EXPECT_EQ(history.scaleFactorMeans()[1], SuccessHistory::initialMean);
  // The next phase writes the next cell; CR of 0 throughout makes its mean 0.
  history.record({.scaleFactor = 0.5, .crossoverRate = 0.0}, false, 3.0);
  history.update();
  EXPECT_EQ(history.scaleFactorMeans()[1], 0.5);
  EXPECT_EQ(history.crossoverRateMeans()[1], 0.0);
  history.reset();
  EXPECT_EQ(history.crossoverRateMeans()[0], SuccessHistory::initialMean);
}

TEST(SuccessHistoryTest, DrawsACellANormalCrAndCauchyFUntilPositiveAndNothingMore) {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.37);
  SubtractiveGenerator replay = generator;
  const SuccessHistory history;
  for (int t = 0; t < 2'000; ++t) {
    const TrialParameters drawn = history.draw(generator);
    // The same draws, one by one: all cells hold 0.5.
    replay.uniformInt(0, SuccessHistory::cellCount - 1);
    const double cr = std::clamp(0.5 + 0.1 * replay.normalPolar(), 0.0, 1.0);
    double f = 0.0;
    do {
      f = 0.5 + 0.1 * std::tan(std::numbers::pi * (replay.uniform01() - 0.5));
    } while (!(f > 0.0));
    ASSERT_EQ(drawn.crossoverRate, cr) << t;
    ASSERT_EQ(drawn.scaleFactor, std::min(f, 1.0)) << t;
    ASSERT_EQ(generator.drawsSinceSeeding(), replay.drawsSinceSeeding()) << t;
    ASSERT_GT(drawn.scaleFactor, 0.0);
  }
}

TEST(EpsilonLevelTest, FallsFromItsStartTo1e5AtFourFifthsAndToZeroAtTheCutoff) {
  const LevelSchedule schedule(100.0, 1000.0);
  EXPECT_EQ(schedule.levelAt(0), 100.0);
  EXPECT_NEAR(schedule.levelAt(800), 1e-5, 1e-12);
  EXPECT_LT(schedule.levelAt(999), schedule.levelAt(998));
  EXPECT_EQ(schedule.levelAt(1000), 0.0);
  EXPECT_EQ(schedule.levelAt(5000), 0.0);
  for (const double start : {0.0, nan, inf}) {
    EXPECT_EQ(LevelSchedule(start, 1000.0).levelAt(0), 0.0) << start;
  }
  const std::array<double, 5> phis = {4.0, nan, 0.0, 2.0, 1.0};
  EXPECT_EQ(phiAtRank(phis, 0.0), 0.0);
  EXPECT_EQ(phiAtRank(phis, 0.4), 2.0);
  EXPECT_EQ(phiAtRank(phis, 1.0), inf);
}

TEST(GradientRepairTest, TheDampedStepSolvesSmallSystemsWithKnownAnswers) {
  std::vector<double> dx(2);
  // Two rows, one variable each: exact in binary arithmetic.
  DampedStep diagonal(2, 2);
  const std::vector<double> jacobian = {2.0, 0.0, 0.0, 4.0};
  const std::vector<std::size_t> both = {0, 1};
  ASSERT_TRUE(diagonal.solve(jacobian, both, std::vector<double>{2.0, 8.0}, 0.0, dx));
  EXPECT_EQ(dx, (std::vector<double>{-1.0, -2.0}));
  // One row of two variables: the least-norm step onto x1 + x2 = 2 from the origin.
  DampedStep line(1, 2);
  ASSERT_TRUE(line.solve(std::vector<double>{1.0, 1.0}, std::vector<std::size_t>{0},
                         std::vector<double>{-2.0}, 0.0, dx));
  EXPECT_NEAR(dx[0], 1.0, 1e-15);
  EXPECT_NEAR(dx[1], 1.0, 1e-15);
  // The chosen rows only: row 1 of the diagonal system alone.
  ASSERT_TRUE(
      diagonal.solve(jacobian, std::vector<std::size_t>{1}, std::vector<double>{8.0}, 0.0, dx));
  EXPECT_EQ(dx, (std::vector<double>{0.0, -2.0}));
  // A zero row has no step.
  EXPECT_FALSE(line.solve(std::vector<double>{0.0, 0.0}, std::vector<std::size_t>{0},
                          std::vector<double>{1.0}, 1e-10, dx));
}

TEST(GradientRepairTest, AimsInsideViolatedInequalitiesAndAtZeroForEveryEquality) {
  const std::vector<double> values = {-1.0, 0.5, 0.0, 0.25, -2e-5};  // g1..g3, h1, h2
  std::vector<std::size_t> rows(5);
  std::vector<double> residuals(5);
  ASSERT_EQ(chooseRepairRows(values, 3, 1e-8, rows, residuals), 3u);
  EXPECT_EQ(std::vector<std::size_t>(rows.begin(), rows.begin() + 3),
            (std::vector<std::size_t>{1, 3, 4}));
  EXPECT_EQ(std::vector<double>(residuals.begin(), residuals.begin() + 3),
            (std::vector<double>{0.5 + 1e-8, 0.25, -2e-5}));
}

// min x1 + x2 on the unit circle, with x1 <= 0.9: the optimum is -sqrt(2) at x1 = x2 =
// -1/sqrt(2). It counts its own calls, shared by its copies.
struct CountedCircle {
  int dimension = 2;
  int inequalityCount = 1;
  int equalityCount = 1;
  std::vector<double> lowerBound = {-2.0, -2.0};
  std::vector<double> upperBound = {2.0, 2.0};
  std::shared_ptr<std::int64_t> objectiveCalls = std::make_shared<std::int64_t>(0);
  std::shared_ptr<std::int64_t> constraintCalls = std::make_shared<std::int64_t>(0);

  double objective(std::span<const double> x) const {
    ++*objectiveCalls;
    return x[0] + x[1];
  }
  void inequalities(std::span<const double> x, std::span<double> g) const { g[0] = x[0] - 0.9; }
  void equalities(std::span<const double> x, std::span<double> h) const {
    ++*constraintCalls;
    h[0] = x[0] * x[0] + x[1] * x[1] - 1.0;
  }
};

RunOptions epsilonRun(double seed, Budget budget) {
  RunOptions options{.seed = seed, .budget = budget};
  options.method = Method::epsilon;
  return options;
}

TEST(EpsilonRunTest, CountsEveryCallOfTheProblemAndSpendsTheBudgetExactly) {
  for (const std::int64_t budget : {100, 101, 449, 12'345, 40'000}) {
    const CountedCircle problem;
    const RunResult result = minimize(problem, epsilonRun(0.3, Budget::evaluations(budget)));
    EXPECT_EQ(result.evaluations, budget);
    EXPECT_EQ(*problem.objectiveCalls, budget) << budget;
    // The result's g and h come from one call of the constraints after the run, as in the
    // classic method.
    EXPECT_EQ(*problem.constraintCalls, budget + 1) << budget;
  }
  const CountedCircle problem;
  const RunResult result = minimize(problem, epsilonRun(0.3, Budget::generations(30)));
  EXPECT_EQ(result.evaluations, evaluationsOf(30));
  EXPECT_EQ(*problem.objectiveCalls, evaluationsOf(30));
  EXPECT_LE(result.generations, 30);
}

TEST(EpsilonRunTest, ReachesTheCirclesOptimumWithinTheEqualityTolerance) {
  const RunResult result = minimize(CountedCircle{}, epsilonRun(0.05, Budget::evaluations(40'000)));
  ASSERT_TRUE(result.feasible);
  EXPECT_NEAR(result.fitness, -std::sqrt(2.0), 1e-4);
}

// min x1 + x2 within the unit disc, a constraint with no tolerance: the optimum is -sqrt(2) on
// the circle.
struct Disc {
  int dimension = 2;
  int inequalityCount = 1;
  int equalityCount = 0;
  std::vector<double> lowerBound = {-2.0, -2.0};
  std::vector<double> upperBound = {2.0, 2.0};

  double objective(std::span<const double> x) const { return x[0] + x[1]; }
  void inequalities(std::span<const double> x, std::span<double> g) const {
    g[0] = x[0] * x[0] + x[1] * x[1] - 1.0;
  }
  void equalities(std::span<const double> /*x*/, std::span<double> /*h*/) const {}
};

// The polish walks the best along the active constraint, kept to it by its repair: a hundred
// times closer to the optimum than the swarm alone comes.
TEST(EpsilonRunTest, ThePolishTakesTheBestAlongAnActiveConstraintCloserToItsOptimum) {
  for (const double seed : {0.05, 0.3}) {
    RunOptions unpolished = epsilonRun(seed, Budget::evaluations(20'000));
    unpolished.epsilon.polishSteps = 0;
    const RunResult without = minimize(Disc{}, unpolished);
    const RunResult with = minimize(Disc{}, epsilonRun(seed, Budget::evaluations(20'000)));
    ASSERT_TRUE(with.feasible && without.feasible);
    const double optimum = -std::sqrt(2.0);
    EXPECT_LT(with.fitness, without.fitness) << seed;
    EXPECT_NEAR(with.fitness, optimum, 1e-9) << seed;  // without: 8e-9 and 1.3e-8
  }
}

// g22's equalities mix rows of 1e5 and of 1 (x5 - 1e5 x8 + 1e7 beside -x18 + ln(x10 - 100)):
// the repair solves on rows scaled to unit length, without which no run was ever feasible.
TEST(EpsilonRunTest, ReachesFeasibilityOnG22WhoseEqualitiesMixScales) {
  for (const double seed : {0.0, 0.01}) {
    const RunResult result = minimize<cec2006::G22>(epsilonRun(seed, Budget::evaluations(200'000)));
    EXPECT_TRUE(result.feasible) << seed << ": violation " << result.violation;
  }
}

TEST(EpsilonRunTest, ReportsTheProblemsOwnViolationNeverPhiOrTheLevel) {
  // RC05's mean rule differs from phi; an early checkpoint still has a positive level.
  using P = cec2020::RC05;
  for (const std::int64_t budget : {2'000, 30'000}) {
    const RunResult result = minimize<P>(epsilonRun(0.1, Budget::evaluations(budget)));
    const Evaluator<P> evaluator{P{}};
    Point<P::dimension> x;
    std::copy(result.x.begin(), result.x.end(), x.begin());
    EXPECT_EQ(result.violation, evaluator.violation(x)) << budget;
    EXPECT_EQ(result.feasible, result.violation == 0.0);
    EXPECT_EQ(result.fitness, evaluator.objective(x));
  }
}

TEST(EpsilonRunTest, TheSameBitsOnOneThreadOrManyAndInEitherProblemForm) {
  const auto swept = [](const auto& problem, int threads) {
    return sweepProblem("p", problem,
                        {.firstSeed = 3,
                         .runs = 6,
                         .evaluations = 30'000,
                         .threads = threads,
                         .traced = false,
                         .protocol = Competition::cec2020,
                         .method = Method::epsilon})
        .runs.runs;
  };
  using P = cec2020::RC01;
  const std::vector<RunRecord> one = swept(P{}, 1);
  const std::vector<RunRecord> many = swept(P{}, 4);
  const std::vector<RunRecord> runTime = swept(RunTimeForm<P>{}, 3);
  ASSERT_EQ(one.size(), 6u);
  for (std::size_t r = 0; r < one.size(); ++r) {
    for (const std::vector<RunRecord>* other : {&many, &runTime}) {
      const std::vector<Checkpoint>& a = one[r].checkpoints;
      const std::vector<Checkpoint>& b = (*other)[r].checkpoints;
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t c = 0; c < a.size(); ++c) {
        EXPECT_EQ(a[c].evaluations, b[c].evaluations);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a[c].fitness),
                  std::bit_cast<std::uint64_t>(b[c].fitness));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a[c].violation),
                  std::bit_cast<std::uint64_t>(b[c].violation));
      }
    }
    const RunResult alone =
        minimize<P>(epsilonRun(one[r].seedNumber / 100.0, Budget::evaluations(30'000)));
    EXPECT_EQ(one[r].checkpoints.back().evaluations, 30'000);
    EXPECT_EQ(one[r].checkpoints.back().fitness, alone.fitness);
    EXPECT_EQ(one[r].checkpoints.back().violation, alone.violation);
  }
}

TEST(EpsilonRunTest, AllocatesNothingPerGenerationRepairsAndRestartsIncluded) {
  EpsilonOptions everyGeneration;
  everyGeneration.repairRate = 100.0;
  everyGeneration.repairProbabilityCap = 1.0;
  // The level 0 from the start, and a restart after 1,000 evaluations without progress.
  everyGeneration.cutoffFraction = 0.0;
  everyGeneration.restartStagnation = 0.001;
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  EpsilonSwarm<CountedCircle> swarm(generator, CountedCircle{}, everyGeneration, 1'000'000);
  swarm.initializeSwarm();
  const long before = test_support::allocationCount();
  for (int g = 0; g < 60; ++g) swarm.performGeneration();
  EXPECT_EQ(test_support::allocationCount() - before, 0);
  EXPECT_GT(swarm.evaluationsSinceInitialization(), 100u + 60u * 349u);  // the repairs' too
}

TEST(EpsilonRunTest, RefusesParametersOutsideTheirRanges) {
  const auto refused = [](auto change) {
    RunOptions options = epsilonRun(0.0, Budget::evaluations(1000));
    change(options.epsilon);
    EXPECT_THROW(minimize<cec2006::G01>(options), std::invalid_argument);
  };
  refused([](EpsilonOptions& o) { o.cutoffFraction = 1.5; });
  refused([](EpsilonOptions& o) { o.levelRank = nan; });
  refused([](EpsilonOptions& o) { o.repairRate = -0.1; });
  refused([](EpsilonOptions& o) { o.repairProbabilityCap = 1.5; });
  refused([](EpsilonOptions& o) { o.repairSteps = -1; });
  refused([](EpsilonOptions& o) { o.polishSteps = -1; });
  refused([](EpsilonOptions& o) { o.restartStagnation = 1.5; });
}

std::string sweepOutput(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "hybrid-sweep");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runSweepProgram(static_cast<int>(arguments.size()), arguments.data(), out, err, {}), 0)
      << err.str();
  return out.str();
}

TEST(EpsilonSweepTest, NamesTheEpsilonMethodAndLeavesTheClassicOutputAsItWas) {
  const std::vector<const char*> base = {"--problem",     "g06",  "--runs",    "2",
                                         "--evaluations", "2000", "--threads", "2"};
  for (const char* format : {"table", "csv", "json"}) {
    std::vector<const char*> classic = base;
    classic.insert(classic.end(), {"--format", format});
    std::vector<const char*> named = classic;
    named.insert(named.end(), {"--method", "classic"});
    std::vector<const char*> epsilon = classic;
    epsilon.insert(epsilon.end(), {"--method", "epsilon"});
    EXPECT_EQ(sweepOutput(named), sweepOutput(classic)) << format;
    const std::string text = sweepOutput(epsilon);
    EXPECT_EQ(sweepOutput(classic).find("epsilon"), std::string::npos) << format;
    const std::string opening = std::string(format) == "table" ? "Method: epsilon\n\n"
                                : std::string(format) == "csv"
                                    ? "method,problem,"
                                    : "[\n  {\n    \"method\": \"epsilon\"";
    EXPECT_EQ(text.substr(0, opening.size()), opening) << format;
  }
}

}  // namespace
}  // namespace hybrid
