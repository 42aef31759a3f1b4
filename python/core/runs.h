#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "problems/problem.h"
#include "problems/suite.h"
#include "run/minimize.h"
#include "sweep/recorded_run.h"
#include "trace/trace.h"

// What every run started from Python shares, whatever its problem: where the GIL is while it
// goes, how Ctrl-C and a called-off sweep end it, and the plain values a sweep's run returns.
namespace hybrid::python {

// Turns a pending Ctrl-C into KeyboardInterrupt. Called after every generation, with or
// without the GIL, it takes the GIL at most once a millisecond, so that a fast problem's run
// does not queue for it after each generation while other Python threads hold it.
class SignalCheck {
 public:
  void operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + interval;
    const pybind11::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
  }

 private:
  static constexpr std::chrono::milliseconds interval{1};
  std::chrono::steady_clock::time_point next_{};
};

// A competition as Python names it ("cec2006" or "cec2020"), and back.
inline std::string competitionName(Competition competition) {
  return competition == Competition::cec2006 ? "cec2006" : "cec2020";
}

inline Competition competitionNamed(const std::string& name) {
  if (name == "cec2006") return Competition::cec2006;
  if (name == "cec2020") return Competition::cec2020;
  throw pybind11::value_error("no competition '" + name + "': cec2006 or cec2020");
}

// A method as Python names it ("classic" or "epsilon").
inline Method methodFromName(const std::string& name) {
  const std::optional<Method> method = methodNamed(name);
  if (!method) throw pybind11::value_error("no method '" + name + "': classic or epsilon");
  return *method;
}

// Set from Python to end a sweep's runs in flight, each within a generation.
class Cancellation {
 public:
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_ = false;
};

// Where the GIL is while a run goes: released for a compiled problem, so that other threads
// run meanwhile, and held for a problem whose functions are Python's.
enum class Gil { released, held };

template <typename Work>
auto withGil(Gil gil, Work work) {
  if (gil == Gil::held) return work();
  const pybind11::gil_scoped_release released;
  return work();
}

// Writes the rows of a trace one after another from `rows` on, and turns Ctrl-C into
// KeyboardInterrupt after each.
class TraceRowWriter {
 public:
  explicit TraceRowWriter(TraceRow* rows) : next_(rows) {}
  void operator()(const TraceRow& row) {
    *next_++ = row;
    checkSignals_();
  }

 private:
  TraceRow* next_;
  SignalCheck checkSignals_;
};

// The rows of traceRuns for problem, written from `rows` on.
template <Problem P>
void traceInto(const P& problem, std::span<const double> seeds, int generations, TraceRow* rows,
               Method method) {
  traceRuns(problem, seeds, generations, TraceRowWriter(rows), method);
}

// A checkpoint as a tuple: evaluations, fitness, violation, error, c1, c2, c3, v.
using CheckpointTuple = std::tuple<std::int64_t, double, double, double, int, int, int, double>;
// A run as a tuple of plain values, which pickles: run, K, checkpoints, first success.
using RunTuple = std::tuple<int, int, std::vector<CheckpointTuple>, std::optional<std::int64_t>>;

RunTuple toTuple(const RunRecord& record);

// The record of the run that perform(callback) makes, the callback seeing every generation. A
// run that holds the GIL turns Ctrl-C into KeyboardInterrupt; one that does not ends once
// `cancellation`, if given, is set.
template <typename Perform>
RunTuple sweepRunWith(Gil gil, const Cancellation* cancellation, Perform perform) {
  const auto stopIfCalledOff = [gil, cancellation,
                                checkSignals = SignalCheck()](const RunProgress&) mutable {
    if (gil == Gil::held) checkSignals();
    return cancellation != nullptr && cancellation->cancelled() ? CallbackReply::stop
                                                                : CallbackReply::proceed;
  };
  const RunOutcome outcome = withGil(gil, [&] { return perform(stopIfCalledOff); });
  return toTuple(outcome.record);
}

// The run of a sweep that hybrid-sweep makes for K, with its protocol's checkpoints.
template <Problem P>
RunTuple sweepRun(const P& problem, Gil gil, int run, int seedNumber, std::int64_t evaluations,
                  Competition protocol, const Cancellation* cancellation, Method method) {
  return sweepRunWith(gil, cancellation, [&](const auto& callback) {
    return performRun(problem, run, seedNumber, evaluations, protocol, false, callback, method);
  });
}

}  // namespace hybrid::python
