// Every problem of the suite through every part of the optimizer, one generation each, compiled
// and in the run-time form, through the swarm and through minimize, so that each of the
// library's templates is instantiated in a user's translation unit; and a problem over one of
// the organisers' data tables, which the installed headers hold; a sweep and a trace of a problem
// in run-time form, through the sweep's and the trace's libraries.
#include <array>
#include <cstdio>
#include <memory>

#include "problems/cec2006.h"
#include "problems/cec2020/rc51.h"
#include "problems/run_time_form.h"
#include "random/subtractive_generator.h"
#include "run/minimize.h"
#include "swarm/swarm.h"
#include "sweep/problem_sweep.h"
#include "trace/trace.h"

int main() {
  hybrid::SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  int feasible = 0;
  int agreeing = 0;
  hybrid::cec2006::forEachProblem([&]<typename P>() {
    const auto swarm = std::make_unique<hybrid::Swarm<P>>(generator);
    swarm->initializeSwarm();
    swarm->performGeneration();
    if (swarm->pbest()[static_cast<std::size_t>(swarm->bestOfPbest())].violation == 0.0) ++feasible;
    const hybrid::RunOptions options{.seed = 0.5, .budget = hybrid::Budget::generations(1)};
    const hybrid::RunResult compiled = hybrid::minimize<P>(options);
    const hybrid::RunResult runTime = hybrid::minimize(hybrid::RunTimeForm<P>{}, options);
    if (compiled.x == runTime.x && compiled.fitness == runTime.fitness) ++agreeing;
  });
  std::printf(
      "%d problems with a feasible best after one generation, %d of 24 alike in both forms\n",
      feasible, agreeing);
  const hybrid::RunResult ration = hybrid::minimize<hybrid::cec2020::RC51>(
      {.seed = 0.5, .budget = hybrid::Budget::generations(1)});
  std::printf("RC51 after one generation: f %.6g, violation %.6g\n", ration.fitness,
              ration.violation);
  const hybrid::ProblemSweep sweep =
      hybrid::sweepProblem("g04", hybrid::RunTimeForm<hybrid::cec2006::G04>{},
                           {.firstSeed = 0, .runs = 2, .evaluations = 1'000, .threads = 2});
  int rows = 0;
  const std::array<double, 1> seeds = {0.22};
  hybrid::traceRuns(hybrid::RunTimeForm<hybrid::cec2006::G01>{}, seeds, 2,
                    [&](const hybrid::TraceRow&) { ++rows; });
  std::printf("a sweep of %zu runs of g04, a trace of %d rows of g01\n", sweep.runs.runs.size(),
              rows);
  return agreeing == 24 && sweep.runs.runs.size() == 2 && rows == 3 ? 0 : 1;
}
