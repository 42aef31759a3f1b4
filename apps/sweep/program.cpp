/*
 * Runs a sweep of optimizer runs, summarizes runs CSVs already on disk, or measures complexity, as
 * the parsed arguments ask. In a sweep, the CSV files are opened first, finished runs and
 * convergence rows then reach them through a listener, and the files are finished before the
 * summary is printed. The file writes, the progress line and the interruption message share one
 * mutex, so none of them cuts into another. Failures that stop the program travel as a thrown
 * Failure to the entry point, while output failures after a sweep are gathered by the Reporter,
 * which turns them into the exit status.
 */
#include "sweep/program.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/interruption.h"
#include "problems/suites.h"
#include "sweep/arguments.h"
#include "sweep/complexity.h"
#include "sweep/convergence.h"
#include "sweep/output_file.h"
#include "sweep/progress.h"
#include "sweep/runs_csv.h"
#include "sweep/summary.h"
#include "sweep/summary_formats.h"
#include "sweep/sweep.h"

namespace hybrid {
namespace {

constexpr int failureStatus = 1;

// A failure that ends the program after one line on standard error.
struct Failure {
  std::string message;
};

std::string reason() {
  return std::strerror(errno);
}

// Opened before the sweep, so that a path that cannot be written fails before any run.
std::optional<ReplacedFile> openIfAsked(const std::optional<std::string>& path) {
  // ReplacedFile can be neither copied nor moved, so it is built inside the optional, and the
  // optional is returned without a move. The runtime_error of its constructor becomes a Failure,
  // the type the entry point catches.
  if (!path) return std::nullopt;
  try {
    return std::optional<ReplacedFile>(std::in_place, *path);
  } catch (const std::runtime_error& error) {
    throw Failure{error.what()};
  }
}

// Writes everything it is given even after a failure, so that nothing computed is lost.
class Reporter {
 public:
  explicit Reporter(std::ostream& err) : err_(err) {}

  void summary(std::ostream& out, const std::vector<ProblemRuns>& problems, SummaryFormat format,
               Method method = Method::classic) {
    // The classic method is passed on as an empty name. Summaries of CSV files leave the method at
    // its default, so they take this path too.
    writeSummary(out, summarizeSweep(problems), format,
                 method == Method::classic ? std::string_view() : methodName(method));
    // Buffered output may fail only when it is flushed, so the stream is tested after the flush.
    out.flush();
    if (!out) fail("cannot write standard output");
  }

  void finish(std::optional<ReplacedFile>& file) {
    if (!file) return;
    if (const std::optional<std::string> message = file->finish()) fail(*message);
  }

  int status() const { return status_; }

 private:
  // Reports at once and only records the status, so that the caller goes on to its remaining
  // output. Later successes do not reset the status.
  void fail(const std::string& message) {
    err_ << "hybrid-sweep: " << message << '\n';
    status_ = failureStatus;
  }

  std::ostream& err_;
  int status_ = 0;
};

// The sweep's files, written a run (or a problem's convergence) at a time under one lock, and
// what an interruption leaves of them.
class SweepFiles {
 public:
  SweepFiles(const SweepOptions& options, std::size_t totalRuns)
      : runsCsv_(openIfAsked(options.runsCsv)),
        convergenceCsv_(openIfAsked(options.convergenceCsv)),
        totalRuns_(totalRuns) {}

  // The mutex is not recursive: runDone, problemDone and finish take it themselves and must not be
  // called with it held, whereas interruptedMessage expects its caller to hold it.
  std::timed_mutex& lock() { return lock_; }

  // The callbacks keep a pointer to this object, so it must outlive the sweep that calls them.
  SweepListener listener() {
    return {.runDone = [this](const std::string& problem,
                              const RunRecord& run) { runDone(problem, run); },
            .problemDone = [this](const ProblemConvergence& problem) { problemDone(problem); }};
  }

  // One line for standard error, under the lock, once the sweep is interrupted.
  std::string interruptedMessage() const {
    std::string message = "hybrid-sweep: interrupted with " + std::to_string(runsDone_) + " of " +
                          std::to_string(totalRuns_) + " runs done";
    std::string files;
    // Names only the files that were asked for, joined as in "a.csv.partial and b.csv.partial";
    // with neither, the message ends after the count of runs.
    for (const std::optional<ReplacedFile>* file : {&runsCsv_, &convergenceCsv_}) {
      if (*file) files += (files.empty() ? "" : " and ") + (*file)->partialPath();
    }
    if (!files.empty()) message += "; the rows so far are in " + files;
    return message + '\n';
  }

  void finish(Reporter& reporter) {
    const std::lock_guard guard(lock_);
    reporter.finish(runsCsv_);
    reporter.finish(convergenceCsv_);
  }

 private:
  void runDone(const std::string& problem, const RunRecord& run) {
    const std::lock_guard guard(lock_);
    // Counted even when no runs file was asked for, since the interruption message gives the
    // number.
    ++runsDone_;
    if (!runsCsv_) return;
    std::ostringstream rows;
    // The count has just been raised, so 1 marks the first run to finish, whichever it is, and the
    // header goes out with its rows.
    if (runsDone_ == 1) rows << runsCsvHeader << '\n';
    writeRunRows(rows, problem, run);
    runsCsv_->write(rows.str());
  }

