/*
 * Measures what the optimizer costs beyond its evaluations. One pass times each CEC 2006 problem
 * twice, bare evaluations and then a full run, and averages both over the suite; the passes are
 * repeated and each figure's median is taken on its own. The clock counts the calling thread's CPU
 * time, so the measured work has to run on that same thread.
 */
#include "sweep/complexity.h"

#include <time.h>

#include <algorithm>
#include <iomanip>

#include "problems/cec2006.h"
#include "suite_runs/suite_runs.h"

namespace hybrid {
namespace {

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Work>
double secondsOf(Work work) {
  const double start = threadSeconds();
  work();
  return threadSeconds() - start;
}

// Read after the timing, so that no evaluation can be left out.
volatile double evaluationSink = 0.0;

template <Problem P>
double evaluationSeconds() {
  std::vector<Particle<P>> points =
      uniformPointsInBox<P>(static_cast<std::size_t>(complexityEvaluations));
  // The points are placed before the clock starts, so T1 leaves out the cost of generating them.
  const double seconds = secondsOf([&] {
    for (Particle<P>& point : points) point.evaluate();
  });
  evaluationSink = points.back().fitness + points.back().violation;
  return seconds;
}

template <ProblemWithOptimum P>
double runSeconds() {
  double best = 0.0;
  const double seconds = secondsOf([&] {
    best = performRun<P>(0, 0, complexityEvaluations, Competition::cec2006, false)
               .record.checkpoints.back()
               .fitness;
  });
  evaluationSink = best;
  return seconds;
}

ComplexityFigures measureOnce() {
  double t1 = 0.0;
  double t2 = 0.0;
  cec2006::forEachProblem([&]<typename P>() {
    t1 += evaluationSeconds<P>();
    t2 += runSeconds<P>();
  });
  t1 /= cec2006::suiteSize;
  t2 /= cec2006::suiteSize;
  // With t1 = 0.02 and t2 = 0.05 the ratio is 1.5.
  return {t1, t2, (t2 - t1) / t1};
}

// Needs at least one value. 3, 1, 2 gives 2; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

ComplexityFigures measureComplexity(int repetitions) {
  std::vector<double> t1;
  std::vector<double> t2;
  std::vector<double> ratio;
  for (int r = 0; r < repetitions; ++r) {
    const ComplexityFigures once = measureOnce();
    t1.push_back(once.t1);
    t2.push_back(once.t2);
    // Kept per pass, so its median need not equal the ratio of the two medians.
    ratio.push_back(once.ratio);
  }
  return {median(t1), median(t2), median(ratio)};
}

void writeComplexity(std::ostream& out, const ComplexityFigures& figures, int repetitions) {
  out << "CEC 2006 algorithm complexity, seconds of CPU time on one thread, medians of "
      << repetitions << " repetitions\n"
      << std::setprecision(4) << "T1 " << figures.t1 << '\n'
      << "T2 " << figures.t2 << '\n'
      << "(T2-T1)/T1 " << figures.ratio << '\n';
}

}  // namespace hybrid
