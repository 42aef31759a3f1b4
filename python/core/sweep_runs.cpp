#include "sweep_runs.h"

#include <pybind11/stl.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "sweep/records.h"
#include "sweep/run.h"
#include "sweep/runs_csv.h"
#include "sweep/summary.h"
#include "sweep/summary_formats.h"

namespace py = pybind11;

namespace hybrid::python {
namespace {

// A checkpoint as a tuple: evaluations, fitness, violation, error, c1, c2, c3, v.
using CheckpointTuple = std::tuple<std::int64_t, double, double, double, int, int, int, double>;
// A run as a tuple of plain values, which pickles: run, K, checkpoints, first success.
using RunTuple = std::tuple<int, int, std::vector<CheckpointTuple>, std::optional<std::int64_t>>;
// The runs of one problem.
using ProblemRunsTuple = std::pair<std::string, std::vector<RunTuple>>;

RunTuple toTuple(const RunRecord& record) {
  std::vector<CheckpointTuple> checkpoints;
  for (const Checkpoint& c : record.checkpoints) {
    checkpoints.emplace_back(c.evaluations, c.fitness, c.violation, c.error, c.tally.c1, c.tally.c2,
                             c.tally.c3, c.tally.meanViolation);
  }
  return {record.run, record.seedNumber, checkpoints, record.successEvaluations};
}

RunRecord fromTuple(const RunTuple& run) {
  RunRecord record{.run = std::get<0>(run),
                   .seedNumber = std::get<1>(run),
                   .checkpoints = {},
                   .successEvaluations = std::get<3>(run)};
  for (const auto& [evaluations, fitness, violation, error, c1, c2, c3, v] : std::get<2>(run)) {
    record.checkpoints.push_back({.evaluations = evaluations,
                                  .fitness = fitness,
                                  .violation = violation,
                                  .error = error,
                                  .tally = {c1, c2, c3, v}});
  }
  return record;
}

std::vector<ProblemRuns> fromTuples(const std::vector<ProblemRunsTuple>& problems) {
  std::vector<ProblemRuns> runs;
  for (const auto& [name, problemRuns] : problems) {
    ProblemRuns entry{.problem = name, .runs = {}};
    for (const RunTuple& run : problemRuns) entry.runs.push_back(fromTuple(run));
    runs.push_back(std::move(entry));
  }
  return runs;
}

// Set from Python to end a sweep's runs in flight, each within a generation.
class Cancellation {
 public:
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_ = false;
};

// The run of the sweep that hybrid-sweep makes for K, without the GIL.
RunTuple sweepRun(const std::string& name, int run, int seedNumber, std::int64_t evaluations,
                  const Cancellation* cancellation) {
  const auto stopIfCancelled = [cancellation](const RunProgress&) {
    return cancellation != nullptr && cancellation->cancelled() ? CallbackReply::stop
                                                                : CallbackReply::proceed;
  };
  RunRecord record;
  bool found = false;
  {
    py::gil_scoped_release released;
    found = cec2006::visitProblem(name, [&]<typename P>() {
      record = performRun(P{}, run, seedNumber, evaluations, Competition::cec2006, false,
                          stopIfCancelled)
                   .record;
    });
  }
  if (!found) throw py::value_error("unknown problem '" + name + "'");
  return toTuple(record);
}

std::string runsCsv(const std::vector<ProblemRunsTuple>& problems) {
  std::ostringstream csv;
  writeRunsCsv(csv, fromTuples(problems));
  return csv.str();
}

std::string summary(const std::vector<ProblemRunsTuple>& problems, const std::string& format) {
  std::ostringstream out;
  writeSummary(out, summarizeSweep(fromTuples(problems)),
               format == "table" ? SummaryFormat::table : SummaryFormat::csv);
  return out.str();
}

}  // namespace

void bindSweepRuns(py::module_& module) {
  py::class_<Cancellation>(module, "Cancellation")
      .def(py::init<>())
      .def("cancel", &Cancellation::cancel);
  module.def("sweep_run", &sweepRun, py::arg("name"), py::arg("run"), py::arg("seed_number"),
             py::arg("evaluations"), py::arg("cancellation") = nullptr);
  module.def("runs_csv", &runsCsv);
  module.def("summary", &summary);
}

}  // namespace hybrid::python
