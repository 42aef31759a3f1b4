// The compiled core of the Python package hybrid_pso_de: a thin layer over the library. The
// package's Python half checks the arguments and holds the documentation.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "python_problem.h"
#include "run/minimize.h"
#include "sweep_runs.h"
#include "trace/trace.h"

namespace py = pybind11;

namespace {

using hybrid::Problem;
using Points = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Turns a pending Ctrl-C into KeyboardInterrupt. Called after every generation, with or
// without the GIL, it takes the GIL at most once a millisecond, so that a fast problem's run
// does not queue for it after each generation while other Python threads hold it.
class SignalCheck {
 public:
  void operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + interval;
    py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }

 private:
  static constexpr std::chrono::milliseconds interval{1};
  std::chrono::steady_clock::time_point next_{};
};

// Where the GIL is while a run goes: released for a compiled problem, so that other threads
// run meanwhile, and held for a problem whose functions are Python's.
enum class Gil { released, held };

template <typename Work>
auto withGil(Gil gil, Work work) {
  if (gil == Gil::held) return work();
  py::gil_scoped_release released;
  return work();
}

// The rows of traceRuns for problem, written from `rows` on.
template <Problem P>
void traceInto(const P& problem, std::span<const double> seeds, int generations,
               hybrid::TraceRow* rows) {
  SignalCheck checkSignals;
  hybrid::traceRuns(problem, seeds, generations, [&](const hybrid::TraceRow& row) {
    *rows++ = row;
    checkSignals();
  });
}

// Where evaluate writes the values at n points, row i for point i.
struct EvaluationRows {
  double* fitness;    // n
  double* g;          // n x q
  double* h;          // n x m
  double* violation;  // n
};

// A suite problem behind one interface, so that Python holds any of the 24 as one type.
class CompiledProblem {
 public:
  virtual ~CompiledProblem() = default;
  virtual const hybrid::cec2006::ProblemInfo& info() const = 0;
  virtual std::vector<double> lower() const = 0;
  virtual std::vector<double> upper() const = 0;
  virtual void evaluate(const double* x, std::size_t count, EvaluationRows rows) const = 0;
  virtual void trace(std::span<const double> seeds, int generations,
                     hybrid::TraceRow* rows) const = 0;
  virtual hybrid::RunResult minimize(const hybrid::RunOptions& options) const = 0;
};

template <Problem P>
class SuiteProblem final : public CompiledProblem {
 public:
  const hybrid::cec2006::ProblemInfo& info() const override {
    return *hybrid::cec2006::findProblem(P::name);
  }
  std::vector<double> lower() const override {
    return {P::lowerBound.begin(), P::lowerBound.end()};
  }
  std::vector<double> upper() const override {
    return {P::upperBound.begin(), P::upperBound.end()};
  }

  // As the optimizer evaluates a particle: a NaN objective makes the violation +infinity.
  void evaluate(const double* x, std::size_t count, EvaluationRows rows) const override {
    for (std::size_t i = 0; i < count; ++i) {
      hybrid::Particle<P> particle;
      std::copy_n(x + i * P::dimension, P::dimension, particle.x.begin());
      particle.evaluate();
      rows.fitness[i] = particle.fitness;
      rows.violation[i] = particle.violation;
      std::ranges::copy(P::inequalities(particle.x), rows.g + i * P::inequalityCount);
      std::ranges::copy(P::equalities(particle.x), rows.h + i * P::equalityCount);
    }
  }

  void trace(std::span<const double> seeds, int generations,
             hybrid::TraceRow* rows) const override {
    traceInto(P{}, seeds, generations, rows);
  }

  hybrid::RunResult minimize(const hybrid::RunOptions& options) const override {
    return hybrid::minimize<P>(options);
  }
};

std::unique_ptr<CompiledProblem> suiteProblem(const std::string& name) {
  std::unique_ptr<CompiledProblem> problem;
  hybrid::cec2006::visitProblem(
      name, [&]<Problem P>() { problem = std::make_unique<SuiteProblem<P>>(); });
  if (!problem) {
    throw py::value_error("unknown problem '" + name + "'; the problems are " +
                          hybrid::cec2006::suiteNames());
  }
  return problem;
}

std::vector<std::string> suiteNames() {
  std::vector<std::string> names;
  for (const hybrid::cec2006::ProblemInfo& info : hybrid::cec2006::suiteTable)
    names.emplace_back(info.name);
  return names;
}

// The objective, g, h and violation at the rows of x, shape (n, D), as four arrays.
py::tuple evaluatePoints(const CompiledProblem& problem, const Points& x) {
  const hybrid::cec2006::ProblemInfo& info = problem.info();
  if (x.ndim() != 2 || x.shape(1) != info.dimension)
    throw py::value_error("evaluate: the points must have shape (n, " +
                          std::to_string(info.dimension) + ")");
  const py::ssize_t n = x.shape(0);
  py::array_t<double> fitness(n), violation(n);
  py::array_t<double> g({n, static_cast<py::ssize_t>(info.inequalityCount)});
  py::array_t<double> h({n, static_cast<py::ssize_t>(info.equalityCount)});
  const EvaluationRows rows{fitness.mutable_data(), g.mutable_data(), h.mutable_data(),
                            violation.mutable_data()};
  {
    py::gil_scoped_release released;
    problem.evaluate(x.data(), static_cast<std::size_t>(n), rows);
  }
  return py::make_tuple(fitness, g, h, violation);
}

