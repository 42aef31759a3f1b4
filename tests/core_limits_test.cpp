// What the library's front door and its sweep refuse, and how: each fault found before a run
// draws, or, found during one, a clear exception to the caller in place of a crash, a hang or
// values outside the box.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "run/checks.h"
#include "run/minimize.h"
#include "sweep/problem_sweep.h"
#include "sweep/summary.h"
#include "sweep/sweep.h"
#include "trace/trace.h"

namespace hybrid {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

// Minimise x0 + x1 over a box, counting every evaluation in all its copies.
struct Counted {
  int dimension = 2;
  int inequalityCount = 0;
  int equalityCount = 0;
  std::vector<double> lowerBound = {0.0, 0.0};
  std::vector<double> upperBound = {1.0, 1.0};
  std::optional<double> fstar = std::nullopt;
  // Shared by the copies, so the test reads the total from its own object whichever copy was
  // evaluated. Atomic because a sweep may evaluate on several threads at once.
  std::shared_ptr<std::atomic<long>> evaluations = std::make_shared<std::atomic<long>>(0);

  double objective(std::span<const double> x) const {
    // Allowed in a const method because the pointer is const here, not the counter it points to.
    ++*evaluations;
    return x[0] + x[1];
  }
  void inequalities(std::span<const double>, std::span<double>) const {}
  void equalities(std::span<const double>, std::span<double>) const {}
};

// Catches std::invalid_argument alone, so another kind of exception escapes and fails the test. A
// call that returns gives "no error", which then shows up in the comparison with the expected
// message.
std::string messageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

// Options that are valid as they stand, so that a refusal in the cases built from them comes from
// what the case changed.
constexpr ProblemSweepOptions fewRuns{.firstSeed = 0, .runs = 3, .evaluations = 1'000};

TEST(CoreLimitsTest, BadSweepOptionsAreRefusedBeforeAnyRun) {
  struct Case {
    ProblemSweepOptions options;
    std::string message;
  };
  const auto with = [](auto change) {
    ProblemSweepOptions options = fewRuns;
    change(options);
    return options;
  };
  // The limits are tried just outside their ends, such as 1025 threads against 1024. With
  // firstSeed 90 and 20 runs each value is acceptable alone, but the sum of 110 passes 100.
  const Case cases[] = {
      {with([](auto& o) { o.runs = 0; }), "runs 0: a sweep needs at least one"},
      {with([](auto& o) { o.runs = -1; }), "runs -1: a sweep needs at least one"},
      {with([](auto& o) { o.threads = 0; }), "threads 0 is outside 1 to 1024"},
      {with([](auto& o) { o.threads = 1025; }), "threads 1025 is outside 1 to 1024"},
      {with([](auto& o) { o.firstSeed = -1; }), "firstSeed -1 is outside 0 to 99"},
      {with([](auto& o) { o.firstSeed = 100; }), "firstSeed 100 is outside 0 to 99"},
      {with([](auto& o) { o.firstSeed = 90, o.runs = 20; }),
       "firstSeed + runs must be at most 100, got 90 + 20"},
      {with([](auto& o) { o.evaluations = 99; }),
       "a budget of 99 evaluations, fewer than the initialisation's 100"},
      {with([](auto& o) { o.evaluations = std::numeric_limits<std::int64_t>::max(); }),
       "a budget of 9223372036854775807 evaluations, more than the " +
           std::to_string(largestCheckpointedBudget) + " whose checkpoints can be computed"},
      {with([](auto& o) { o.protocol = static_cast<Competition>(7); }),
       "protocol 7 is neither cec2006 nor cec2020"},
  };
  for (const Case& c : cases) {
    // A new problem for each case starts its own counter at 0, so an evaluation made in one case
    // cannot show up in another.
    const Counted problem;
    EXPECT_EQ(messageOf([&] { sweepProblem("counted", problem, c.options); }), c.message);
    EXPECT_EQ(*problem.evaluations, 0) << c.message;
  }
}

TEST(CoreLimitsTest, NamesBoxesAndOptimaThatCannotBeSweptAreRefusedBeforeAnyRun) {
  struct Case {
    std::string name;
    Counted problem;
    std::string message;
  };
  // An empty initialiser gives the default problem, which leaves the name as the one thing to
  // refuse. In the last case the width, 2e308, is itself beyond the largest double, so computing
  // it gives infinity.
  const Case cases[] = {
      {"a,b", {}, "problem name 'a,b' holds a comma, which a runs CSV field cannot"},
      {"say \"hi\"", {}, "problem name 'say \"hi\"' holds a quote, which a runs CSV field cannot"},
      {"two\nlines",
       {},
       "problem name 'two\nlines' holds a newline, which a runs CSV field cannot"},
      {"cr\r", {}, "problem name 'cr\r' holds a carriage return, which a runs CSV field cannot"},
      {"nan", {.fstar = nan}, "fstar nan is not finite: the errors are measured from it"},
      {"inf", {.fstar = -inf}, "fstar -inf is not finite: the errors are measured from it"},
      {"huge",
       {.lowerBound = {0.0, -1e308}, .upperBound = {1.0, 1e308}},
       "x[1]: the box [-1e+308, 1e+308] is too wide for the swarm's moves, which stay finite up "
       "to a width of 5.61779e+306"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageOf([&] { sweepProblem(c.name, c.problem, fewRuns); }), c.message);
    // The case's problem shares its counter with its copies, so 0 here means that no copy was
    // evaluated either.
    EXPECT_EQ(*c.problem.evaluations, 0) << c.message;
  }
  // A run of a sweep taken alone checks its optimum too.
  EXPECT_EQ(messageOf([] {
              performRun(Counted{.fstar = inf}, 0, 0, 1'000, Competition::cec2006, false);
            }),
            "fstar inf is not finite: the errors are measured from it");
}

TEST(CoreLimitsTest, SuiteSweepsOfUnknownProblemsOrBadBudgetsAreRefusedBeforeAnyRun) {
  struct Case {
    SuiteSweepOptions options;
    std::string message;
  };
  // The valid g01 stands before the unknown g99, so a sweep that looked up each name only on
  // reaching it would run g01 first and set the flag below.
  const Case cases[] = {
      {{.problems = {"g01", "g99"}, .runs = 1},
       "no problem 'g99' in the CEC 2006 or CEC 2020 suite"},
      {{.problems = {"g01"}, .runs = 1, .evaluations = 99},
       "a budget of 99 evaluations, fewer than the initialisation's 100"},
      {{.problems = {"g01"}, .runs = 1, .evaluations = std::numeric_limits<std::int64_t>::max()},
       "a budget of 9223372036854775807 evaluations, more than the " +
           std::to_string(largestCheckpointedBudget) + " whose checkpoints can be computed"},
      {{.problems = {"g01"}, .runs = 0}, "runs 0: a sweep needs at least one"},
  };
  for (const Case& c : cases) {
    // Suite problems have no evaluation counter to read, so a finished run reported to the
    // listener is the sign that something ran.
    bool ran = false;
    EXPECT_EQ(messageOf([&] {
                performSweep(c.options, [](std::size_t) {},
                             {.runDone = [&](const std::string&, const RunRecord&) { ran = true; },
                              .problemDone = {}});
              }),
              c.message);
    EXPECT_FALSE(ran) << c.message;
  }
}

TEST(CoreLimitsTest, AProblemWithoutRunsIsRefusedBySummaries) {
  for (const Competition competition : {Competition::cec2006, Competition::cec2020}) {
    const std::vector<ProblemRuns> problems = {
        {.problem = "g01", .runs = {}, .competition = competition}};
    EXPECT_EQ(messageOf([&] { summarizeSweep(problems); }), "g01: no runs to summarise");
  }
}

// A type of its own, so that the tests can tell the objective's exception from one the library
// throws, and see that its type survives the way to the caller.
struct ObjectiveFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws from its objective from the given evaluation on, counted over all its copies.
struct FailingAfter : Counted {
  long failingFrom = 0;
  // Hides the base's objective instead of overriding it, as nothing here is virtual, so it takes
  // effect where the problem is passed as its own type.
  double objective(std::span<const double> x) const {
    // The count goes up before the comparison: with 0 the first evaluation throws, with 2,500 the
    // first 2,500 succeed and the next one throws.
    if (++*evaluations > failingFrom) throw ObjectiveFailure("the objective failed");
    return x[0] + x[1];
  }
};

// Reaches the caller once the threads have joined, whichever run it came from, in place of
// std::terminate.
TEST(CoreLimitsTest, AnExceptionFromARunReachesTheCallerOfTheSweep) {
  for (const int threads : {1, 3}) {
    // 0 fails at the start of the sweep. 2,500 is more than two runs' budgets of 1,000 and well
    // under the ten runs' 10,000, so the failure comes in the middle of the sweep.
    for (const long failingFrom : {0L, 2'500L}) {
      const FailingAfter problem{{}, failingFrom};
      const ProblemSweepOptions options{.runs = 10, .evaluations = 1'000, .threads = threads};
      EXPECT_THROW(sweepProblem("failing", problem, options), ObjectiveFailure)
          << threads << " threads, failing from evaluation " << failingFrom;
    }
  }
}

// The runs before the one that failed are all told to the listener, and no further run starts.
TEST(CoreLimitsTest, AFailedRunStopsTheSweepAfterTheRunsBeforeIt) {
  // Atomic because the two threads of the sweep both increment it.
  std::atomic<int> started = 0;
  const std::vector<SweepEntry> entries = {
      {.problem = "p", .competition = Competition::cec2006, .perform = [&](int run, int) {
         ++started;
         // Thrown without sleeping, so run 1 can fail while run 0 is still in its 5 ms pause; run
         // 0 must be reported all the same.
         if (run == 1) throw ObjectiveFailure("run 1 failed");
         // Without this pause the other thread could get through many of the 50 runs before the
         // failure is noticed, and the bound on started runs would mean little.
         std::this_thread::sleep_for(std::chrono::milliseconds(5));
         return RunOutcome{
             .record = {.run = run, .seedNumber = run, .checkpoints = {}, .successEvaluations = {}},
             .convergence = {}};
       }}};
  std::vector<int> told;
  std::mutex toldLock;
  const SweepListener listener{.runDone =
                                   [&](const std::string&, const RunRecord& run) {
                                     const std::lock_guard lock(toldLock);
                                     told.push_back(run.run);
                                   },
                               .problemDone = {}};
  EXPECT_THROW(
      sweepEntries(
          entries, {.firstSeed = 0, .runs = 50, .threads = 2}, [](std::size_t) {}, listener),
      ObjectiveFailure);
  // Run 1 has no record to tell, and a later run that had already started is not told either, so
  // the listener sees an unbroken sequence from run 0.
  EXPECT_EQ(told, std::vector<int>{0});
  // A loose bound, since thread timing decides how many runs begin before the failure is seen; it
  // still lies far below the 50 asked for.
  EXPECT_LT(started, 10);
}

TEST(CoreLimitsTest, BoxesWhoseArithmeticOverflowsAreRefusedNamingTheVariable) {
  struct Case {
    std::vector<double> lower;
    std::vector<double> upper;
    std::string message;
  };
  const std::string tooWide =
      " is too wide for the swarm's moves, which stay finite up to a "
      "width of 5.61779e+306";
  const std::string tooLarge =
      " is too large for the reflections at the bounds, which stay "
      "finite up to 1.12356e+307 from 0";
  // The first two boxes break both limits, and the width is the one named. The third is 6e306
  // wide, just over the limit, with bounds that are small enough. The last two have a variable of
  // zero width, so the size of the bound is all that can be refused.
  const Case cases[] = {
      {{0.0, -1e308}, {1.0, 1e308}, "x[1]: the box [-1e+308, 1e+308]" + tooWide},
      {{-largest, 0.0}, {largest, 1.0}, "x[0]: the box [-1.79769e+308, 1.79769e+308]" + tooWide},
      {{-3e306, 0.0}, {3e306, 1.0}, "x[0]: the box [-3e+306, 3e+306]" + tooWide},
      {{0.0, 1e308}, {1.0, 1e308}, "x[1]: bound 1e+308" + tooLarge},
      {{0.0, -largest}, {1.0, -largest}, "x[1]: bound -1.79769e+308" + tooLarge},
  };
  for (const Case& c : cases) {
    const Counted problem{.lowerBound = c.lower, .upperBound = c.upper};
    EXPECT_EQ(messageOf([&] { minimize(problem); }), c.message);
    const double seeds[] = {0.5};
    // Tracing must refuse the same boxes with the same message as minimising; the counter is read
    // after both calls and so covers them together.
    EXPECT_EQ(messageOf([&] { traceRuns(problem, seeds, 1, [](const TraceRow&) {}); }), c.message);
    EXPECT_EQ(*problem.evaluations, 0);
  }
}

// Records every evaluated coordinate that is not finite or not in the box; its objective pulls
// x0 to the lower bound and x1 to the upper one, where the repairs and reflections work.
struct EdgeSeeking {
  int dimension = 2;
  int inequalityCount = 0;
  int equalityCount = 0;
  std::vector<double> lowerBound;
  std::vector<double> upperBound;
  // Counts coordinates, not points. It is shared so that the const objective can change it and the
  // test sees what the copies recorded.
  std::shared_ptr<long> strays = std::make_shared<long>(0);

  double objective(std::span<const double> x) const {
    for (std::size_t j = 0; j < x.size(); ++j) {
      // Stated as the negation of what is wanted, so a NaN, for which every comparison is false,
      // counts as a stray.
      if (!(std::isfinite(x[j]) && x[j] >= lowerBound[j] && x[j] <= upperBound[j])) ++*strays;
    }
    // Dividing by the bounds keeps the terms near 1 in size, although the coordinates reach about
    // 1e307. In the first box each quotient lies between -1 and 1.
    return x[0] / upperBound[0] - x[1] / upperBound[1];
  }
  void inequalities(std::span<const double>, std::span<double>) const {}
  void equalities(std::span<const double>, std::span<double>) const {}
};

// The largest boxes accepted keep every point finite and inside, at both limits at once.
TEST(CoreLimitsTest, TheLargestBoxesAcceptedKeepEveryPointFiniteAndInside) {
  const double w = largestBoxWidth;
  const double b = largestBoundMagnitude;
  // The first box has the full width centred on 0. The second has the full width too, but pushed
  // against the largest magnitude: x0 runs from b - w up to b, and x1 from -b up to w - b.
  const std::vector<std::vector<double>> lowers = {{-w / 2, -w / 2}, {b - w, -b}};
  const std::vector<std::vector<double>> uppers = {{w / 2, w / 2}, {b, w - b}};
  for (std::size_t box = 0; box < lowers.size(); ++box) {
    for (const double seed : {0.0, 0.37, 0.81}) {
      const EdgeSeeking problem{.lowerBound = lowers[box], .upperBound = uppers[box]};
      const RunResult result = minimize(problem, {.seed = seed, .budget = Budget::generations(60)});
      EXPECT_EQ(*problem.strays, 0) << "box " << box << ", seed " << seed;
      EXPECT_TRUE(std::isfinite(result.fitness));
    }
  }
}

// A target that ends the run early leaves a budget far beyond any memory: the history is
// reserved modestly and grows with the run.
TEST(CoreLimitsTest, AHistoryUnderAGenerousBudgetIsKeptAsTheRunGoes) {
  // The minimum is 0 at the lower corner, so a target of 1e-3 is within reach long before 1e12
  // evaluations. Room for that many history entries could not be reserved at the start.
  const RunResult result = minimize(
      Counted{},
      {.budget = Budget::evaluations(1'000'000'000'000), .target = 1e-3, .keepHistory = true});
  EXPECT_EQ(result.stopReason, StopReason::target);
  // One entry for the initialisation and one for each generation after it.
  ASSERT_EQ(result.history.size(), static_cast<std::size_t>(result.generations + 1));
  EXPECT_EQ(result.history.back().fitness, result.fitness);
}

// The sizes a run's callback changes, and a problem whose sizes are references to them.
struct Sizes {
  int dimension = 2;
  int inequalityCount = 1;
  int equalityCount = 1;
};

struct Resizable {
  // A reference, like the two counts below, so a change to the Sizes object shows at once in the
  // problem and in its copies. That object must outlive them.
  const int& dimension;
  const int& inequalityCount;
  const int& equalityCount;
  std::vector<double> lowerBound = {0.0, 0.0};
  std::vector<double> upperBound = {1.0, 1.0};
  // Held through a pointer so that the callback can set it although the problem is const, and so
  // that copies of the problem see it.
  std::shared_ptr<bool> changed = std::make_shared<bool>(false);
  std::shared_ptr<long> evaluatedAfterChange = std::make_shared<long>(0);

  double objective(std::span<const double> x) const {
    *evaluatedAfterChange += *changed ? 1 : 0;
    return x[0] + x[1];
  }
  void inequalities(std::span<const double> x, std::span<double> g) const {
    // Fills the room it is given and does not read inequalityCount, so the number of values
    // written follows the span that the run passes.
    for (double& value : g) value = 0.5 - x[0];
  }
  void equalities(std::span<const double> x, std::span<double> h) const {
    for (double& value : h) value = x[1] - x[0];
  }
};

// The sizes are read once, as the run starts; a change is found before the next generation
// evaluates anything, in place of constraint values written past their room.
TEST(CoreLimitsTest, SizesThatChangeDuringARunAreRefusedBeforeTheNextEvaluation) {
  struct Case {
    // A pointer to the member to change, which lets one callback serve all three cases.
    int Sizes::*size;
    int changedTo;
    std::string message;
  };
  const std::string why = " during the run: a problem's sizes are read once, as it starts";
  const Case cases[] = {
      {&Sizes::inequalityCount, 4, "inequalityCount changed from 1 to 4" + why},
      {&Sizes::equalityCount, 3, "equalityCount changed from 1 to 3" + why},
      {&Sizes::dimension, 5, "dimension changed from 2 to 5" + why},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so the sizes are back at 2, 1 and 1, and declared before the problem
    // that refers to it.
    Sizes sizes;
    const Resizable problem{sizes.dimension, sizes.inequalityCount, sizes.equalityCount};
    const auto changeAtGenerationTwo = [&](const RunProgress& progress) {
      // By generation 2 the run is well under way with the old sizes, and the budget of 10
      // generations leaves more to come, so the change has to be noticed in the middle of the run.
      if (progress.generation == 2) {
        sizes.*c.size = c.changedTo;
        *problem.changed = true;
      }
      // The callback asks the run to go on, so the run ends through its own check of the sizes and
      // not through a requested stop.
      return CallbackReply::proceed;
    };
    EXPECT_EQ(messageOf([&] {
                minimize(problem,
                         {.budget = Budget::generations(10), .callback = changeAtGenerationTwo});
              }),
              c.message);
    EXPECT_EQ(*problem.evaluatedAfterChange, 0) << c.message;
  }
}

}  // namespace
}  // namespace hybrid