  void problemDone(const ProblemConvergence& problem) {
    const std::lock_guard guard(lock_);
    if (!convergenceCsv_) return;
    std::ostringstream rows;
    // The exchange hands over true once and false from then on, so only the first problem written
    // brings the header.
    writeProblemConvergence(rows, problem, std::exchange(convergenceHeaderDue_, false));
    convergenceCsv_->write(rows.str());
  }

  std::optional<ReplacedFile> runsCsv_;
  std::optional<ReplacedFile> convergenceCsv_;
  std::size_t totalRuns_;
  std::size_t runsDone_ = 0;
  bool convergenceHeaderDue_ = true;
  std::timed_mutex lock_;
};

int sweep(const SweepOptions& options, std::ostream& out, std::ostream& err,
          const SweepEnvironment& environment) {
  // One run is counted per problem and repetition: 3 problems of 25 runs give 75, the total for
  // both the progress line and the interruption message.
  const std::size_t totalRuns = options.problems.size() * static_cast<std::size_t>(options.runs);
  SweepFiles files(options, totalRuns);
  ProgressBar progress(err, totalRuns, environment.progressOnTerminal);
  Reporter reporter(err);
  SweepResults results;
  {
    // The guard is declared after the files and the progress bar, and its block ends before they
    // do, so its callback never refers to a destroyed object. The block also takes in finish, but
    // not the summary.
    const InterruptionGuard guard(files.lock(), [&] {
      // The progress line is left without a newline while runs remain, so on a terminal the
      // message first moves to a line of its own.
      err << (environment.progressOnTerminal ? "\n" : "") << files.interruptedMessage();
      err.flush();
    });
    results = performSweep(
        options.sweep(),
        [&](std::size_t done) {
          // Drawing under the files' lock keeps a redraw from mixing with the interruption message
          // on the same stream.
          const std::lock_guard lock(files.lock());
          progress.show(done);
        },
        files.listener());
    files.finish(reporter);
  }
  // Printed even when a file could not be finished; the status returned afterwards still carries
  // that failure.
  reporter.summary(out, results.runs, options.format, options.method);
  return reporter.status();
}

std::vector<ProblemRuns> readRunsFiles(const std::vector<std::string>& paths) {
  std::vector<std::ifstream> files;
  for (const std::string& path : paths) {
    // A directory opens like a file, and then reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      throw Failure{"cannot read " + path + ": " + std::strerror(EISDIR)};
    }
    files.emplace_back(path);
    if (!files.back()) throw Failure{"cannot read " + path + ": " + reason()};
  }
  // The sources refer to the streams instead of owning them, so they are made only once the vector
  // of streams has stopped growing; growth would move the streams elsewhere.
  std::vector<RunsCsvSource> sources;
  for (std::size_t i = 0; i < paths.size(); ++i) sources.push_back({paths[i], files[i]});
  try {
    std::vector<ProblemRuns> problems = readRunsCsvs(sources, problemTable);
    // Files that parse but hold no runs count as a failure, so no empty summary is printed. This
    // Failure passes the handler below, which takes only RunsCsvError.
    if (problems.empty()) throw Failure{"no runs in the given files"};
    return problems;
  } catch (const RunsCsvError& error) {
    throw Failure{error.message};
  }
}

int summarize(const SweepOptions& options, std::ostream& out, std::ostream& err) {
  const std::vector<ProblemRuns> problems = readRunsFiles(options.summarize);
  Reporter reporter(err);
  reporter.summary(out, problems, options.format);
  return reporter.status();
}

int complexity(std::ostream& out, std::ostream& err) {
  const ComplexityFigures figures = measureComplexity(complexityRepetitions);
  writeComplexity(out, figures, complexityRepetitions);
  out.flush();
  if (out) return 0;
  err << "hybrid-sweep: cannot write standard output\n";
  return failureStatus;
}

}  // namespace

int runSweepProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                    const SweepEnvironment& environment) {
  const SweepArguments arguments =
      parseSweepArguments(argc, argv, problemTable, environment.cores, out, err);
  // Without options there is nothing to run, and the parser has already settled the status.
  if (!arguments.options) return arguments.exitStatus;
  const SweepOptions& options = *arguments.options;
  try {
    // With standard output closed, the program goes on only if a CSV file was asked for that can
    // still receive rows; otherwise it stops before computing anything.
    if (environment.outputClosed && !options.runsCsv && !options.convergenceCsv) {
      throw Failure{"cannot write standard output"};
    }
    if (options.complexity) return complexity(out, err);
    return options.summarize.empty() ? sweep(options, out, err, environment)
                                     : summarize(options, out, err);
  } catch (const Failure& failure) {
    err << "hybrid-sweep: " << failure.message << '\n';
    return failureStatus;
  }
}

}  // namespace hybrid
