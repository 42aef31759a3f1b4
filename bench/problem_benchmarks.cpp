/*
 * Times a single evaluation, objective plus constraint violation, of each CEC 2020 problem
 * registered at the end. The 64 sample points are drawn before timing starts, and the loop then
 * cycles through them, so drawing stays out of the figures. Each BENCHMARK line instantiates the
 * template for one problem type, so a new problem needs its header and a line of its own.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "points_in_the_box.h"
#include "problems/cec2020/rc34.h"
#include "problems/cec2020/rc35.h"
#include "problems/cec2020/rc36.h"
#include "problems/cec2020/rc37.h"
#include "problems/cec2020/rc38.h"
#include "problems/cec2020/rc39.h"
#include "problems/cec2020/rc40.h"
#include "problems/cec2020/rc41.h"
#include "problems/cec2020/rc42.h"
#include "problems/cec2020/rc43.h"
#include "problems/cec2020/rc44.h"
#include "problems/cec2020/rc45.h"
#include "problems/cec2020/rc50.h"
#include "problems/cec2020/rc51.h"
#include "problems/cec2020/rc52.h"
#include "problems/cec2020/rc53.h"
#include "problems/cec2020/rc54.h"
#include "problems/cec2020/rc55.h"
#include "problems/cec2020/rc56.h"
#include "problems/cec2020/rc57.h"
#include "problems/problem.h"

namespace hybrid {
namespace {

// One evaluation as the optimizer makes it: f, then the violation over g and h.
template <typename P>
void BM_evaluation(benchmark::State& state) {
  // The seed is fixed, so repeated runs time the same points.
  const auto points = pointsInTheBox<P>();
  std::size_t i = 0;
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop an evaluation whose result nobody reads.
    benchmark::DoNotOptimize(P::objective(points[i]));
    benchmark::DoNotOptimize(constraintViolationAt<P>(points[i]));
    // After index 63, 64 % 64 leads back to the first point.
    i = (i + 1) % points.size();
  }
  // Items per second are therefore evaluations per second, f and violation together as one item.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_evaluation<cec2020::RC34>);
BENCHMARK(BM_evaluation<cec2020::RC35>);
BENCHMARK(BM_evaluation<cec2020::RC36>);
BENCHMARK(BM_evaluation<cec2020::RC37>);
BENCHMARK(BM_evaluation<cec2020::RC38>);
BENCHMARK(BM_evaluation<cec2020::RC39>);
BENCHMARK(BM_evaluation<cec2020::RC40>);
BENCHMARK(BM_evaluation<cec2020::RC41>);
BENCHMARK(BM_evaluation<cec2020::RC42>);
BENCHMARK(BM_evaluation<cec2020::RC43>);
BENCHMARK(BM_evaluation<cec2020::RC44>);
BENCHMARK(BM_evaluation<cec2020::RC45>);
BENCHMARK(BM_evaluation<cec2020::RC50>);
BENCHMARK(BM_evaluation<cec2020::RC51>);
BENCHMARK(BM_evaluation<cec2020::RC52>);
BENCHMARK(BM_evaluation<cec2020::RC53>);
BENCHMARK(BM_evaluation<cec2020::RC54>);
BENCHMARK(BM_evaluation<cec2020::RC55>);
BENCHMARK(BM_evaluation<cec2020::RC56>);
BENCHMARK(BM_evaluation<cec2020::RC57>);

}  // namespace
}  // namespace hybrid
