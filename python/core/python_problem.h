#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A run-time problem whose functions are Python callables. It runs with the GIL held. Each
// call is shown the point as one read-only float64 array of shape (D,) over a buffer of the
// problem's own, refilled before every call, so that a call creates no array.
namespace hybrid::python {

// One of the problem's functions of x and what it returns: a float, or a sequence of floats
// of the length that its first call gave.
class Function {
 public:
  Function(pybind11::object callable, std::string name);

  // The objective's value at x.
  double value(pybind11::handle x) const;
  // The constraint values at x, written into `values`, whose length the first call gave.
  void values(pybind11::handle x, std::span<double> values) const;
  // The number of values at x: the first call.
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

  double objective(std::span<const double> x) const;
  void inequalities(std::span<const double> x, std::span<double> values) const;
  void equalities(std::span<const double> x, std::span<double> values) const;

 private:
  // What every copy of the problem shares: the functions and the point shown to them.
  struct Calls {
    Function objective;
    Function inequalities;
    Function equalities;
    std::vector<double> point;        // the buffer under `shown`
    pybind11::array_t<double> shown;  // the read-only view given to every call
  };

  pybind11::handle shown(std::span<const double> x) const;

  std::shared_ptr<Calls> calls_;
};

}  // namespace hybrid::python
