// What each method costs per evaluation beyond the problem's own cost: a whole run's time per
// evaluation, less the time of one evaluation (f, g and h at points uniform in the box).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>

#include "points_in_the_box.h"
#include "problems/cec2006.h"
#include "problems/cec2020.h"
#include "run/minimize.h"

namespace hybrid {
namespace {

constexpr std::int64_t runBudget = 40'000;
constexpr int timedEvaluations = 400'000;

using Clock = std::chrono::steady_clock;

// Seconds of one evaluation, f and then g and h, at 64 points uniform in the box, cycled.
template <typename P>
double secondsPerEvaluation() {
  const auto points = pointsInTheBox<P>();
  const auto start = Clock::now();
  for (int i = 0; i < timedEvaluations; ++i) {
    const Point<P::dimension>& x = points[static_cast<std::size_t>(i) % points.size()];
    benchmark::DoNotOptimize(P::objective(x));
    benchmark::DoNotOptimize(P::inequalities(x));
    benchmark::DoNotOptimize(P::equalities(x));
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / timedEvaluations;
}

// The counter method_ns is the run's time per evaluation less one evaluation's, in ns.
template <typename P, Method method>
void BM_methodCost(benchmark::State& state) {
  RunOptions options{.seed = 0.22, .budget = Budget::evaluations(runBudget)};
  options.method = method;
  double runSeconds = 0.0;
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const RunResult result = minimize<P>(options);
    runSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    evaluations += result.evaluations;
    benchmark::DoNotOptimize(result.fitness);
  }
  const double perEvaluation = runSeconds / static_cast<double>(evaluations);
  state.counters["method_ns"] = (perEvaluation - secondsPerEvaluation<P>()) * 1e9;
}
BENCHMARK(BM_methodCost<cec2006::G01, Method::classic>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2006::G01, Method::epsilon>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2006::G05, Method::classic>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2006::G05, Method::epsilon>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2020::RC01, Method::classic>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2020::RC01, Method::epsilon>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2020::RC06, Method::classic>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_methodCost<cec2020::RC06, Method::epsilon>)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hybrid
