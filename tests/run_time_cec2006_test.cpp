// The CEC 2006 suite in run-time form: the same traces and results as the compiled problems.
#include <gtest/gtest.h>

#include "problems/cec2006.h"
#include "problems/run_time_form.h"
#include "run/minimize.h"
#include "support/run_time_traces.h"

namespace hybrid {
namespace {

using test_support::traceOf;

TEST(RunTimeCec2006Test, TracesEqualTheCompiledForms) {
  cec2006::forEachProblem(
      []<typename P>() { EXPECT_EQ(traceOf(RunTimeForm<P>{}), traceOf(P{})) << P::name; });
}

TEST(RunTimeCec2006Test, MinimizeGivesTheCompiledFormsResult) {
  cec2006::forEachProblem([]<typename P>() {
    // Both runs take this one options object, so they share seed and budget, and a difference can
    // come only from the form of the problem.
    const RunOptions options{.seed = 0.37, .budget = Budget::generations(60)};
    const RunResult compiled = minimize<P>(options);
    const RunResult runTime = minimize(RunTimeForm<P>{}, options);
    // The doubles are compared with no tolerance, so even a sum taken in another order in one of
    // the forms can fail here; P::name then tells which problem it was.
    EXPECT_EQ(runTime.x, compiled.x) << P::name;
    EXPECT_EQ(runTime.fitness, compiled.fitness) << P::name;
    EXPECT_EQ(runTime.violation, compiled.violation) << P::name;
    EXPECT_EQ(runTime.inequalities, compiled.inequalities) << P::name;
    EXPECT_EQ(runTime.equalities, compiled.equalities) << P::name;
  });
}

}  // namespace
}  // namespace hybrid
