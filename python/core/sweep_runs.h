#pragma once

#include <pybind11/pybind11.h>

// The sweep's runs of suite problems, one run a call, so that Python spreads them over threads
// or an executor; and the runs CSV and the summary of runs gathered from anywhere.
namespace hybrid::python {

// Binds sweep_run, runs_csv and summary on the module.
void bindSweepRuns(pybind11::module_& module);

}  // namespace hybrid::python
