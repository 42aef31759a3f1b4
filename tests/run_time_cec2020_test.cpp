// The CEC 2020 suite in run-time form: its mean violation and rounded variables give the same
// traces as the compiled problems.
#include <gtest/gtest.h>

#include "problems/cec2020.h"
#include "problems/run_time_form.h"
#include "support/run_time_traces.h"

namespace hybrid {
namespace {

using test_support::traceOf;

// Fewer runs than for CEC 2006: some of these problems are slow to evaluate.
TEST(RunTimeCec2020Test, TracesEqualTheCompiledForms) {
  cec2020::forEachProblem([]<typename P>() {
    EXPECT_EQ(traceOf(RunTimeForm<P>{}, 2, 10), traceOf(P{}, 2, 10)) << P::name;
  });
}

}  // namespace
}  // namespace hybrid
