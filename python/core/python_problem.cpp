/*
 * Evaluates an optimisation problem whose objective and constraints are Python callables, turning
 * their results into doubles or a Python exception. An evaluation copies the point into the array
 * of ShownPoint, hands that array to a Function, and converts what the callable returned. The
 * constructor calls both constraint functions once to fix their counts; later calls are held to
 * those lengths through the size of the span they fill.
 */
#include "python_problem.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace py = pybind11;

namespace hybrid::python {
namespace {

std::string typeName(py::handle object) {
  return Py_TYPE(object.ptr())->tp_name;
}

}  // namespace

Function::Function(py::object callable, std::string name)
    : callable_(std::move(callable)), name_(std::move(name)) {}

// The call gives a new reference, which reinterpret_steal takes over without raising the count
// again. An exception from the callable itself passes on unchanged, while the conversion errors
// below are replaced by messages that name the function.
py::object Function::returned(py::handle x) const {
  PyObject* result = PyObject_CallOneArg(callable_.ptr(), x.ptr());
  if (result == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

double Function::value(py::handle x) const {
  const py::object result = returned(x);
  const double value = PyFloat_AsDouble(result.ptr());
  // -1.0 is both a legitimate result and the error mark of PyFloat_AsDouble, so only a pending
  // Python error tells them apart.
  if (value == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    throw py::type_error(name_ + " must return a float, got " + typeName(result));
  }
  return value;
}

// A list or a tuple is read in place; anything else through a float64 array.
void Function::values(py::handle x, std::span<double> values) const {
  // Without a callable the count is 0, so there is nothing to write, and calling None would raise.
  if (callable_.is_none()) return;
  const py::object result = returned(x);
  const auto wrongType = [&] {
    return py::type_error(name_ + " must return a sequence of floats, got " + typeName(result));
  };
  // Runs before anything is written, so a longer result cannot run past the span: with 3 values at
  // the first call, a result of 4 raises ValueError.
  const auto checkLength = [&](std::size_t length) {
    if (length != values.size()) {
      throw py::value_error(name_ + " returned " + std::to_string(length) + " values, " +
                            std::to_string(values.size()) + " at its first call");
    }
  };
  if (PyList_Check(result.ptr()) || PyTuple_Check(result.ptr())) {
    const std::span<PyObject*> items(
        PySequence_Fast_ITEMS(result.ptr()),
        static_cast<std::size_t>(PySequence_Fast_GET_SIZE(result.ptr())));
    checkLength(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      values[i] = PyFloat_AsDouble(items[i]);
      // A bad item ends the loop midway, with the items before it already written to values.
      if (values[i] == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        throw py::type_error(name_ + " must return a sequence of floats, got an item of type " +
                             typeName(items[i]));
      }
    }
    return;
  }
  if (!PySequence_Check(result.ptr()) && !py::isinstance<py::array>(result)) throw wrongType();
  py::array_t<double, py::array::c_style | py::array::forcecast> array;
  try {
    // Converts other element types to float64 and makes the data contiguous, which the plain copy
    // below relies on; a strided view such as a[::2] is copied first. A failed conversion gives an
    // empty array.
    array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(result);
  } catch (const py::error_already_set&) {
    throw wrongType();
  }
  // A scalar array or one of shape (3, 1) is refused, not flattened.
  if (!array || array.ndim() != 1) throw wrongType();
  checkLength(static_cast<std::size_t>(array.shape(0)));
  std::copy_n(array.data(), values.size(), values.begin());
}

int Function::countAt(py::handle x) const {
  if (callable_.is_none()) return 0;
  const py::object result = returned(x);
  // Only the length is read here; the items are first converted in values(). -1 stands for a
  // result that is no sequence and for one whose length fails, and the latter leaves an error to
  // clear.
  const Py_ssize_t length = PySequence_Check(result.ptr()) ? PySequence_Size(result.ptr()) : -1;
  if (length < 0) {
    PyErr_Clear();
    throw py::type_error(name_ + " must return a sequence of floats, got " + typeName(result));
  }
  constexpr Py_ssize_t most = std::numeric_limits<int>::max();
  if (length > most) {
    throw py::value_error(name_ + " returned " + std::to_string(length) + " values, more than " +
                          std::to_string(most));
  }
  return static_cast<int>(length);
}

ShownPoint::ShownPoint(std::size_t dimension) : dimension_(dimension) {
  renew();
}

void ShownPoint::renew() {
  array_ = py::array_t<double>(static_cast<py::ssize_t>(dimension_));
  // The pointer is taken while the array is still writeable, because mutable_data() throws once
  // the flag is cleared.
  data_ = array_.mutable_data();
  py::detail::array_proxy(array_.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
}

py::handle ShownPoint::holding(std::span<const double> x) {
  // Our own reference counts as one, so more means that the array, or a view based on it, is still
  // held elsewhere. This has to come before the copy, which would otherwise overwrite the kept
  // values. The handle returned is borrowed and x must have dimension_ values.
  if (Py_REFCNT(array_.ptr()) > 1) renew();
  std::ranges::copy(x, data_);
  return array_;
}

// Both bounds must have the same length. Sizes are read from lower before it is moved and from
// lowerBound afterwards.
PythonProblem::PythonProblem(std::vector<double> lower, std::vector<double> upper,
                             py::object objective, py::object inequalities, py::object equalities)
    : dimension(static_cast<int>(lower.size())),
      lowerBound(std::move(lower)),
      upperBound(std::move(upper)),
      functions_(
          std::make_shared<const Functions>(Functions{{std::move(objective), "objective"},
                                                      {std::move(inequalities), "inequalities"},
                                                      {std::move(equalities), "equalities"}})),
      point_(std::make_shared<ShownPoint>(lowerBound.size())) {
  // The counts come from a first call at the box's midpoint.
  std::vector<double> middle(lowerBound.size());
  // For bounds -2 and 4 this gives -2 + 0.5 * 6 = 1.
  for (std::size_t j = 0; j < middle.size(); ++j)
    middle[j] = lowerBound[j] + 0.5 * (upperBound[j] - lowerBound[j]);
  const py::handle x = point_->holding(middle);
  inequalityCount = functions_->inequalities.countAt(x);
  equalityCount = functions_->equalities.countAt(x);
}

PythonProblem PythonProblem::forOneRun() const {
  // The member-wise copy still shares point_ with this problem until the next line replaces it.
  PythonProblem copy = *this;
  copy.point_ = std::make_shared<ShownPoint>(lowerBound.size());
  return copy;
}

double PythonProblem::objective(std::span<const double> x) const {
  return functions_->objective.value(point_->holding(x));
}

// The span must have inequalityCount elements, as its size is what the result's length is checked
// against.
void PythonProblem::inequalities(std::span<const double> x, std::span<double> values) const {
  functions_->inequalities.values(point_->holding(x), values);
}

void PythonProblem::equalities(std::span<const double> x, std::span<double> values) const {
  functions_->equalities.values(point_->holding(x), values);
}

}  // namespace hybrid::python
