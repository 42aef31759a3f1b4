#include <benchmark/benchmark.h>

#include "problems/cec2006/g01.h"
#include "problems/run_time_form.h"
#include "random/subtractive_generator.h"
#include "run/minimize.h"
#include "suite_runs/suite_runs.h"
#include "swarm/swarm.h"

namespace hybrid {
namespace {

using G01Swarm = Swarm<cec2006::G01>;

constexpr double benchmarkSeed = 0.22;

SubtractiveGenerator seeded() {
  SubtractiveGenerator generator;
  generator.seedGenerator(benchmarkSeed);
  return generator;
}

void BM_uniform01(benchmark::State& state) {
  SubtractiveGenerator generator = seeded();
  for (auto _ : state) benchmark::DoNotOptimize(generator.uniform01());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_uniform01);

void BM_normalPolar(benchmark::State& state) {
  SubtractiveGenerator generator = seeded();
  for (auto _ : state) benchmark::DoNotOptimize(generator.normalPolar());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_normalPolar);

void BM_evaluate(benchmark::State& state) {
  SubtractiveGenerator generator = seeded();
  G01Swarm swarm(generator);
  swarm.setBounds(cec2006::G01::lowerBound, cec2006::G01::upperBound);
  swarm.initializeSwarm();
  int i = 0;
  for (auto _ : state) {
    Particle<cec2006::G01>& particle = swarm.population()[i];
    benchmark::DoNotOptimize(&particle);
    particle.evaluate();
    benchmark::ClobberMemory();
    i = (i + 1) % swarmSize;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_evaluate);

// A swarm a few generations into a run, where both phases do typical work.
class RunningSwarm {
 public:
  RunningSwarm() : generator_(seeded()), swarm_(generator_) {
    swarm_.setBounds(cec2006::G01::lowerBound, cec2006::G01::upperBound);
    swarm_.initializeSwarm();
    for (int g = 0; g < 20; ++g) swarm_.performGeneration();
  }
  G01Swarm& swarm() { return swarm_; }

 private:
  SubtractiveGenerator generator_;
  G01Swarm swarm_;
};

void BM_psoPhase(benchmark::State& state) {
  RunningSwarm running;
  for (auto _ : state) running.swarm().psoPhase();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_psoPhase);

void BM_dePhase(benchmark::State& state) {
  RunningSwarm running;
  for (auto _ : state) running.swarm().dePhase();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_dePhase);

// One whole run: seeding, initialisation and 800 generations; items are runs. Of g01 compiled,
// and of its run-time form, whose sizes the swarm learns only when it is built.
template <typename P>
void BM_wholeRun(benchmark::State& state) {
  SubtractiveGenerator generator;
  Swarm<P> swarm(generator, P{});
  for (auto _ : state) {
    generator.seedGenerator(benchmarkSeed);
    swarm.initializeSwarm();
    for (int g = 0; g < experimentGenerations; ++g) swarm.performGeneration();
    benchmark::DoNotOptimize(swarm.bestOfPbest());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["evaluations/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * swarm.evaluationsSinceInitialization()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_wholeRun<cec2006::G01>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_wholeRun<hybrid::RunTimeForm<cec2006::G01>>)->Unit(benchmark::kMillisecond);

// The same run through minimize, which also keeps the best point over every evaluation, as
// the Python module calls it; items are runs.
void BM_minimize(benchmark::State& state) {
  const RunOptions options{.seed = benchmarkSeed};
  for (auto _ : state) benchmark::DoNotOptimize(minimize<cec2006::G01>(options).fitness);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_minimize)->Unit(benchmark::kMillisecond);

// The same run watched by the sweep's best-so-far observer, as hybrid-sweep performs it.
void BM_watchedRun(benchmark::State& state) {
  constexpr std::int64_t budget =
      initialEvaluations + experimentGenerations * generationEvaluations;
  for (auto _ : state) {
    const RunOutcome outcome = performRun<cec2006::G01>(0, static_cast<int>(benchmarkSeed * 100),
                                                        budget, Competition::cec2006, false);
    benchmark::DoNotOptimize(outcome.record.checkpoints.back().fitness);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_watchedRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hybrid

BENCHMARK_MAIN();
