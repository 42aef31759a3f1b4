// The compiled core of the Python package hybrid_pso_de: a thin layer over the library.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "problems/cec2006.h"

namespace py = pybind11;

namespace {

std::vector<std::string> suiteNames() {
  std::vector<std::string> names;
  for (const hybrid::cec2006::ProblemInfo& info : hybrid::cec2006::suiteTable)
    names.emplace_back(info.name);
  return names;
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  module.def("problems", &suiteNames);
}
