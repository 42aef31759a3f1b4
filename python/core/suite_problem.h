#pragma once

#include <algorithm>
#include <memory>

#include "compiled_problem.h"
#include "problems/suites.h"
#include "swarm/particle.h"

namespace hybrid::python {

template <Problem P>
class SuiteProblem final : public CompiledProblem {
 public:
  const ProblemInfo& info() const override { return *findProblem(P::name); }
  std::vector<double> lower() const override {
    return {P::lowerBound.begin(), P::lowerBound.end()};
  }
  std::vector<double> upper() const override {
    return {P::upperBound.begin(), P::upperBound.end()};
  }

  void evaluate(const double* x, std::size_t count, EvaluationRows rows) const override {
    for (std::size_t i = 0; i < count; ++i) {
      Particle<P> particle;
      std::copy_n(x + i * P::dimension, P::dimension, particle.x.begin());
      particle.evaluate();
      rows.fitness[i] = particle.fitness;
      rows.violation[i] = particle.violation;
      std::ranges::copy(P::inequalities(particle.x), rows.g + i * P::inequalityCount);
      std::ranges::copy(P::equalities(particle.x), rows.h + i * P::equalityCount);
    }
  }

  void trace(std::span<const double> seeds, int generations, TraceRow* rows,
             Method method) const override {
    traceInto(P{}, seeds, generations, rows, method);
  }

  RunResult minimize(const RunOptions& options) const override {
    return hybrid::minimize<P>(options);
  }

  RunTuple sweepRun(int run, int seedNumber, std::int64_t evaluations,
                    const Cancellation* cancellation, Method method) const override {
    return python::sweepRun(P{}, Gil::released, run, seedNumber, evaluations, info().competition,
                            cancellation, method);
  }
};

template <Problem P>
std::unique_ptr<CompiledProblem> makeCompiledProblem() {
  return std::make_unique<SuiteProblem<P>>();
}

}  // namespace hybrid::python
