// The front door: one run of minimize against the sweep's runs CSV, the plain record of every
// evaluation, its stopping rules, its callback and the checks it makes before drawing.
#include "run/minimize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "problems/run_time_form.h"
#include "support/temp_dir.h"
#include "sweep/program.h"
#include "sweep/runs_csv.h"

namespace hybrid {
namespace {

// Both serve as deliberately extreme input below: infinity as a target and as a bound, NaN as a
// bound and as a seed.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The sweep's own runs CSV for seeds 41 and 42 of every problem at the protocol's budget.
std::vector<ProblemRuns> sweptRuns(const std::filesystem::path& csv) {
  // A named string, because argv keeps the pointer from path.c_str() and the string must outlive
  // the sweep's run.
  const std::string path = csv.string();
  const char* const argv[] = {
      "hybrid-sweep", "--problem", "all",        "--first-seed", "41", "--runs", "2",
      "--threads",    "8",         "--runs-csv", path.c_str()};
  std::ostringstream out;
  std::ostringstream err;
  // EXPECT rather than ASSERT, since ASSERT cannot return from a function that yields a value. A
  // failed sweep is reported with its error text, and reading goes on.
  EXPECT_EQ(runSweepProgram(std::size(argv), argv, out, err, {}), 0) << err.str();
  std::ifstream in(csv);
  const RunsCsvSource sources[] = {{path, in}};
  return readRunsCsvs(sources, cec2006::suiteTable);
}

class MinimizeSweepTest : public test_support::TempDirTest {};

TEST_F(MinimizeSweepTest, EndsWhereTheSweepsRunEndsOnEverySuiteProblem) {
  // The sweep runs once, before the loop, and its CSV is the reference for each comparison below.
  const std::vector<ProblemRuns> swept = sweptRuns(dir / "runs.csv");
  // Guards swept[p]: with fewer entries than suite problems the loop would index past the end.
  ASSERT_EQ(swept.size(), cec2006::suiteSize);
  std::size_t p = 0;
  // The rows are matched to problems by position: p moves on once per problem, so the CSV must
  // list them in the order forEachProblem visits them. P::name in the messages shows which pair
  // differs.
  cec2006::forEachProblem([&]<typename P>() {
    for (const RunRecord& run : swept[p].runs) {
      const RunResult result =
          minimize<P>({.seed = run.seedNumber / 100.0, .budget = Budget::evaluations(500'000)});
      // The last checkpoint holds the state at the end of the run, which is what minimize returns.
      const Checkpoint& last = run.checkpoints.back();
      EXPECT_EQ(result.evaluations, last.evaluations) << P::name;
      EXPECT_EQ(result.fitness, last.fitness) << P::name << " seed " << run.seedNumber;
      EXPECT_EQ(result.violation, last.violation) << P::name << " seed " << run.seedNumber;
      EXPECT_EQ(result.stopReason, StopReason::budget);
    }
    ++p;
  });
}

template <Problem P>
struct Recorder {
  // Points stay in evaluation order, the initial ones first. Each is a copy, so later moves of the
  // swarm do not change it.
  std::vector<Particle<P>> points;
  void evaluated(const Particle<P>& point) { points.push_back(point); }
};

// The best of every point evaluated in the first `generations`, by the feasibility rule.
template <StaticProblem P>
Particle<P> plainBestSoFar(double seed, int generations) {
  // The order matters: the seed is set before the swarm gets the generator, and the initial points
  // are made before the first generation moves them.
  SubtractiveGenerator generator;
  generator.seedGenerator(seed);
  Swarm<P, Recorder<P>> swarm(generator);
  swarm.initializeSwarm();
  for (int g = 0; g < generations; ++g) swarm.performGeneration();
  // The scan starts from a recorded point, so it needs at least one. The initialisation provides
  // them even when generations is 0.
  Particle<P> best = swarm.observer().points.front();
  for (const Particle<P>& point : swarm.observer().points) {
    // The best changes only on a win, so of two points where neither beats the other the earlier
    // one stays.
    if (beatsByFeasibilityRule(point, best)) best = point;
  }
  return best;
}

// Checks the result against an independent scan of the recorded points, with exact equality
// throughout. Both runs must therefore make the same draws from the same seed.
TEST(MinimizeTest, ResultIsTheBestOfEveryEvaluationWithItsConstraintValues) {
  using P = cec2006::G07;
  const RunResult result = minimize<P>({.seed = 0.5, .budget = Budget::generations(40)});
  const Particle<P> best = plainBestSoFar<P>(0.5, 40);
  EXPECT_EQ(result.x, std::vector<double>(best.x.begin(), best.x.end()));
  EXPECT_EQ(result.fitness, best.fitness);
  EXPECT_EQ(result.violation, best.violation);
  // Feasible means a violation of exactly 0.0, with no further margin at this level.
  EXPECT_EQ(result.feasible, best.violation == 0.0);
  // The constraint values are recomputed at the best point, which shows that the result's values
  // belong to its x and not to some later point.
  const auto g = P::inequalities(best.x);
  EXPECT_EQ(result.inequalities, std::vector<double>(g.begin(), g.end()));
  EXPECT_TRUE(result.equalities.empty());
  EXPECT_EQ(result.generations, 40);
  // 100 evaluations for the initialisation and 349 for each generation: 100 + 40 * 349 = 14,060.
  EXPECT_EQ(result.evaluations, 100 + 40 * 349);
}

// With no arguments the run has seed 0, a budget of 800 generations and an empty history. The
// reference run spells out the first two, so a changed default shows up here.
TEST(MinimizeTest, DefaultsAreTheExperimentsRunAtSeedZero) {
  const RunResult result = minimize<cec2006::G01>();
  const Particle<cec2006::G01> best = plainBestSoFar<cec2006::G01>(0.0, 800);
  EXPECT_EQ(result.generations, 800);
  EXPECT_EQ(result.fitness, best.fitness);
  EXPECT_EQ(result.violation, best.violation);
  EXPECT_TRUE(result.history.empty());
}

// Each way a run can end, with the generations and evaluations it ends at.
TEST(MinimizeTest, StopsForTheFirstReasonThatHolds) {
  struct Case {
    const char* name;
    // No case sets a seed, so all of them run from the default one.
    RunOptions options;
    StopReason reason;
    std::int64_t generations;
  };
  // Asks to stop at generation 5 exactly, not from 5 on, so the run has to obey the first request.
  const auto stopAtFive = [](const RunProgress& progress) {
    return progress.generation == 5 ? CallbackReply::stop : CallbackReply::proceed;
  };
  // An evaluation budget buys whole generations only. Of 5,200 evaluations 5,100 remain after the
  // initialisation, enough for 14 generations (4,886) but not 15 (5,235). With 448 there are 348
  // left, one short of a generation, and 449 pays for exactly one. Where the callback asks to stop
  // at the budget's last generation, the callback is the reason given. The infinite target relies
  // on the best still being infeasible after three generations.
  const Case cases[] = {
      {"generations", {.budget = Budget::generations(12)}, StopReason::budget, 12},
      {"no generation", {.budget = Budget::generations(0)}, StopReason::budget, 0},
      {"evaluations", {.budget = Budget::evaluations(5'200)}, StopReason::budget, 14},
      {"only the initialisation", {.budget = Budget::evaluations(448)}, StopReason::budget, 0},
      {"one generation", {.budget = Budget::evaluations(449)}, StopReason::budget, 1},
      {"callback",
       {.budget = Budget::generations(12), .callback = stopAtFive},
       StopReason::callback,
       5},
      {"callback at the budget's end",
       {.budget = Budget::generations(5), .callback = stopAtFive},
       StopReason::callback,
       5},
      {"a target no infeasible best meets",
       {.budget = Budget::generations(3), .target = inf},
       StopReason::budget,
       3},
  };
  for (const Case& c : cases) {
    const RunResult result = minimize<cec2006::G01>(c.options);
    EXPECT_EQ(result.stopReason, c.reason) << c.name;
    EXPECT_EQ(result.generations, c.generations) << c.name;
    // The count follows from the generations alone, so an evaluation budget that is not used up
    // shows the smaller figure: 14 generations give 4,986, not 5,200.
    EXPECT_EQ(result.evaluations, 100 + c.generations * 349) << c.name;
  }
}

// g01's first best points are infeasible, so even an infinite target waits for a feasible one;
// where the callback asks to stop at that generation too, the target is the reason given.
TEST(MinimizeTest, TargetComesBeforeTheCallbackAndTheBudget) {
  // A run without a target finds the generation at which the best first becomes feasible. The runs
  // below use the same default seed, so they follow the same path up to it.
  const RunResult whole =
      minimize<cec2006::G01>({.budget = Budget::generations(50), .keepHistory = true});
  const auto feasible = std::ranges::find(whole.history, 0.0, &HistoryRow::violation);
  ASSERT_NE(feasible, whole.history.end());
  const std::int64_t first = feasible->generation;
  // If the initial best were already feasible, the target would be met at once and the test would
  // not show any waiting.
  ASSERT_GT(first, 0);
  const auto stopThere = [&](const RunProgress& progress) {
    return progress.generation == first ? CallbackReply::stop : CallbackReply::proceed;
  };
  // With a budget of first, target, callback and budget all hold at the same generation. With
  // first + 10 only the target and the callback do. Both must report the target.
  for (const std::int64_t budget : {first, first + 10}) {
    const RunResult result = minimize<cec2006::G01>(
        {.budget = Budget::generations(budget), .target = inf, .callback = stopThere});
    EXPECT_EQ(result.stopReason, StopReason::target) << budget;
    EXPECT_EQ(result.generations, first) << budget;
  }
}

TEST(MinimizeTest, TargetStopsAtTheFirstGenerationThatMeetsIt) {
  constexpr double target = -14.0;
  const RunResult result = minimize<cec2006::G01>(
      {.seed = 0.22, .budget = Budget::generations(800), .target = target, .keepHistory = true});
  ASSERT_EQ(result.stopReason, StopReason::target);
  // One row more than the generations, because row 0 is the state after the initialisation.
  ASSERT_EQ(result.history.size(), static_cast<std::size_t>(result.generations + 1));
  for (const HistoryRow& row : result.history) {
    // A fitness equal to the target counts as met, but only with zero violation. The comparison
    // demands that the last row meets the target and that no earlier row does, so the run stopped
    // neither late nor early.
    const bool met = row.violation == 0.0 && row.fitness <= target;
    EXPECT_EQ(met, row.generation == result.generations) << "generation " << row.generation;
  }
  EXPECT_TRUE(result.feasible);
  EXPECT_LE(result.fitness, target);
}

TEST(MinimizeTest, CallbackSeesEveryGenerationAsTheHistoryRecordsIt) {
  // Filled by the callback through references, so both vectors must be declared before the run and
  // outlive it.
  std::vector<RunProgress> calls;
  std::vector<std::vector<double>> points;
  const RunResult result =
      minimize<cec2006::G04>({.seed = 0.13,
                              .budget = Budget::generations(30),
                              .callback =
                                  [&](const RunProgress& progress) {
                                    calls.push_back(progress);
                                    // The coordinates are copied out during the call, so the later
                                    // checks do not depend on what progress.x refers to once the
                                    // callback has returned.
                                    points.emplace_back(progress.x.begin(), progress.x.end());
                                    return CallbackReply::proceed;
                                  },
                              .keepHistory = true});
  // A budget of 30 generations gives 31 calls: one after the initialisation, as generation 0, then
  // one for each generation. Index g is therefore also the generation number.
  ASSERT_EQ(calls.size(), 31u);
  ASSERT_EQ(result.history.size(), 31u);
  for (std::size_t g = 0; g < calls.size(); ++g) {
    EXPECT_EQ(calls[g].generation, static_cast<std::int64_t>(g));
    EXPECT_EQ(calls[g].evaluations, 100 + static_cast<std::int64_t>(g) * 349);
    EXPECT_EQ(calls[g].fitness, result.history[g].fitness) << g;
    EXPECT_EQ(calls[g].violation, result.history[g].violation) << g;
    EXPECT_EQ(result.history[g].evaluations, calls[g].evaluations) << g;
    EXPECT_EQ(points[g].size(), 5u);
  }
  // The last call already shows the final best, the one the result returns.
  EXPECT_EQ(points.back(), result.x);
  EXPECT_EQ(calls.back().fitness, result.fitness);
}

// A problem that carries data: g01's objective shifted by a constant of the object.
struct ShiftedG01 {
  static constexpr int dimension = cec2006::G01::dimension;
  static constexpr int inequalityCount = cec2006::G01::inequalityCount;
  static constexpr int equalityCount = 0;
  // The bounds are ordinary members, not static ones, so each object can have a box of its own.
  // The test uses this to narrow one variable.
  Point<dimension> lowerBound = cec2006::G01::lowerBound;
  Point<dimension> upperBound = cec2006::G01::upperBound;
  double shift = 0.0;
  double objective(const Point<dimension>& x) const { return cec2006::G01::objective(x) + shift; }
  std::array<double, inequalityCount> inequalities(const Point<dimension>& x) const {
    return cec2006::G01::inequalities(x);
  }
  std::array<double, 0> equalities(const Point<dimension>&) const { return {}; }
};

TEST(MinimizeTest, AProblemObjectIsCalledWithItsOwnData) {
  // Pins the premise at compile time: the type is a problem, but not one that can be used without
  // an object, so minimize has to call the object passed to it.
  static_assert(Problem<ShiftedG01> && !StaticProblem<ShiftedG01>);
  const RunOptions options{.seed = 0.31, .budget = Budget::generations(50)};
  const RunResult plain = minimize<cec2006::G01>(options);
  // With a shift of 0.0 the object must reproduce the static problem's run exactly, x and fitness
  // alike.
  const RunResult unshifted = minimize(ShiftedG01{}, options);
  EXPECT_EQ(unshifted.x, plain.x);
  EXPECT_EQ(unshifted.fitness, plain.fitness);
  // A shift by a power of two moves every fitness exactly, so the run takes the same path.
  const RunResult shifted = minimize(ShiftedG01{.shift = 64.0}, options);
  EXPECT_EQ(shifted.x, plain.x);
  EXPECT_EQ(shifted.fitness, plain.fitness + 64.0);
  ShiftedG01 narrowed;
  // At g01's optimum x[9] is 3, so a bound of 2 really restricts the search. The check fails if
  // the box is read from the type's original and not from the object.
  narrowed.upperBound[9] = 2.0;
  const RunResult inNarrowBox = minimize(narrowed, options);
  EXPECT_LE(inNarrowBox.x[9], 2.0);
}

// A problem whose box is given at run time, to break in every way the checks catch.
struct BoxOnly {
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 0;
  // The default box is valid, so a case that overrides one bound has that fault and no other.
  Point<dimension> lowerBound = {0.0, 0.0, 0.0};
  Point<dimension> upperBound = {1.0, 1.0, 1.0};
  double objective(const Point<dimension>& x) const { return x[0] + x[1] + x[2]; }
  std::array<double, 0> inequalities(const Point<dimension>&) const { return {}; }
  std::array<double, 0> equalities(const Point<dimension>&) const { return {}; }
};

TEST(MinimizeTest, BadProblemsAndOptionsAreRefusedWithAMessageNamingTheFault) {
  struct Case {
    BoxOnly problem;
    double seed;
    Budget budget;
    std::string message;
  };
  // A valid budget for the cases that test something else, so that their own fault is the one
  // reported.
  const Budget fine = Budget::generations(2);
  // The seed's range is half open: 0 is accepted, 1 is not. NaN fails too, though it is neither
  // below 0 nor above 1. The smallest evaluation budget is the initialisation's 100, so 99 is
  // refused.
  const Case cases[] = {
      {{.lowerBound = {0, 3, 0}}, 0.0, fine, "x[1]: lower bound 3 is above upper bound 1"},
      {{.upperBound = {1, 1, nan}}, 0.0, fine, "x[2]: upper bound nan is not finite"},
      {{.lowerBound = {-inf, 0, 0}}, 0.0, fine, "x[0]: lower bound -inf is not finite"},
      {{}, 1.0, fine, "seed 1 is outside [0, 1)"},
      {{}, -0.25, fine, "seed -0.25 is outside [0, 1)"},
      {{}, nan, fine, "seed nan is outside [0, 1)"},
      {{}, 0.0, Budget::generations(-1), "a budget of -1 generations"},
      {{},
       0.0,
       Budget::evaluations(99),
       "a budget of 99 evaluations, fewer than the initialisation's 100"},
  };
  for (const Case& c : cases) {
    try {
      minimize(c.problem, {.seed = c.seed, .budget = c.budget});
      // Reached only when minimize returns normally. An exception of another type passes the catch
      // below and fails the test as well.
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const std::invalid_argument& error) {
      // The whole message is compared, so the index, the value and the wording are all fixed here.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // A variable fixed by equal bounds is a box still.
  EXPECT_NO_THROW(minimize(BoxOnly{.lowerBound = {1, 1, 1}}, {.budget = fine}));
}

}  // namespace
}  // namespace hybrid

namespace hybrid {
namespace {

// The tolerance of OneEquality, as a type: clang 14 takes no double template arguments.
struct LooseTolerance {
  // A power of two, so that subtracting it from |h| in the test is exact and the results can be
  // compared with EXPECT_EQ.
  static constexpr double value = 0.125;
};
struct HalfAsLoose {
  static constexpr double value = 0.0625;
};

// h = x0 - x1, met within a tolerance of the problem's own or the default 1e-4.
template <typename Tolerance>
struct OneEquality {
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 1;
  // Declaring this member replaces the default tolerance in the violation. The value comes from
  // the type argument, so two instances differ in nothing else.
  static constexpr double equalityTolerance = Tolerance::value;
  static constexpr Point<2> lowerBound = {0.0, 0.0};
  static constexpr Point<2> upperBound = {1.0, 1.0};
  static double objective(const Point<2>& x) { return x[0]; }
  static std::array<double, 0> inequalities(const Point<2>&) { return {}; }
  static std::array<double, 1> equalities(const Point<2>& x) { return {x[0] - x[1]}; }
};

TEST(EqualityToleranceTest, AProblemMayDeclareItsOwn) {
  using Loose = OneEquality<LooseTolerance>;
  const Point<2> x = {0.5, 0.375};  // h = 0.125 exactly
  // |h| equal to the tolerance counts as met: 0.125 - 0.125 leaves no violation. With the
  // tolerance halved, 0.125 - 0.0625 = 0.0625 remains.
  EXPECT_EQ(constraintViolationAt<Loose>(x), 0.0);
  EXPECT_EQ(constraintViolationAt<OneEquality<HalfAsLoose>>(x), 0.0625);
  EXPECT_EQ(constraintViolationAt<cec2006::G03>(Point<10>{}), 1.0 - 1e-4);  // h = -1, the default
  // The violation starts at 1.0, so the 0.0 expected below can only come from evaluate. It also
  // shows that the run-time form keeps the declared tolerance: the default would leave 0.125 -
  // 1e-4.
  Particle<RunTimeForm<Loose>> particle{.x = {0.5, 0.375}, .violation = 1.0, .fitness = 0.0};
  particle.evaluate(Evaluator<RunTimeForm<Loose>>(RunTimeForm<Loose>{}));
  EXPECT_EQ(particle.violation, 0.0);
  // A run on the loose problem finds a feasible point at once, where the strict one has not.
  EXPECT_TRUE(minimize<Loose>({.budget = Budget::generations(0)}).feasible);
}

}  // namespace
}  // namespace hybrid
