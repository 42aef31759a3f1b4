#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "problems/problem.h"
#include "problems/suite.h"
#include "run/minimize.h"
#include "runs.h"
#include "trace/trace.h"

// The suites' compiled problems behind one interface, so that Python holds any of them as one
// type. Each problem's implementation is compiled in a file of its own (suite_problem.cpp.in):
// in one file, the many runs would exhaust the compiler's inlining budget.
namespace hybrid::python {

// Where evaluate writes the values at n points, row i for point i.
struct EvaluationRows {
  double* fitness;    // n
  double* g;          // n x q
  double* h;          // n x m
  double* violation;  // n
};

class CompiledProblem {
 public:
  virtual ~CompiledProblem() = default;
  virtual const ProblemInfo& info() const = 0;
  virtual std::vector<double> lower() const = 0;
  virtual std::vector<double> upper() const = 0;
  // As the optimizer evaluates a particle: a NaN objective makes the violation +infinity.
  virtual void evaluate(const double* x, std::size_t count, EvaluationRows rows) const = 0;
  virtual void trace(std::span<const double> seeds, int generations, TraceRow* rows,
                     Method method) const = 0;
  virtual RunResult minimize(const RunOptions& options) const = 0;
  // A run of hybrid-sweep's, by the protocol of the problem's competition, without the GIL.
  virtual RunTuple sweepRun(int run, int seedNumber, std::int64_t evaluations,
                            const Cancellation* cancellation, Method method) const = 0;
};

// The implementation for problem P of a suite, defined in suite_problem.h.
template <Problem P>
std::unique_ptr<CompiledProblem> makeCompiledProblem();

// The problem of either suite called name, or nullptr if there is none.
std::unique_ptr<CompiledProblem> compiledProblem(std::string_view name);

}  // namespace hybrid::python
