#pragma once

#include <pybind11/pybind11.h>

// The runs CSV and the summary of a sweep's runs, gathered from wherever they ran.
namespace hybrid::python {

// Binds Cancellation, runs_csv and summary on the module.
void bindSweepRuns(pybind11::module_& module);

}  // namespace hybrid::python
