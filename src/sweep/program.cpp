/*
 * Runs the command line program: it parses the arguments, then measures complexity, summarises
 * existing runs files or performs a sweep. Failures before results exist are thrown as Failure and
 * end in one line on standard error. Once a sweep has results, Reporter notes each failure and
 * carries on, and its status becomes the exit status.
 */
#include "sweep/program.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "sweep/arguments.h"
#include "sweep/complexity.h"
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

// A file to write, opened before the sweep, so that a path that cannot be written fails before
// any run is performed.
class OutputFile {
 public:
  // Opening empties an existing file at once, before the sweep has produced anything. path_ is
  // declared before stream_ because the stream is opened from it.
  explicit OutputFile(std::string path) : path_(std::move(path)), stream_(path_) {
    if (!stream_) throw Failure{"cannot open " + path_ + " for writing: " + reason()};
  }

  std::ostream& stream() { return stream_; }

  // The message of a failed write, or none.
  std::optional<std::string> close() {
    // Rows may still sit in the stream's buffer, so a full disk can show only when close flushes
    // them; an earlier write error also leaves the stream failed.
    stream_.close();
    if (stream_) return std::nullopt;
    return "cannot write " + path_ + ": " + reason();
  }

 private:
  std::string path_;
  std::ofstream stream_;
};

std::optional<OutputFile> openIfAsked(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  // Constructs the file inside the optional; a Failure from its constructor passes to the caller.
  return std::optional<OutputFile>(std::in_place, *path);
}

std::vector<ProblemSummary> summariesOf(const std::vector<ProblemRuns>& problems) {
  std::vector<ProblemSummary> summaries;
  for (const ProblemRuns& problem : problems) summaries.push_back(summarizeProblem(problem));
  return summaries;
}

// Writes everything it is given even after a failure, so that nothing computed is lost.
class Reporter {
 public:
  explicit Reporter(std::ostream& err) : err_(err) {}

  void summary(std::ostream& out, const std::vector<ProblemRuns>& problems, SummaryFormat format) {
    writeSummary(out, summariesOf(problems), format);
    // Without the flush, an error in writing buffered text would come after the status had been
    // decided.
    out.flush();
    if (!out) fail("cannot write standard output");
  }

  void close(std::optional<OutputFile>& file) {
    if (!file) return;
    if (const std::optional<std::string> message = file->close()) fail(*message);
  }

  int status() const { return status_; }

 private:
  // Records the failure instead of throwing, so the outputs that follow are still written; a later
  // success does not reset the status.
  void fail(const std::string& message) {
    err_ << "hybrid-sweep: " << message << '\n';
    status_ = failureStatus;
  }

  std::ostream& err_;
  int status_ = 0;
};

int sweep(const SweepOptions& options, std::ostream& out, std::ostream& err,
          const SweepEnvironment& environment) {
  // Both files are opened before performSweep, so a bad path costs no computing time.
  std::optional<OutputFile> runsCsv = openIfAsked(options.runsCsv);
  std::optional<OutputFile> convergenceCsv = openIfAsked(options.convergenceCsv);
  // The bar's total counts runs over all problems: 4 problems of 25 runs make 100.
  ProgressBar progress(err, options.problems.size() * static_cast<std::size_t>(options.runs),
                       environment.progressOnTerminal);
  const SweepResults results =
      performSweep(options, [&](std::size_t done) { progress.show(done); });
  Reporter reporter(err);
  if (runsCsv) writeRunsCsv(runsCsv->stream(), results.runs);
  // Each file is closed before the next output is written, so its error is reported and its rows
  // are on their way even if a later step fails.
  reporter.close(runsCsv);
  if (convergenceCsv) writeConvergenceCsv(convergenceCsv->stream(), results.convergence);
  reporter.close(convergenceCsv);
  reporter.summary(out, results.runs, options.format);
  return reporter.status();
}

std::vector<ProblemRuns> readRunsFiles(const std::vector<std::string>& paths) {
  std::vector<std::ifstream> files;
  for (const std::string& path : paths) {
    files.emplace_back(path);
    if (!files.back()) throw Failure{"cannot read " + path + ": " + reason()};
  }
  std::vector<RunsCsvSource> sources;
  // A stream cannot be copied, so a source refers to the one in files. The sources are therefore
  // built after the last emplace_back, which could move the streams, and files must outlive the
  // reading.
  for (std::size_t i = 0; i < paths.size(); ++i) sources.push_back({paths[i], files[i]});
  try {
    std::vector<ProblemRuns> problems = readRunsCsvs(sources, cec2006::suiteTable);
    // This Failure is not a RunsCsvError, so it passes the handler below unchanged.
    if (problems.empty()) throw Failure{"no runs in the given files"};
    return problems;
  } catch (const RunsCsvError& error) {
    // Translated so that the one handler in runSweepProgram covers malformed input too.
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
      parseSweepArguments(argc, argv, cec2006::suiteTable, environment.cores, out, err);
  // No options means that there is nothing to run, and the parser has already chosen the exit
  // status.
  if (!arguments.options) return arguments.exitStatus;
  const SweepOptions& options = *arguments.options;
  try {
    // With standard output closed, a run that writes neither CSV file would have nowhere to put
    // its results, so it is refused before any work.
    if (environment.outputClosed && !options.runsCsv && !options.convergenceCsv) {
      throw Failure{"cannot write standard output"};
    }
    // Complexity is tested first, so it wins if files to summarise are given as well.
    if (options.complexity) return complexity(out, err);
    return options.summarize.empty() ? sweep(options, out, err, environment)
                                     : summarize(options, out, err);
  } catch (const Failure& failure) {
    // Only Failure is turned into a message here; other exceptions go on to the caller.
    err << "hybrid-sweep: " << failure.message << '\n';
    return failureStatus;
  }
}

}  // namespace hybrid