// The rows of a trace of the given seeds, one after initialisation and one per generation,
// written by traceTo(first row).
template <typename TraceTo>
py::array_t<hybrid::TraceRow> traceRows(std::size_t seedCount, int generations, Gil gil,
                                        TraceTo traceTo) {
  py::array_t<hybrid::TraceRow> rows(static_cast<py::ssize_t>(seedCount) * (generations + 1));
  hybrid::TraceRow* first = rows.mutable_data();
  withGil(gil, [&] {
    traceTo(first);
    return 0;
  });
  return rows;
}

// The options of one run from Python's: the budget as its unit's name and amount, and a
// callback(generation, evaluations, x, fitness, violation) whose true reply stops the run.
// Ctrl-C is looked for after every generation, with or without a callback.
hybrid::RunOptions runOptions(double seed, const std::string& unit, std::int64_t amount,
                              std::optional<double> target, py::object callback, bool history) {
  hybrid::RunOptions options;
  options.seed = seed;
  options.budget = unit == "evaluations" ? hybrid::Budget::evaluations(amount)
                                         : hybrid::Budget::generations(amount);
  options.target = target;
  options.keepHistory = history;
  options.callback = [callback,
                      checkSignals = SignalCheck()](const hybrid::RunProgress& progress) mutable {
    checkSignals();
    if (callback.is_none()) return hybrid::CallbackReply::proceed;
    py::gil_scoped_acquire gil;
    const py::array_t<double> x(static_cast<py::ssize_t>(progress.x.size()), progress.x.data());
    const py::object reply = callback(progress.generation, progress.evaluations, x,
                                      progress.fitness, progress.violation);
    return reply.cast<bool>() ? hybrid::CallbackReply::stop : hybrid::CallbackReply::proceed;
  };
  return options;
}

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
  if (history) {
    fields["history"] = py::array_t<hybrid::HistoryRow>(
        static_cast<py::ssize_t>(result.history.size()), result.history.data());
  }
  return fields;
}

// One run by minimizeWith(options), its options and result as Python has them.
template <typename Minimize>
py::dict minimizeRun(Gil gil, double seed, const std::string& unit, std::int64_t amount,
                     std::optional<double> target, py::object callback, bool history,
                     Minimize minimizeWith) {
  const hybrid::RunOptions options = runOptions(seed, unit, amount, target, callback, history);
  const hybrid::RunResult result = withGil(gil, [&] { return minimizeWith(options); });
  return resultFields(result, history);
}

void bindCompiledProblem(py::module_& module) {
  py::class_<CompiledProblem>(module, "CompiledProblem")
      .def_property_readonly("name",
                             [](const CompiledProblem& p) { return std::string(p.info().name); })
      .def_property_readonly("dimension",
                             [](const CompiledProblem& p) { return p.info().dimension; })
      .def_property_readonly("inequality_count",
                             [](const CompiledProblem& p) { return p.info().inequalityCount; })
      .def_property_readonly("equality_count",
                             [](const CompiledProblem& p) { return p.info().equalityCount; })
      .def_property_readonly("fstar", [](const CompiledProblem& p) { return p.info().fstar; })
      .def_property_readonly("lower", &CompiledProblem::lower)
      .def_property_readonly("upper", &CompiledProblem::upper)
      .def("evaluate", &evaluatePoints)
      .def("trace",
           [](const CompiledProblem& problem, const std::vector<double>& seeds, int generations) {
             return traceRows(
                 seeds.size(), generations, Gil::released,
                 [&](hybrid::TraceRow* rows) { problem.trace(seeds, generations, rows); });
           })
      .def("minimize", [](const CompiledProblem& problem, double seed, const std::string& unit,
                          std::int64_t amount, std::optional<double> target, py::object callback,
                          bool history) {
        return minimizeRun(
            Gil::released, seed, unit, amount, target, callback, history,
            [&](const hybrid::RunOptions& options) { return problem.minimize(options); });
      });
  module.def("cec2006", &suiteProblem);
}

void bindPythonProblem(py::module_& module) {
  using hybrid::python::PythonProblem;
  py::class_<PythonProblem>(module, "PythonProblem")
      .def(py::init<std::vector<double>, std::vector<double>, py::object, py::object, py::object>())
      .def_readonly("inequality_count", &PythonProblem::inequalityCount)
      .def_readonly("equality_count", &PythonProblem::equalityCount)
      .def("trace",
           [](const PythonProblem& problem, const std::vector<double>& seeds, int generations) {
             return traceRows(seeds.size(), generations, Gil::held, [&](hybrid::TraceRow* rows) {
               traceInto(problem, seeds, generations, rows);
             });
           })
      .def("minimize", [](const PythonProblem& problem, double seed, const std::string& unit,
                          std::int64_t amount, std::optional<double> target, py::object callback,
                          bool history) {
        return minimizeRun(
            Gil::held, seed, unit, amount, target, callback, history,
            [&](const hybrid::RunOptions& options) { return hybrid::minimize(problem, options); });
      });
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  PYBIND11_NUMPY_DTYPE(hybrid::TraceRow, run, seed, generation, evaluations, draws, fitness,
                       violation);
  PYBIND11_NUMPY_DTYPE(hybrid::HistoryRow, generation, evaluations, fitness, violation);
  module.def("problems", &suiteNames);

  bindCompiledProblem(module);
  bindPythonProblem(module);
  hybrid::python::bindSweepRuns(module);
}
