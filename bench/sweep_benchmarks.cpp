#include <benchmark/benchmark.h>

#include <thread>

#include "problems/suites.h"
#include "sweep/run.h"
#include "sweep/sweep.h"

namespace hybrid {
namespace {

constexpr std::int64_t protocolBudget = 500'000;

// One run of the sweep at its competition's budget, watched by its best-so-far observer.
template <typename P>
void BM_sweepRun(benchmark::State& state) {
  const ProblemInfo& problem = *findProblem(P::name);
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const RunOutcome outcome =
        performRun<P>(0, 22, defaultBudget(problem), problem.competition, false);
    evaluations += outcome.record.checkpoints.back().evaluations;
    benchmark::DoNotOptimize(outcome.record.checkpoints.back().fitness);
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_sweepRun<cec2006::G01>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sweepRun<cec2006::G02>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sweepRun<cec2006::G10>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sweepRun<cec2006::G22>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sweepRun<cec2020::RC44>)->Unit(benchmark::kMillisecond);

// 100 runs of g01, all seeds, at a tenth of the protocol's budget, so that one thread takes
// under a second; the argument is the number of threads, 0 for one per core.
void BM_sweep100Runs(benchmark::State& state) {
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::thread::hardware_concurrency());
  SweepOptions options;
  options.problems = {"g01"};
  options.runs = 100;
  options.evaluations = protocolBudget / 10;
  options.threads = threads;
  for (auto _ : state) {
    const SweepResults results = performSweep(options, [](std::size_t) {});
    benchmark::DoNotOptimize(results.runs.front().runs.back().checkpoints.back().fitness);
  }
  state.counters["threads"] = threads;
}
BENCHMARK(BM_sweep100Runs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hybrid
