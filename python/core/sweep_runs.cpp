/*
 * Carries run records across the Python boundary as plain tuples and turns gathered ones into
 * text. toTuple flattens a finished run; runs_csv and summary take such tuples back, rebuild the
 * records through fromTuples and write them to a string.
 */
#include "sweep_runs.h"

#include <pybind11/stl.h>

#include <sstream>
#include <string>
#include <vector>

#include "runs.h"
#include "sweep/records.h"
#include "sweep/runs_csv.h"
#include "sweep/summary.h"
#include "sweep/summary_formats.h"

namespace py = pybind11;

namespace hybrid::python {
namespace {

// The runs of one problem: its name, whose figures summarise them ("cec2006" or "cec2020"),
// and the runs.
using ProblemRunsTuple = std::tuple<std::string, std::string, std::vector<RunTuple>>;

RunRecord fromTuple(const RunTuple& run) {
  RunRecord record{.run = std::get<0>(run),
                   .seedNumber = std::get<1>(run),
                   .checkpoints = {},
                   .successEvaluations = std::get<3>(run)};
  // The names bind by position, in the order that toTuple writes. Neighbouring fields share a
  // type, so a swap on one side alone would still compile and mix up the figures.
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
  for (const auto& [name, competition, problemRuns] : problems) {
    // An unknown competition name raises ValueError here, before any text is written. Problems and
    // runs keep the order in which they were given.
    ProblemRuns entry{.problem = name, .runs = {}, .competition = competitionNamed(competition)};
    for (const RunTuple& run : problemRuns) entry.runs.push_back(fromTuple(run));
    runs.push_back(std::move(entry));
  }
  return runs;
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

RunTuple toTuple(const RunRecord& record) {
  std::vector<CheckpointTuple> checkpoints;
  for (const Checkpoint& c : record.checkpoints) {
    checkpoints.emplace_back(c.evaluations, c.fitness, c.violation, c.error, c.tally.c1, c.tally.c2,
                             c.tally.c3, c.tally.meanViolation);
  }
  return {record.run, record.seedNumber, checkpoints, record.successEvaluations};
}

void bindSweepRuns(py::module_& module) {
  // Python can only create and cancel it; the flag is read by the callback in sweepRunWith.
  py::class_<Cancellation>(module, "Cancellation")
      .def(py::init<>())
      .def("cancel", &Cancellation::cancel);
  // The nested tuples, lists and optional values are converted by pybind11/stl.h, and arguments
  // are positional since none is named.
  module.def("runs_csv", &runsCsv);
  module.def("summary", &summary);
}

}  // namespace hybrid::python
