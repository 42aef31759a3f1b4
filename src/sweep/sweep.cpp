/*
 * Carries out a sweep on several threads and assembles its results in a fixed order. performSweep
 * turns problem names into entries, each with a function that performs one run, and hands them to
 * sweepEntries, which checks the plan and the names before it starts the pool. Runs may finish in
 * any order; each stores its outcome in its own slot, and under one mutex the unbroken line of
 * finished runs is reported to the listener and moved into the results.
 */
#include "sweep/sweep.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "problems/suites.h"
#include "run/checks.h"
#include "suite_runs/suite_runs.h"
#include "sweep/parallel_runs.h"
#include "sweep/protocol.h"

namespace hybrid {
namespace {

constexpr std::chrono::milliseconds progressInterval{200};
constexpr int seedNumberCount = 100;  // K = 0 .. 99, seeded K / 100.0

// Never returns, so the code after a check may rely on what was checked, as planFor does when it
// dereferences the problem it found.
[[noreturn]] void refuse(const std::string& message) {
  throw std::invalid_argument(message);
}

// The records name a problem in a CSV field as it is, unquoted, and read it back by splitting
// at commas and lines.
void checkCsvName(const std::string& name) {
  for (const auto& [character, what] :
       {std::pair{',', "a comma"}, std::pair{'"', "a quote"}, std::pair{'\n', "a newline"},
        std::pair{'\r', "a carriage return"}}) {
    if (name.find(character) != std::string::npos) {
      refuse("problem name '" + name + "' holds " + what + ", which a runs CSV field cannot");
    }
  }
}

using RunFunction = RunOutcome (*)(int run, int seedNumber, std::int64_t budget,
                                   Competition protocol, bool traced,
                                   const std::function<CallbackReply(const RunProgress&)>& callback,
                                   Method method);

// A chosen problem: how to run it, with the budget and the protocol of its competition.
struct PlannedProblem {
  RunFunction function = nullptr;
  std::int64_t budget = 0;
  Competition protocol = Competition::cec2006;
};

PlannedProblem planFor(const std::string& problem, const std::optional<std::int64_t>& evaluations) {
  const ProblemInfo* found = findProblem(problem);
  if (found == nullptr) refuse("no problem '" + problem + "' in the CEC 2006 or CEC 2020 suite");
  const ProblemInfo& info = *found;
  PlannedProblem planned{.function = nullptr,
                         .budget = evaluations.value_or(defaultBudget(info)),
                         .protocol = info.competition};
  // The problem's type is known only inside the lambda, so the run function made for that type is
  // kept as a plain pointer that can be called later without it.
  visitProblem(problem, [&]<typename P>() { planned.function = &performRun<P>; });
  return planned;
}

}  // namespace

void checkSweepPlan(const SweepPlan& plan) {
  if (plan.firstSeed < 0 || plan.firstSeed >= seedNumberCount) {
    refuse("firstSeed " + std::to_string(plan.firstSeed) + " is outside 0 to 99");
  }
  if (plan.runs < 1) refuse("runs " + std::to_string(plan.runs) + ": a sweep needs at least one");
  // The first check has put firstSeed within 0 to 99, so this subtraction cannot overflow, as
  // firstSeed + runs could. A firstSeed of 90 leaves room for 10 runs, K 90 to 99.
  if (plan.runs > seedNumberCount - plan.firstSeed) {
    refuse("firstSeed + runs must be at most 100, got " + std::to_string(plan.firstSeed) + " + " +
           std::to_string(plan.runs));
  }
  if (plan.threads < 1 || plan.threads > largestThreadCount) {
    refuse("threads " + std::to_string(plan.threads) + " is outside 1 to " +
           std::to_string(largestThreadCount));
  }
}

void checkSweepBudget(std::int64_t evaluations) {
  // Applies the general rules for a budget first; the limit below is an extra one, for the
  // checkpoints of a sweep.
  checkOptions({.budget = Budget::evaluations(evaluations)});
  if (evaluations > largestCheckpointedBudget) {
    refuse("a budget of " + std::to_string(evaluations) + " evaluations, more than the " +
           std::to_string(largestCheckpointedBudget) + " whose checkpoints can be computed");
  }
}

SweepResults sweepEntries(const std::vector<SweepEntry>& entries, const SweepPlan& plan,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  // Before any run, so that no run is lost to them.
  checkSweepPlan(plan);
  for (const SweepEntry& entry : entries) checkCsvName(entry.problem);
  const auto runs = static_cast<std::size_t>(plan.runs);
  SweepResults results;
  for (const SweepEntry& entry : entries) {
    results.runs.push_back(
        {.problem = entry.problem, .runs = {}, .competition = entry.competition});
    // Filled in step with the runs, so that one index serves both lists; without tracing this list
    // stays empty and must not be indexed.
    if (plan.traced) results.convergence.push_back({.problem = entry.problem, .runs = {}});
  }
  // One slot per run, an entry's runs side by side: with 25 runs each, slot 60 is run 10 of entry
  // 2. The size is fixed before the threads start and each task writes only its own slot, so
  // storing an outcome needs no lock.
  std::vector<RunOutcome> outcomes(entries.size() * runs);
  // Unlike the outcomes, neighbouring flags of a vector<bool> can share a byte, so they are
  // touched only under the mutex.
  std::vector<bool> finished(outcomes.size());
  // All outcomes before this position are already in the results. It moves only under the mutex.
  std::size_t assembled = 0;
  std::mutex assembly;
  // Moves the outcome at `assembled` into the results, telling the listener first.
  const auto assembleNext = [&] {
    const std::size_t p = assembled / runs;
    RunOutcome& outcome = outcomes[assembled];
    // The listener must see the record before the move below empties it. It is called with the
    // mutex held, so calls never overlap, but a slow listener holds up other threads that finish a
    // run.
    if (listener.runDone) listener.runDone(entries[p].problem, outcome.record);
    results.runs[p].runs.push_back(std::move(outcome.record));
    if (plan.traced) {
      results.convergence[p].runs.push_back(std::move(outcome.convergence));
      // True for an entry's last run, such as position 24 of 25, when its convergence is complete.
      if (assembled % runs == runs - 1 && listener.problemDone)
        listener.problemDone(results.convergence[p]);
    }
    ++assembled;
  };
  runInParallel(
      outcomes.size(), plan.threads,
      [&](std::size_t index) {
        const auto run = static_cast<int>(index % runs);
        // Performed outside the lock, so that runs can overlap. If it throws, its flag stays false
        // and assembly goes no further than the run before it.
        outcomes[index] = entries[index / runs].perform(run, plan.firstSeed + run);
        // Whichever thread closes a gap assembles everything waiting behind it: if runs 1 and 2
        // finish before run 0, the thread of run 0 assembles all three.
        const std::lock_guard lock(assembly);
        finished[index] = true;
        while (assembled < outcomes.size() && finished[assembled]) assembleNext();
      },
      progress, progressInterval);
  return results;
}

SweepResults performSweep(const SuiteSweepOptions& options,
                          const std::function<void(std::size_t done)>& progress,
                          const SweepListener& listener) {
  if (options.evaluations) checkSweepBudget(*options.evaluations);
  const bool traced = options.traced;
  std::vector<SweepEntry> entries;
  for (const std::string& problem : options.problems) {
    const PlannedProblem plan = planFor(problem, options.evaluations);
    // The plan is captured by value, because the function is called after this round of the loop,
    // and its local plan, are gone.
    entries.push_back({.problem = problem,
                       .competition = plan.protocol,
                       .perform = [plan, traced, method = options.method](int run, int seedNumber) {
                         return plan.function(run, seedNumber, plan.budget, plan.protocol, traced,
                                              {}, method);
                       }});
  }
  return sweepEntries(entries,
                      {.firstSeed = options.firstSeed,
                       .runs = options.runs,
                       .threads = options.threads,
                       .traced = traced},
                      progress, listener);
}

}  // namespace hybrid
