// A sweep's run against the plain reference: every evaluated point recorded in order, and the
// best so far, the checkpoints and the first success computed from that list by a loop.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "problems/cec2006/g01.h"
#include "problems/cec2006/g05.h"
#include "problems/cec2006/g20.h"
#include "problems/cec2020/rc11.h"
#include "random/subtractive_generator.h"
#include "swarm/swarm.h"
#include "sweep/recorded_run.h"

namespace hybrid {
namespace {

// The constant declared here hides any fstar of the base, so code templated on this type measures
// its error from -15 while the objective and constraints stay inherited.
struct G01AtOptimum : cec2006::G01 {
  static constexpr double fstar = -15.0;
};

// g01 with a best-known value it reaches early, so that the run succeeds within a short budget.
struct G01Lenient : cec2006::G01 {
  // With this value a feasible best of -13 or lower already counts as a success, because the error
  // is the signed difference best minus fstar.
  static constexpr double fstar = -13.0;
};

// Observer that keeps a copy of each point the swarm reports, in the order reported. Position i in
// the list therefore holds evaluation i + 1, which is what lets the reference count evaluations by
// index.
template <Problem P>
struct Recorder {
  std::vector<Particle<P>> points;
  void evaluated(const Particle<P>& point) { points.push_back(point); }
};

template <Problem P>
std::vector<Particle<P>> evaluatedPoints(int seedNumber, std::int64_t generations) {
  // The seed number is a count of hundredths: 22 seeds the generator with 0.22. The list is
  // returned by value because the swarm and its observer end with this function.
  SubtractiveGenerator generator;
  generator.seedGenerator(seedNumber / 100.0);
  Swarm<P, Recorder<P>> swarm(generator);
  swarm.initializeSwarm();
  for (std::int64_t g = 0; g < generations; ++g) swarm.performGeneration();
  return swarm.observer().points;
}

// Recomputes a run's outcome the slow way, from the full list of points instead of while the swarm
// runs. The run number is left unset here, so the caller checks that field on its own.
template <ProblemWithOptimum P>
RunOutcome reference(int seedNumber, std::int64_t budget, Competition protocol) {
  const std::vector<Particle<P>> points = evaluatedPoints<P>(seedNumber, generationsWithin(budget));
  // The budget fixes where the protocol's checkpoints lie, while the length of the list is the
  // last evaluation really made. For a budget of 20,000 these are 20,000 and 19,993.
  const std::vector<std::int64_t> checkpoints =
      protocolCheckpoints(protocol, budget, std::ssize(points));
  RunOutcome outcome;
  outcome.record.seedNumber = seedNumber;
  Particle<P> best = points.front();
  for (std::int64_t count = 1; count <= std::ssize(points); ++count) {
    const Particle<P>& point = points[count - 1];
    // The point is folded in before the checks below, so a checkpoint at evaluation n includes the
    // n-th point itself.
    if (beatsByFeasibilityRule(point, best)) best = point;
    const double error = best.fitness - P::fstar;
    // Feasibility is tested as well as the error, since an infeasible point can have a fitness
    // below fstar. The empty optional keeps the first success from being overwritten by later
    // ones.
    if (!outcome.record.successEvaluations && best.isFeasible() && error <= 1e-4) {
      outcome.record.successEvaluations = count;
    }
    if (std::find(checkpoints.begin(), checkpoints.end(), count) != checkpoints.end()) {
      outcome.record.checkpoints.push_back({.evaluations = count,
                                            .fitness = best.fitness,
                                            .violation = best.violation,
                                            .error = error,
                                            .tally = tallyConstraints<P>(best.x)});
    }
    // Selects the ends of the initialization and of each generation: 100, 449, 798 and so on.
    // Below 100 the remainder is negative and not zero, so nothing is recorded inside the
    // initialization.
    if ((count - 100) % 349 == 0) {
      outcome.convergence.push_back({count, best.fitness, best.violation, error});
    }
  }
  return outcome;
}

// Doubles are compared exactly, without a tolerance: the run and the reference must pick the same
// points and do the same arithmetic on them.
void expectSameCheckpoints(const std::vector<Checkpoint>& actual,
                           const std::vector<Checkpoint>& expected) {
  // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
  // helper, so the calling test goes on with its other checks.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].evaluations, expected[i].evaluations);
    EXPECT_EQ(actual[i].fitness, expected[i].fitness) << "at " << expected[i].evaluations;
    EXPECT_EQ(actual[i].violation, expected[i].violation) << "at " << expected[i].evaluations;
    EXPECT_EQ(actual[i].error, expected[i].error) << "at " << expected[i].evaluations;
    EXPECT_EQ(actual[i].tally, expected[i].tally) << "at " << expected[i].evaluations;
  }
}

template <ProblemWithOptimum P>
void expectRunAsReference(int seedNumber, std::int64_t budget,
                          Competition protocol = Competition::cec2006) {
  // The last argument asks for the convergence list, which the reference always builds. The run
  // number 3 is arbitrary and must come back unchanged.
  const RunOutcome run = performRun<P>(3, seedNumber, budget, protocol, true);
  const RunOutcome expected = reference<P>(seedNumber, budget, protocol);
  EXPECT_EQ(run.record.run, 3);
  EXPECT_EQ(run.record.seedNumber, seedNumber);
  expectSameCheckpoints(run.record.checkpoints, expected.record.checkpoints);
  EXPECT_EQ(run.record.successEvaluations, expected.record.successEvaluations);
  ASSERT_EQ(run.convergence.size(), expected.convergence.size());
  for (std::size_t i = 0; i < run.convergence.size(); ++i) {
    EXPECT_EQ(run.convergence[i].evaluations, expected.convergence[i].evaluations);
    EXPECT_EQ(run.convergence[i].fitness, expected.convergence[i].fitness) << i;
    EXPECT_EQ(run.convergence[i].violation, expected.convergence[i].violation) << i;
  }
}

TEST(SweepRunTest, BudgetGivesWholeGenerationsAndTheCheckpointsReached) {
  // 100 initial evaluations and 1432 generations of 349 make 499,868; one more generation would
  // give 500,217 and exceed the budget.
  EXPECT_EQ(lastEvaluationWithin(500'000), 499'868);
  EXPECT_EQ(generationsWithin(500'000), 1432);
  EXPECT_EQ(lastEvaluationWithin(100), 100);
  EXPECT_EQ(lastEvaluationWithin(5'200), 4'986);
  // The run ends before 5,000 evaluations, so that checkpoint drops out and only the last
  // evaluation remains.
  EXPECT_EQ(checkpointEvaluations(4'986), (std::vector<std::int64_t>{4'986}));
  EXPECT_EQ(checkpointEvaluations(499'868), (std::vector<std::int64_t>{5'000, 50'000, 499'868}));
}

// 50,000 falls in the DE phase of generation 143 and 5,000 in the PSO phase of generation 15.
TEST(SweepRunTest, CheckpointsInsideAPhaseMatchThePlainReference) {
  // Allows 143 generations, as 100 + 143 * 349 = 50,007 and another would reach 50,356. The run
  // thus ends just past the 50,000 checkpoint, and its last evaluation is a separate third one.
  constexpr std::int64_t budget = 50'300;
  const RunOutcome run = performRun<G01AtOptimum>(0, 22, budget, Competition::cec2006, true);
  ASSERT_EQ(run.record.checkpoints.size(), 3u);
  EXPECT_EQ(run.record.checkpoints.back().evaluations, 50'007);
  // One entry for the initialization and one for each of the 143 generations, so index 142 is the
  // end of generation 142.
  EXPECT_EQ(run.convergence.size(), 144u);
  // The best improves between the last generation end before 50,000 and 50,000 itself, so a
  // record taken at generation ends would not do.
  EXPECT_EQ(run.convergence[142].evaluations, 49'658);
  EXPECT_NE(run.record.checkpoints[1].fitness, run.convergence[142].fitness);
  expectRunAsReference<G01AtOptimum>(22, budget);
}

TEST(SweepRunTest, DefaultBudgetIsTheProtocolsOfTheProblemsCompetition) {
  struct Case {
    int dimension;
    std::int64_t budget;
  };
  // The dimensions sit on both sides of each step, which shows that 10, 30, 50 and 150 still
  // belong to the smaller budget.
  const Case cases[] = {{1, 100'000},  {10, 100'000},  {11, 200'000},
                        {30, 200'000}, {31, 400'000},  {50, 400'000},
                        {51, 800'000}, {150, 800'000}, {151, 1'000'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(cec2020Budget(c.dimension), c.budget) << "D = " << c.dimension;
  }
  // Dimension 20 would give 200,000 by the CEC 2020 rule, so the expected 500,000 can only come
  // from the competition.
  EXPECT_EQ(defaultBudget({.name = "g02",
                           .dimension = 20,
                           .inequalityCount = 2,
                           .equalityCount = 0,
                           .fstar = -0.8,
                           .competition = Competition::cec2006}),
            500'000)
      << "by the dimension only under the CEC 2020 protocol";
  EXPECT_EQ(defaultBudget({.name = "RC44",
                           .dimension = 30,
                           .inequalityCount = 91,
                           .equalityCount = 0,
                           .fstar = 0.0,
                           .competition = Competition::cec2020}),
            200'000);
}

TEST(SweepRunTest, Cec2020CheckpointsAreTheTenthsOfTheBudgetAndTheLastEvaluation) {
  struct Case {
    std::int64_t budget;
    std::vector<std::int64_t> checkpoints;
  };
  // A budget of 100,000 ends at evaluation 99,914, which takes the place of the unreachable tenth
  // at 100,000. With a budget of 100 the last tenth and the last evaluation coincide and are
  // listed once.
  const Case cases[] = {
      {100'000, {10'000, 20'000, 30'000, 40'000, 50'000, 60'000, 70'000, 80'000, 90'000, 99'914}},
      // Tenths that are not whole numbers round up; 90 % = 90,270 comes before 100,263.
      {100'300, {10'030, 20'060, 30'090, 40'120, 50'150, 60'180, 70'210, 80'240, 90'270, 100'263}},
      {100'005, {10'001, 20'001, 30'002, 40'002, 50'003, 60'003, 70'004, 80'004, 90'005, 99'914}},
      // The tenths at or beyond the last evaluation are left out.
      {1'000, {100, 200, 300, 400, 500, 600, 700, 798}},
      {100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
  };
  for (const Case& c : cases) {
    const std::int64_t last = lastEvaluationWithin(c.budget);
    EXPECT_EQ(protocolCheckpoints(Competition::cec2020, c.budget, last), c.checkpoints) << c.budget;
    // This check is given the list without its budget, so it has to judge the checkpoints by their
    // own values.
    EXPECT_TRUE(areProtocolCheckpoints(Competition::cec2020, c.checkpoints, generationEvaluations))
        << c.budget;
    std::vector<std::int64_t> missingOne = c.checkpoints;
    missingOne.erase(missingOne.begin() + 1);
    EXPECT_FALSE(areProtocolCheckpoints(Competition::cec2020, missingOne, generationEvaluations))
        << c.budget;
    EXPECT_FALSE(areProtocolCheckpoints(Competition::cec2006, c.checkpoints, generationEvaluations))
        << c.budget;
  }
  // Only the first entry is moved, from 10,000 to 10,100. The count and the last evaluation stay
  // valid, so the rejection must come from the position of that one tenth.
  const std::vector<std::int64_t> shifted = {10'100, 20'000, 30'000, 40'000, 50'000,
                                             60'000, 70'000, 80'000, 90'000, 99'914};
  EXPECT_FALSE(areProtocolCheckpoints(Competition::cec2020, shifted, generationEvaluations));
  EXPECT_EQ(protocolCheckpoints(Competition::cec2006, 500'000, 499'868),
            (std::vector<std::int64_t>{5'000, 50'000, 499'868}));
  // The library's and Python's sweeps take any budget: the tenths of the largest do not overflow.
  const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  // Even twice this budget exceeds the 64-bit range, so a tenth cannot be formed by multiplying
  // first and dividing afterwards.
  EXPECT_EQ(protocolCheckpoints(Competition::cec2020, largest, lastEvaluationWithin(largest)),
            (std::vector<std::int64_t>{
                922337203685477581, 1844674407370955162, 2767011611056432743, 3689348814741910323,
                4611686018427387904, 5534023222112865485, 6456360425798343065, 7378697629483820646,
                8301034833169298227, 9223372036854775624}));
}

// RC11 has equalities and integer-coded variables; 10,000 falls inside a DE phase.
TEST(SweepRunTest, Cec2020RunMatchesThePlainReference) {
  const RunOutcome run = performRun<cec2020::RC11>(0, 22, 20'000, Competition::cec2020, false);
  ASSERT_EQ(run.record.checkpoints.size(), 10u);
  EXPECT_EQ(run.record.checkpoints.back().evaluations, 19'993);
  for (const Checkpoint& checkpoint : run.record.checkpoints) {
    // The violation the best point carries must equal, to the last bit, the mean that the tally
    // works out again from its coordinates.
    EXPECT_EQ(checkpoint.violation, checkpoint.tally.meanViolation) << checkpoint.evaluations;
  }
  expectRunAsReference<cec2020::RC11>(22, 20'000, Competition::cec2020);
}

TEST(SweepRunTest, FirstSuccessMatchesThePlainReference) {
  const RunOutcome run = performRun<G01Lenient>(0, 67, 20'000, Competition::cec2006, false);
  // Without this check the comparison below could pass with no success on either side, as two
  // empty optionals are equal.
  ASSERT_TRUE(run.record.successEvaluations.has_value());
  expectRunAsReference<G01Lenient>(67, 20'000);
  // A budget of 100 leaves no generation at all: the initialization alone gives the single
  // checkpoint and the single convergence entry.
  expectRunAsReference<G01Lenient>(0, 100);
}

// The best so far stays infeasible for a while on g05 and throughout on g20, so that a trial's
// violation matters to it; on g01 the best is feasible early, and then only the fitness does.
TEST(SweepRunTest, RunsMatchThePlainReferenceWithTheBestInfeasibleOrFeasible) {
  expectRunAsReference<cec2006::G05>(22, 20'000);
  expectRunAsReference<cec2006::G20>(22, 20'000);
  expectRunAsReference<G01AtOptimum>(67, 20'000);
}

// Runs two equally seeded swarms side by side, one with the default observer and one tracking the
// best so far, and requires identical states and equal numbers of draws.
TEST(SweepRunTest, WatchingChangesNoDraw) {
  SubtractiveGenerator plainGenerator;
  plainGenerator.seedGenerator(0.22);
  Swarm<G01AtOptimum> plain(plainGenerator);
  SubtractiveGenerator watchedGenerator;
  watchedGenerator.seedGenerator(0.22);
  Swarm<G01AtOptimum, BestSoFar<G01AtOptimum>> watched(watchedGenerator);
  plain.initializeSwarm();
  watched.initializeSwarm();
  for (int g = 0; g < 30; ++g) {
    plain.performGeneration();
    watched.performGeneration();
  }
  // A byte comparison is stricter than ==, telling 0.0 from -0.0. It depends on the particles
  // being stored inside the compared object and not behind a pointer.
  EXPECT_EQ(std::memcmp(&plain.pbest(), &watched.pbest(), sizeof(plain.pbest())), 0);
  EXPECT_EQ(std::memcmp(&plain.population(), &watched.population(), sizeof(plain.population())), 0);
  EXPECT_EQ(plainGenerator.drawsSinceSeeding(), watchedGenerator.drawsSinceSeeding());
  EXPECT_EQ(watched.observer().evaluations(), 100 + 30 * 349);
}

// g = (x0, x1) and h = (x2, x3), so that a point is its own constraint values.
struct OwnConstraints {
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 2;
  static constexpr Point<dimension> lowerBound = {-10, -10, -10, -10};
  static constexpr Point<dimension> upperBound = {10, 10, 10, 10};
  static double objective(const Point<dimension>&) { return 0.0; }
  static std::array<double, 2> inequalities(const Point<dimension>& x) { return {x[0], x[1]}; }
  static std::array<double, 2> equalities(const Point<dimension>& x) { return {x[2], x[3]}; }
};

TEST(SweepRunTest, TallyCountsEachConstraintByItsAmount) {
  struct Case {
    Point<4> x;
    ConstraintTally tally;
  };
  // The three counts are cumulative: amounts above 1, above 0.01 and above 0.0001. In the second
  // case 2 enters all three and 0.5 the last two, giving 1, 2, 2. An inequality of 5e-5 is too
  // small to be counted but still adds to the mean, whereas an equality within 1e-4 adds nothing.
  const Case cases[] = {
      {{-1, 0, 1e-4, -1e-4}, {0, 0, 0, 0.0}},
      {{2, -1, 0.5, 1e-5}, {1, 2, 2, 2.5 / 4}},
      {{0.005, 5e-5, -0.0002, 3}, {1, 1, 3, (((0.005 + 5e-5) + 0.0002) + 3) / 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tallyConstraints<OwnConstraints>(c.x), c.tally) << c.x[0] << " " << c.x[2];
  }
}

// The same constraints under the CEC 2020 mean, over a declared count of 5.
struct OwnConstraintsMean : OwnConstraints {
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  // Differs from the four constraints actually present, so the expected means show that the sum is
  // divided by the declared count.
  static constexpr int declaredConstraintCount = 5;
};

TEST(SweepRunTest, Cec2020TallyCountsEachConstraintInOneBandAndGivesTheMeanViolation) {
  struct Case {
    Point<4> x;
    ConstraintTally tally;
  };
  // The smallest double above 1e-4, so the equality misses its tolerance by a single step and its
  // whole amount enters the sum.
  const double justOutside = std::nextafter(1e-4, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Here each violated constraint falls in exactly one band: 2 and 3 in the first, 5e-5 in the
  // third. Inequalities have no tolerance, so even 1e-300 counts. A NaN goes to the worst band
  // with an infinite mean, which, unlike NaN, can be compared. The sums are written in constraint
  // order because the rounding of the addition depends on it.
  const Case cases[] = {
      {{-1, 0, 1e-4, -1e-4}, {0, 0, 0, 0.0}},
      // 1 and 0.01 are the bands' upper ends; an equality just outside counts wholly.
      {{1.0, 0.01, 0.5, -justOutside}, {0, 2, 2, (((1.0 + 0.01) + 0.5) + justOutside) / 5}},
      {{2, 5e-5, -0.99e-4, 3}, {2, 0, 1, ((2 + 5e-5) + 3) / 5}},
      {{1e-300, -1, 0, 0}, {0, 0, 1, 1e-300 / 5}},
      {{nan, 0, 0, 0}, {1, 0, 0, infinity}},
  };
  for (const Case& c : cases) {
    const ConstraintTally tally = tallyConstraints<OwnConstraintsMean>(c.x);
    EXPECT_EQ(tally, c.tally) << c.x[0] << " " << c.x[2];
    EXPECT_EQ(tally.meanViolation, constraintViolationAt<OwnConstraintsMean>(c.x)) << c.x[0];
  }
}

}  // namespace
}  // namespace hybrid
