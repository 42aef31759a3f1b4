#include <benchmark/benchmark.h>

#include <array>

#include "points_in_the_box.h"
#include "problems/cec2020/rc44.h"
#include "problems/cec2020/rc45.h"
#include "problems/cec2020/rc50.h"
#include "problems/problem.h"

namespace hybrid {
namespace {

// One evaluation as the optimizer makes it: f, then the violation over g and h.
template <typename P>
void BM_evaluation(benchmark::State& state) {
  const auto points = pointsInTheBox<P>();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(P::objective(points[i]));
    benchmark::DoNotOptimize(constraintViolationAt<P>(points[i]));
    i = (i + 1) % points.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_evaluation<cec2020::RC44>);
BENCHMARK(BM_evaluation<cec2020::RC45>);
BENCHMARK(BM_evaluation<cec2020::RC50>);

}  // namespace
}  // namespace hybrid
