// The compiled core of the Python package hybrid_pso_de: a thin layer over the library. The
// package's Python half checks the arguments and holds the documentation.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "problems/checks.h"
#include "problems/suites.h"
#include "python_problem.h"
#include "run/checks.h"
#include "run/minimize.h"
#include "runs.h"
#include "suite_problem.h"
#include "sweep/protocol.h"
#include "sweep_runs.h"
#include "trace/trace.h"

namespace py = pybind11;

namespace {

using hybrid::python::competitionName;
using hybrid::python::Gil;
using hybrid::python::PythonProblem;
using hybrid::python::SuiteProblem;
using Points = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Every problem of the suites, CEC 2006 first: its name and its competition.
std::vector<std::pair<std::string, std::string>> suiteProblems() {
  std::vector<std::pair<std::string, std::string>> problems;
  problems.reserve(hybrid::problemTable.size());
  for (const hybrid::ProblemInfo& info : hybrid::problemTable)
    problems.emplace_back(info.name, competitionName(info.competition));
  return problems;
}

// The names of one competition's problems, or of both, shortened to runs: "RC01 to RC23, ...".
std::string problemRanges(const std::optional<std::string>& suite) {
  std::vector<hybrid::ProblemInfo> chosen;
  for (const hybrid::ProblemInfo& info : hybrid::problemTable) {
    // Without a suite each problem qualifies; a suite name that matches no competition leaves the
    // list empty.
    if (!suite || competitionName(info.competition) == *suite) chosen.push_back(info);
  }
  return hybrid::rangesOf(chosen);
}

// Never hands Python a None: the null that an unknown name gives becomes a ValueError that lists
// the valid names. The unique_ptr passes ownership to the Python object, which then frees the
// problem.
std::unique_ptr<SuiteProblem> compiledProblem(const std::string& name) {
  std::unique_ptr<SuiteProblem> problem = hybrid::python::suiteProblem(name);
  if (!problem) {
    throw py::value_error("unknown problem '" + name + "'; the problems are " +
                          hybrid::problemNames());
  }
  return problem;
}

// The objective, g, h and violation at the rows of x, shape (n, D), as four arrays.
py::tuple evaluatePoints(const SuiteProblem& problem, const Points& x) {
  const hybrid::ProblemInfo& info = problem.info();
  // Checked before any raw pointer is taken, since evaluate gets only a pointer and a row count
  // and cannot tell that the rows have the wrong width. ndim comes first because shape(1) throws
  // on a one-dimensional array. A single point has to come as shape (1, D).
  if (x.ndim() != 2 || x.shape(1) != info.dimension)
    throw py::value_error("evaluate: the points must have shape (n, " +
                          std::to_string(info.dimension) + ")");
  const py::ssize_t n = x.shape(0);
  py::array_t<double> fitness(n), violation(n);
  // A problem without constraints of one kind still gets an array: 5 points with 2 inequalities
  // and no equalities give g the shape (5, 2) and h the shape (5, 0).
  py::array_t<double> g({n, static_cast<py::ssize_t>(info.inequalityCount)});
  py::array_t<double> h({n, static_cast<py::ssize_t>(info.equalityCount)});
  // The pointers are taken while the GIL is held; the evaluation below then works on plain memory
  // and touches no Python object.
  const hybrid::EvaluationRows rows{fitness.mutable_data(), g.mutable_data(), h.mutable_data(),
                                    violation.mutable_data()};
  {
    // The inner scope ends the release, so the GIL is held again when the tuple is built.
    const py::gil_scoped_release released;
    // Points makes pybind11 convert the input to contiguous row-major doubles, so point i starts
    // at x.data() + i * D whatever array the caller passed.
    problem.evaluate(x.data(), static_cast<std::size_t>(n), rows);
  }
  return py::make_tuple(fitness, g, h, violation);
}

// The rows of a trace of the given seeds, one after initialisation and one per generation,
// written by traceTo(first row).
template <typename TraceTo>
py::array_t<hybrid::TraceRow> traceRows(std::size_t seedCount, int generations, Gil gil,
                                        TraceTo traceTo) {
  // One flat array for all seeds: 3 seeds over 100 generations need 3 * 101 = 303 rows, the extra
  // one per seed being the state after initialisation.
  py::array_t<hybrid::TraceRow> rows(static_cast<py::ssize_t>(seedCount) * (generations + 1));
  hybrid::TraceRow* first = rows.mutable_data();
  // Compiled problems let go of the GIL here, Python ones keep it because their functions run in
  // the interpreter. The array was allocated beforehand, and traceTo only fills its memory.
  hybrid::python::withGil(gil, [&] {
    traceTo(first);
    // The rows are already in place; the 0 only gives withGil a value to return, as the run in
    // minimizeRun does.
    return 0;
  });
  return rows;
}

// The options of one run from Python's: the budget as its unit's name and amount, and a
// callback(generation, evaluations, x, fitness, violation) whose true reply stops the run.
// Ctrl-C is looked for after every generation, with or without a callback.
hybrid::RunOptions runOptions(double seed, const std::string& unit, std::int64_t amount,
                              std::optional<double> target, const py::object& callback,
                              bool history, const std::string& method) {
  hybrid::RunOptions options;
  options.method = hybrid::python::methodFromName(method);
  options.seed = seed;
  // Any unit other than "evaluations" counts as generations, so a misspelt unit has to be caught
  // by the caller.
  options.budget = unit == "evaluations" ? hybrid::Budget::evaluations(amount)
                                         : hybrid::Budget::generations(amount);
  options.target = target;
  options.keepHistory = history;
  // The lambda holds its own reference to callback, copied here while the GIL is held. It is
  // mutable so that checkSignals may keep state from one generation to the next.
  options.callback = [callback, checkSignals = hybrid::python::SignalCheck()](
                         const hybrid::RunProgress& progress) mutable {
    // Has to precede the early return below, or a run without a callback could not be interrupted.
    // The GIL may be released at this point, as it is for compiled problems.
    checkSignals();
    // Only compares a pointer, so it needs no GIL; a run without a callback thus avoids taking the
    // lock in each generation.
    if (callback.is_none()) return hybrid::CallbackReply::proceed;
    // Taking the GIL is harmless when this thread already holds it, so the same callback serves
    // compiled and Python problems.
    const py::gil_scoped_acquire gil;
    // Given no base object, the array copies the values, so Python may keep x after this
    // generation.
    const py::array_t<double> x(static_cast<py::ssize_t>(progress.x.size()), progress.x.data());
    // A Python exception in the callback surfaces here as a C++ exception and leaves the lambda
    // without a reply.
    const py::object reply = callback(progress.generation, progress.evaluations, x,
                                      progress.fitness, progress.violation);
    // A callback that returns nothing replies None, which casts to false, so the run goes on.
    return reply.cast<bool>() ? hybrid::CallbackReply::stop : hybrid::CallbackReply::proceed;
  };
  return options;
}

// Copies the values, so the array stays valid once the vector is gone. An empty vector gives an
// array of length 0, not None.
py::array_t<double> asArray(const std::vector<double>& values) {
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// The result's fields under scipy's names where they apply.
py::dict resultFields(const hybrid::RunResult& result, bool history) {
  py::dict fields;
  fields["x"] = asArray(result.x);
  fields["fun"] = result.fitness;
  fields["violation"] = result.violation;
  fields["g"] = asArray(result.inequalities);
  fields["h"] = asArray(result.equalities);
  fields["feasible"] = result.feasible;
  fields["nfev"] = result.evaluations;
  fields["nit"] = result.generations;
  fields["message"] = std::string(hybrid::describe(result.stopReason));
  // The key is absent, rather than empty, when no history was asked for.
  if (history) {
    // Building this structured array relies on the HistoryRow dtype registered when the module is
    // initialised.
    fields["history"] = py::array_t<hybrid::HistoryRow>(
        static_cast<py::ssize_t>(result.history.size()), result.history.data());
  }
  return fields;
}

// One run by minimizeWith(options), its options and result as Python has them.
template <typename Minimize>
py::dict minimizeRun(Gil gil, double seed, const std::string& unit, std::int64_t amount,
                     std::optional<double> target, const py::object& callback, bool history,
                     const std::string& method, Minimize minimizeWith) {
  // Built before withGil, because copying the callback changes a Python reference count and needs
  // the GIL.
  const hybrid::RunOptions options =
      runOptions(seed, unit, amount, target, callback, history, method);
  const hybrid::RunResult result =
      hybrid::python::withGil(gil, [&] { return minimizeWith(options); });
  // Creates Python objects, so it has to stay outside the callable given to withGil.
  return resultFields(result, history);
}

// Binds no constructor: Python gets instances from compiled_problem(name) alone. The evaluation,
// trace and run methods go through the helpers above or straight to SuiteProblem.
void bindSuiteProblem(py::module_& module) {
  py::class_<SuiteProblem>(module, "CompiledProblem")
      .def_property_readonly("name",
                             [](const SuiteProblem& p) { return std::string(p.info().name); })
      .def_property_readonly(
          "suite", [](const SuiteProblem& p) { return competitionName(p.info().competition); })
      .def_property_readonly("dimension", [](const SuiteProblem& p) { return p.info().dimension; })
      .def_property_readonly("inequality_count",
                             [](const SuiteProblem& p) { return p.info().inequalityCount; })
      .def_property_readonly("equality_count",
                             [](const SuiteProblem& p) { return p.info().equalityCount; })
      .def_property_readonly("fstar", [](const SuiteProblem& p) { return p.info().fstar; })
      .def_property_readonly("protocol_evaluations",
                             [](const SuiteProblem& p) { return hybrid::defaultBudget(p.info()); })
      .def_property_readonly("lower", &SuiteProblem::lower)
      .def_property_readonly("upper", &SuiteProblem::upper)
      .def("evaluate", &evaluatePoints)
      .def("trace",
           [](const SuiteProblem& problem, const std::vector<double>& seeds, int generations,
              const std::string& method) {
             // Resolved before traceRows allocates the rows or releases the GIL.
             const hybrid::Method chosen = hybrid::python::methodFromName(method);
             // The seeds are already a C++ vector, converted by pybind11 on entry, so the trace
             // reads no Python list while the GIL is released.
             return traceRows(
                 seeds.size(), generations, Gil::released,
                 [&](hybrid::TraceRow* rows) { problem.trace(seeds, generations, rows, chosen); });
           })
      .def("minimize",
           [](const SuiteProblem& problem, double seed, const std::string& unit,
              std::int64_t amount, std::optional<double> target, const py::object& callback,
              bool history, const std::string& method) {
             // Other Python threads can run during the whole minimisation; only the callback takes
             // the GIL back, briefly, once per generation.
             return minimizeRun(
                 Gil::released, seed, unit, amount, target, callback, history, method,
                 [&](const hybrid::RunOptions& options) { return problem.minimize(options); });
           })
      .def(
          "sweep_run",
          [](const SuiteProblem& problem, int run, int seedNumber, std::int64_t evaluations,
             const std::string& method, const hybrid::python::Cancellation* cancellation) {
            // An omitted cancellation, or None, arrives as a null pointer. A given one is kept
            // alive by the caller's arguments until this call returns.
            return problem.sweepRun(run, seedNumber, evaluations, cancellation,
                                    hybrid::python::methodFromName(method));
          },
          py::arg("run"), py::arg("seed_number"), py::arg("evaluations"), py::arg("method"),
          py::arg("cancellation") = nullptr);
  module.def("compiled_problem", &compiledProblem);
  module.def("problems", &suiteProblems);
  module.def("problem_ranges", &problemRanges, py::arg("suite") = py::none());
}

// A sweep's run of a problem written in Python, its errors measured from fstar if given.
hybrid::python::RunTuple pythonSweepRun(const PythonProblem& problem, std::optional<double> fstar,
                                        int run, int seedNumber, std::int64_t evaluations,
                                        const std::string& method) {
  // Works on a copy because fstar belongs to this run: the problem that Python holds is const here
  // and may serve other runs with another fstar, or with none.
  PythonProblem measured = problem.forOneRun();
  measured.fstar = fstar;
  // Problems from Python follow the CEC 2006 protocol and get no cancellation object, hence the
  // nullptr. The GIL stays held since evaluating them calls Python functions.
  return hybrid::python::sweepRun(measured, Gil::held, run, seedNumber, evaluations,
                                  hybrid::Competition::cec2006, nullptr,
                                  hybrid::python::methodFromName(method));
}

// Offers the same trace, minimize and sweep_run as the compiled class, but each goes through
// forOneRun and keeps the GIL. Whatever changes in the shared helpers therefore has to work with
// the GIL held as well as released.
void bindPythonProblem(py::module_& module) {
  py::class_<PythonProblem>(module, "PythonProblem")
      .def(py::init<std::vector<double>, std::vector<double>, py::object, py::object, py::object>())
      .def_readonly("inequality_count", &PythonProblem::inequalityCount)
      .def_readonly("equality_count", &PythonProblem::equalityCount)
      .def("trace",
           [](const PythonProblem& problem, const std::vector<double>& seeds, int generations,
              const std::string& method) {
             const hybrid::Method chosen = hybrid::python::methodFromName(method);
             return traceRows(seeds.size(), generations, Gil::held, [&](hybrid::TraceRow* rows) {
               // One forOneRun result serves all the seeds of this trace.
               hybrid::python::traceInto(problem.forOneRun(), seeds, generations, rows, chosen);
             });
           })
      .def("minimize",
           [](const PythonProblem& problem, double seed, const std::string& unit,
              std::int64_t amount, std::optional<double> target, const py::object& callback,
              bool history, const std::string& method) {
             return minimizeRun(Gil::held, seed, unit, amount, target, callback, history, method,
                                [&](const hybrid::RunOptions& options) {
                                  // The run's problem is made inside the callable, when
                                  // minimizeRun starts the run, after the options have been built.
                                  return hybrid::minimize(problem.forOneRun(), options);
                                });
           })
      .def("sweep_run", &pythonSweepRun);
  // The library's checks of a box, for a Problem as it is made, before any run: finite and
  // ordered, and narrow enough for the swarm's arithmetic.
  module.def("check_box", [](const std::vector<double>& lower, const std::vector<double>& upper) {
    // Nothing is returned, so a bad box can be reported only by an exception. This check comes
    // first, so the arithmetic check sees only boxes that passed it.
    hybrid::checkBox(lower, upper);
    hybrid::checkBoxArithmetic(lower, upper);
  });
}

}  // namespace

// Runs at import. The name _core has to match the extension's file name, or Python does not find
// the entry point; an exception thrown in here makes the import fail.
PYBIND11_MODULE(_core, module) {
  // Has to run before any array of TraceRow is made, as pybind11 throws for a struct without a
  // registered dtype. The member names become the column names in Python, so renaming a member
  // renames the column too.
  PYBIND11_NUMPY_DTYPE(hybrid::TraceRow, run, seed, generation, evaluations, draws, fitness,
                       violation);
  PYBIND11_NUMPY_DTYPE(hybrid::HistoryRow, generation, evaluations, fitness, violation);
  module.attr("cec2006_budget") = hybrid::cec2006Budget;
  // The algorithm's constants (swarm/constants.h), which the package reads rather than repeats.
  module.attr("swarm_size") = hybrid::swarmSize;
  module.attr("kept_count") = hybrid::keptCount;
  module.attr("moved_count") = hybrid::movedCount;
  module.attr("donor_count") = hybrid::donorCount;
  module.attr("trial_count") = hybrid::trialCount;
  // The ranges go out as (smallest, largest) pairs.
  module.attr("scale_factor_range") =
      py::make_tuple(hybrid::minScaleFactor, hybrid::maxScaleFactor);
  module.attr("crossover_rate_range") =
      py::make_tuple(hybrid::minCrossoverRate, hybrid::maxCrossoverRate);
  module.attr("initial_evaluations") = hybrid::initialEvaluations;
  module.attr("generation_evaluations") = hybrid::generationEvaluations;
  module.attr("experiment_generations") = hybrid::experimentGenerations;
  bindSuiteProblem(module);
  bindPythonProblem(module);
  hybrid::python::bindSweepRuns(module);
}
