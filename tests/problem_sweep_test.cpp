// The sweep as a library call: any problem's runs, as hybrid-sweep performs the suite's.
#include "sweep/problem_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "problems/cec2006.h"
#include "problems/run_time_form.h"
#include "sweep/summary.h"
#include "sweep/sweep.h"

namespace hybrid {
namespace {

// Seeds 3 to 6, short enough to repeat in several tests. Tracing is on so that the convergence
// samples can be compared too.
constexpr ProblemSweepOptions small{
    .firstSeed = 3, .runs = 4, .evaluations = 20'000, .threads = 3, .traced = true};

void expectSameRuns(const ProblemSweep& actual, const ProblemSweep& expected) {
  // The sizes are asserted before indexing. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(actual.runs.runs.size(), expected.runs.runs.size());
  for (std::size_t r = 0; r < actual.runs.runs.size(); ++r) {
    const RunRecord& a = actual.runs.runs[r];
    const RunRecord& e = expected.runs.runs[r];
    EXPECT_EQ(a.run, e.run);
    EXPECT_EQ(a.seedNumber, e.seedNumber);
    // Compares optionals: two runs that both lack a success are equal, which is why one test below
    // checks that a success is present.
    EXPECT_EQ(a.successEvaluations, e.successEvaluations) << "run " << r;
    ASSERT_EQ(a.checkpoints.size(), e.checkpoints.size());
    for (std::size_t c = 0; c < a.checkpoints.size(); ++c) {
      EXPECT_EQ(a.checkpoints[c].evaluations, e.checkpoints[c].evaluations);
      EXPECT_EQ(a.checkpoints[c].fitness, e.checkpoints[c].fitness) << "run " << r;
      EXPECT_EQ(a.checkpoints[c].violation, e.checkpoints[c].violation) << "run " << r;
      EXPECT_EQ(a.checkpoints[c].error, e.checkpoints[c].error) << "run " << r;
      EXPECT_EQ(a.checkpoints[c].tally, e.checkpoints[c].tally) << "run " << r;
    }
  }
  ASSERT_EQ(actual.convergence.runs.size(), expected.convergence.runs.size());
  for (std::size_t r = 0; r < actual.convergence.runs.size(); ++r) {
    const ConvergenceTrace& a = actual.convergence.runs[r];
    const ConvergenceTrace& e = expected.convergence.runs[r];
    ASSERT_EQ(a.size(), e.size());
    for (std::size_t g = 0; g < a.size(); ++g) {
      EXPECT_EQ(a[g].fitness, e[g].fitness);
      EXPECT_EQ(a[g].violation, e[g].violation);
      EXPECT_EQ(a[g].error, e[g].error);
    }
  }
}

// The suite's sweep, by problem name, as hybrid-sweep performs it.
ProblemSweep suiteSweep(const std::string& name) {
  SuiteSweepOptions options;
  options.problems = {name};
  options.firstSeed = small.firstSeed;
  options.runs = small.runs;
  options.evaluations = small.evaluations;
  // Deliberately not the three threads of small: the records must not depend on how the runs are
  // shared out.
  options.threads = 2;
  options.traced = true;
  SweepResults results = performSweep(options, [](std::size_t) {});
  // One problem was asked for, so its results are at index 0; at() throws if the sweep returned
  // none.
  return {.runs = std::move(results.runs.at(0)),
          .convergence = std::move(results.convergence.at(0))};
}

TEST(ProblemSweepTest, SuiteProblemsRunAsInHybridSweep) {
  expectSameRuns(sweepProblem("g05", cec2006::G05{}, small), suiteSweep("g05"));
  expectSameRuns(sweepProblem("g08", cec2006::G08{}, small), suiteSweep("g08"));
}

// The run-time form with f* known only at run time, or not at all.
template <typename P>
struct WithRunTimeOptimum : RunTimeForm<P> {
  // Empty unless given. The base comes first in the braces, so {{}, G08::fstar} sets it and {}
  // leaves the optimum unknown.
  std::optional<double> fstar;
};

// Given f* at run time, the run-time form has the compiled form's records, success included.
TEST(ProblemSweepTest, ARunTimeOptimumGivesTheCompiledFormsRecords) {
  using cec2006::G08;
  const ProblemSweep compiled = sweepProblem("g08", G08{}, small);
  const ProblemSweep runTime = sweepProblem("g08", WithRunTimeOptimum<G08>{{}, G08::fstar}, small);
  expectSameRuns(runTime, compiled);
  // Without this the comparison above could pass with no success in either sweep, and would say
  // nothing about f* being used.
  ASSERT_TRUE(compiled.runs.runs.back().successEvaluations.has_value());
  EXPECT_EQ(runTime.runs.competition, Competition::cec2006);
}

// Without f*, the run-time form has the compiled form's records, but for the success.
TEST(ProblemSweepTest, TheRunTimeFormRunsAsTheCompiledOne) {
  // Not const, because the compiled form's records are edited into what a sweep without f* should
  // give: no success, and the fitness in place of the error.
  ProblemSweep compiled = sweepProblem("g09", cec2006::G09{}, small);
  for (std::size_t r = 0; r < compiled.runs.runs.size(); ++r) {
    compiled.runs.runs[r].successEvaluations.reset();
    for (Checkpoint& checkpoint : compiled.runs.runs[r].checkpoints) {
      checkpoint.error = checkpoint.fitness;
    }
    for (ConvergenceSample& sample : compiled.convergence.runs[r]) sample.error = sample.fitness;
  }
  // A type without an fstar member and one whose fstar is empty must be treated alike.
  for (const ProblemSweep& runTime :
       {sweepProblem("g09", RunTimeForm<cec2006::G09>{}, small),
        sweepProblem("g09", WithRunTimeOptimum<cec2006::G09>{}, small)}) {
    expectSameRuns(runTime, compiled);
    // The known optimum decides the competition: with f* the runs are marked cec2006, without it
    // cec2020.
    EXPECT_EQ(runTime.runs.competition, Competition::cec2020);
  }
}

// No known optimum: minimise x0 + x1 on [0, 1]^2 with x0 x1 >= 1/4.
struct Hyperbola {
  // Sizes and bounds are plain members here and the points are spans, so nothing about the problem
  // is fixed at compile time.
  int dimension = 2;
  int inequalityCount = 1;
  int equalityCount = 0;
  std::vector<double> lowerBound = {0.0, 0.0};
  std::vector<double> upperBound = {1.0, 1.0};
  double objective(std::span<const double> x) const { return x[0] + x[1]; }
  void inequalities(std::span<const double> x, std::span<double> g) const {
    // Satisfied when not positive. At x0 = x1 = 0.5 it is exactly 0 and the objective is 1, the
    // minimum, since x0 + x1 is at least twice the root of x0 x1.
    g[0] = 0.25 - x[0] * x[1];
  }
  // Nothing to write, as equalityCount is 0.
  void equalities(std::span<const double>, std::span<double>) const {}
};

TEST(ProblemSweepTest, WithoutAKnownOptimumTheErrorIsTheFitnessAndNoRunSucceeds) {
  const ProblemSweep sweep = sweepProblem("hyperbola", Hyperbola{}, small);
  EXPECT_EQ(sweep.runs.problem, "hyperbola");
  ASSERT_EQ(sweep.runs.runs.size(), 4u);
  for (const RunRecord& run : sweep.runs.runs) {
    EXPECT_FALSE(run.successEvaluations.has_value());
    for (const Checkpoint& checkpoint : run.checkpoints) {
      EXPECT_EQ(checkpoint.error, checkpoint.fitness);
    }
    // The fitness check below means something only for a feasible end point: an infeasible one,
    // such as the origin, can score lower than 1.
    EXPECT_TRUE(run.checkpoints.back().isFeasible());
    EXPECT_NEAR(run.checkpoints.back().fitness, 1.0, 1e-3);
  }
  // The summary's figures are then of the fitness itself, with no success figures.
  const SweepSummary summary = summarizeSweep({sweep.runs});
  EXPECT_TRUE(summary.cec2006.empty()) << "a success rate without a known optimum";
  ASSERT_EQ(summary.cec2020.size(), 1u);
  // The lowest final fitness is the right reference for the summary's best because the final
  // points were checked to be feasible above.
  double lowest = sweep.runs.runs.front().checkpoints.back().fitness;
  for (const RunRecord& run : sweep.runs.runs) {
    lowest = std::min(lowest, run.checkpoints.back().fitness);
  }
  EXPECT_EQ(summary.cec2020.front().checkpoints.back().best, lowest);
}

}  // namespace
}  // namespace hybrid
