#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "problems/suites.h"
#include "suite_runs/suite_runs.h"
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

// Every 500th point that a sweep's run evaluates, with whether the run computed its violation.
template <typename P>
class PointSampler {
 public:
  bool violationMatters(double fitness) const { return best_.violationMatters(fitness); }
  void evaluated(const Particle<P>& point) {
    best_.evaluated(point);
    keep(point, true);
  }
  void evaluatedWithoutViolation(const Particle<P>& point) {
    best_.evaluatedWithoutViolation(point);
    keep(point, false);
  }
  std::vector<std::pair<Particle<P>, bool>> points;

 private:
  void keep(const Particle<P>& point, bool withViolation) {
    if (seen_++ % 500 == 0) points.emplace_back(point, withViolation);
  }
  BestSoFar<P> best_;
  std::int64_t seen_ = 0;
};

// The points that BM_sweepRun's run evaluates, one in 500.
template <typename P>
std::vector<std::pair<Particle<P>, bool>> pointsOfARun() {
  SubtractiveGenerator generator;
  generator.seedGenerator(0.22);
  Swarm<P, PointSampler<P>> swarm(generator);
  swarm.initializeSwarm();
  for (std::int64_t g = 0; g < generationsWithin(protocolBudget); ++g) swarm.performGeneration();
  return swarm.observer().points;
}

// The problem's own cost in a run: at the run's own points, the fitness, and the violation
// where the run computed it.
template <typename P>
void BM_evaluation(benchmark::State& state) {
  std::vector<std::pair<Particle<P>, bool>> points = pointsOfARun<P>();
  std::size_t next = 0;
  for (auto _ : state) {
    auto& [point, withViolation] = points[next];
    benchmark::DoNotOptimize(&point);
    point.fitness = point.objective();
    if (withViolation) point.evaluateViolation();
    benchmark::ClobberMemory();
    next = next + 1 == points.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

// Both for every problem of the suite, named BM_sweepRun/g01 and so on.
const bool registered = [] {
  cec2006::forEachProblem([]<typename P>() {
    benchmark::RegisterBenchmark(("BM_sweepRun/" + std::string(P::name)).c_str(), BM_sweepRun<P>)
        ->Unit(benchmark::kMillisecond);
  });
  cec2006::forEachProblem([]<typename P>() {
    benchmark::RegisterBenchmark(("BM_evaluation/" + std::string(P::name)).c_str(),
                                 BM_evaluation<P>);
  });
  return true;
}();
BENCHMARK(BM_sweepRun<cec2020::RC44>)->Unit(benchmark::kMillisecond);

// 100 runs of g01, all seeds, at a tenth of the protocol's budget, so that one thread takes
// under a second; the argument is the number of threads, 0 for one per core.
void BM_sweep100Runs(benchmark::State& state) {
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::thread::hardware_concurrency());
  SuiteSweepOptions options;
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
