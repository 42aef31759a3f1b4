#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A run-time problem whose functions are Python callables. It runs with the GIL held. Each
// call is shown the point as a read-only float64 array of shape (D,) that the run refills
// before every call, so that a call creates no array, unless an earlier call kept it.
namespace hybrid::python {

// The array that one run shows its calls. It owns its buffer; once a call has kept it (any
// reference beyond ours), the next call gets a new one, so that the kept x keeps its values.
class ShownPoint {
 public:
  explicit ShownPoint(std::size_t dimension);

  // The array, holding x.
  pybind11::handle holding(std::span<const double> x);

 private:
  void renew();

  std::size_t dimension_;
  pybind11::array_t<double> array_;
  double* data_ = nullptr;  // array_'s own buffer, written here though read-only to the calls
};

// One of the problem's functions of x and what it returns: a float, or a sequence of floats
// of the length that its first call gave.
class Function {
 public:
  Function(pybind11::object callable, std::string name);

  // The objective's value at x.
  double value(pybind11::handle x) const;
  // The constraint values at x, written into `values`, whose length the first call gave.
  void values(pybind11::handle x, std::span<double> values) const;
  // The number of values at x: the first call. More than an int holds is refused.
  int countAt(pybind11::handle x) const;

 private:
  pybind11::object returned(pybind11::handle x) const;

  pybind11::object callable_;  // None for a problem without such constraints
  std::string name_;           // "objective", "inequalities" or "equalities", for messages
};

class PythonProblem {
 public:
  PythonProblem(std::vector<double> lower, std::vector<double> upper, pybind11::object objective,
                pybind11::object inequalities, pybind11::object equalities);

  int dimension;
  int inequalityCount;
  int equalityCount;
  std::vector<double> lowerBound;
  std::vector<double> upperBound;
  std::optional<double> fstar;  // what a sweep measures errors from, if known

  // A copy for one run, with a point of its own: runs of one problem in several threads, or a
  // run started inside one of its functions, then do not change each other's x.
  PythonProblem forOneRun() const;

  double objective(std::span<const double> x) const;
  void inequalities(std::span<const double> x, std::span<double> values) const;
  void equalities(std::span<const double> x, std::span<double> values) const;

 private:
  // What every copy of the problem shares.
  struct Functions {
    Function objective;
    Function inequalities;
    Function equalities;
  };

  std::shared_ptr<const Functions> functions_;
  std::shared_ptr<ShownPoint> point_;  // shared by the copies that one run makes
};

}  // namespace hybrid::python
