#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "problems/problem.h"
#include "problems/suite.h"
#include "run/evaluate_points.h"
#include "run/minimize.h"
#include "runs.h"
#include "sweep/run_outcome.h"
#include "trace/trace.h"

// A problem of the suites as Python holds it, one type whatever the problem. Its runs are the
// library's, compiled once for the sweep, the trace and Python (suite_runs/suite_runs.h), and
// reached here through their addresses.
namespace hybrid::python {

// The library's compiled functions of one suite problem.
struct SuiteFunctions {
  std::span<const double> lower;
  std::span<const double> upper;
  void (*evaluate)(const double* x, std::size_t count, const EvaluationRows& rows);
  void (*trace)(std::span<const double> seeds, int generations, const TraceRowSink& rowSink,
                Method method);
  RunResult (*minimize)(const RunOptions& options);
  RunOutcome (*performRun)(int run, int seedNumber, std::int64_t budget, Competition protocol,
                           bool traced,
                           const std::function<CallbackReply(const RunProgress&)>& callback,
                           Method method);
};

class SuiteProblem {
 public:
  SuiteProblem(const ProblemInfo& info, const SuiteFunctions& functions)
      : info_(&info), functions_(functions) {}

  const ProblemInfo& info() const { return *info_; }
  std::vector<double> lower() const { return {functions_.lower.begin(), functions_.lower.end()}; }
  std::vector<double> upper() const { return {functions_.upper.begin(), functions_.upper.end()}; }
  // As the optimizer evaluates a particle: a NaN objective makes the violation +infinity.
  void evaluate(const double* x, std::size_t count, const EvaluationRows& rows) const {
    functions_.evaluate(x, count, rows);
  }
  void trace(std::span<const double> seeds, int generations, TraceRow* rows, Method method) const {
    functions_.trace(seeds, generations, TraceRowWriter(rows), method);
  }
  RunResult minimize(const RunOptions& options) const { return functions_.minimize(options); }
  // A run of hybrid-sweep's, by the protocol of the problem's competition, without the GIL.
  RunTuple sweepRun(int run, int seedNumber, std::int64_t evaluations,
                    const Cancellation* cancellation, Method method) const {
    return sweepRunWith(Gil::released, cancellation, [&](const auto& callback) {
      return functions_.performRun(run, seedNumber, evaluations, info_->competition, false,
                                   callback, method);
    });
  }

 private:
  const ProblemInfo* info_;
  SuiteFunctions functions_;
};

// The problem of either suite called name, or nullptr if there is none.
std::unique_ptr<SuiteProblem> suiteProblem(std::string_view name);

}  // namespace hybrid::python
