/*
 * Turns the command line into checked sweep options, or into an exit status with the help or an
 * error already printed. CLI11 first fills a struct of mostly plain text; the parser then refuses
 * options that clash with --summarize or --complexity, and a second pass converts the text, checks
 * ranges and names and compares the two output paths. A failed check is thrown as BadArgument and
 * caught in the parser, which does the printing, so the helpers need no stream.
 */
#include "sweep/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "sweep/complexity.h"
#include "sweep/decimal.h"
#include "sweep/output_file.h"
#include "sweep/recorded_run.h"

namespace hybrid {
namespace {

constexpr int badArgumentsStatus = 2;
constexpr int largestSeedNumber = 99;
constexpr int seedNumberCount = 100;

// CLI11's help, with this program's own usage lines.
class SweepHelpFormatter : public CLI::Formatter {
 public:
  // Both parameters are ignored: the usage is the fixed text that error messages print too, so
  // help and errors cannot disagree.
  std::string make_usage(const CLI::App*, std::string) const override {
    return std::string(sweepUsage) + "\n";
  }
};

// The options as written, checked once all are read.
struct Written {
  // Numbers stay text here so that parseDecimal, not CLI11, decides what counts as a number, and
  // so that an error can quote them as typed.
  std::string problem = "g01";
  std::string firstSeed = "0";
  std::string runs = "25";
  std::optional<std::string> evaluations;  // none: each problem's protocol budget
  // Has no default of its own: parseSweepArguments fills in the core count before parsing.
  std::string threads;
  std::string format = "table";
  std::optional<std::string> runsCsv;  // unset unless given, an empty name included
  std::optional<std::string> convergenceCsv;
  std::vector<std::string> summarize;
  bool complexity = false;
  std::string method = "classic";
};

// Whether name is the problem's or its suite's; `all` stays the CEC 2006 suite, as it always was.
bool isChosenBy(const std::string& name, const ProblemInfo& problem) {
  const Competition competition = problem.competition;
  return name == problem.name ||
         ((name == "all" || name == "cec2006") && competition == Competition::cec2006) ||
         (name == "cec2020" && competition == Competition::cec2020);
}

std::vector<std::string> chosenProblems(const std::string& name,
                                        std::span<const ProblemInfo> known) {
  std::vector<std::string> problems;
  // The result follows the order of `known`; a name that matches nothing leaves the list empty,
  // which is how an unknown name is noticed.
  for (const ProblemInfo& problem : known) {
    if (isChosenBy(name, problem)) problems.emplace_back(problem.name);
  }
  if (problems.empty()) {
    throw BadArgument{"--problem must be one of " + rangesOf(known) +
                      ", all, cec2006 or cec2020, got '" + name + "'"};
  }
  return problems;
}

std::optional<std::int64_t> budgetOrNone(const std::optional<std::string>& evaluations) {
  // Stays empty when the option is absent, so that each problem's protocol can set the budget
  // instead of one figure for all.
  if (!evaluations) return std::nullopt;
  return parseDecimal(*evaluations, initialEvaluations, largestBudget, "--evaluations");
}

SummaryFormat chosenFormat(const std::string& name) {
  if (name == "table") return SummaryFormat::table;
  if (name == "csv") return SummaryFormat::csv;
  if (name == "json") return SummaryFormat::json;
  throw BadArgument{"--format must be table, csv or json, got '" + name + "'"};
}

std::optional<std::string> fileName(const std::optional<std::string>& path,
                                    std::string_view option) {
  if (path && path->empty()) throw BadArgument{std::string(option) + " needs a file name"};
  return path;
}

// Whether two paths lead to one file: by identity when both exist (through ./, a symbolic or a
// hard link), else by their absolute form with the links of the existing part followed.
bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // The error_code overloads keep a failed lookup from throwing filesystem_error, which the parser
  // does not catch.
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  // An output may not exist yet, so out.csv and ./out.csv are matched by resolved path: with /work
  // as the current directory, both become /work/out.csv.
  const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return a == b;
  const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
  return error ? a == b : first == second;
}

// The two outputs, and the partial files beside them, must all be different files.
void checkDistinct(const std::string& runsCsv, const std::string& convergenceCsv) {
  const OutputPaths runs = outputPathsOf(runsCsv);
  const OutputPaths convergence = outputPathsOf(convergenceCsv);
  // All four pairs are compared, since one option could name the very file the other uses as its
  // partial file.
  for (const std::string& one : {runs.replaced, runs.partial}) {
    for (const std::string& other : {convergence.replaced, convergence.partial}) {
      if (sameFile(one, other)) {
        throw BadArgument{"--runs-csv " + runsCsv + " and --convergence-csv " + convergenceCsv +
                          " would both write " + one};
      }
    }
  }
}

SweepOptions checked(const Written& written, std::span<const ProblemInfo> known) {
  SweepOptions options;
  options.problems = chosenProblems(written.problem, known);
  options.firstSeed =
      static_cast<int>(parseDecimal(written.firstSeed, 0, largestSeedNumber, "--first-seed"));
  options.runs = static_cast<int>(parseDecimal(written.runs, 1, seedNumberCount, "--runs"));
  // 75 + 25 is 100 and passes, the last seed number being 99; 76 + 25 is 101 and is refused,
  // although each number is in range by itself.
  if (options.firstSeed + options.runs > seedNumberCount) {
    throw BadArgument{"--first-seed + --runs must be at most 100, got " + written.firstSeed +
                      " + " + written.runs};
  }
  options.evaluations = budgetOrNone(written.evaluations);
  options.threads =
      static_cast<int>(parseDecimal(written.threads, 1, largestThreadCount, "--threads"));
  options.format = chosenFormat(written.format);
  options.runsCsv = fileName(written.runsCsv, "--runs-csv");
  options.convergenceCsv = fileName(written.convergenceCsv, "--convergence-csv");
  if (options.runsCsv && options.convergenceCsv) {
    checkDistinct(*options.runsCsv, *options.convergenceCsv);
  }
  options.summarize = written.summarize;
  options.complexity = written.complexity;
  const std::optional<Method> method = methodNamed(written.method);
  if (!method)
    throw BadArgument{"--method must be classic or epsilon, got '" + written.method + "'"};
  options.method = *method;
  return options;
}

}  // namespace

SweepArguments parseSweepArguments(int argc, const char* const* argv,
                                   std::span<const ProblemInfo> known, int defaultThreads,
                                   std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Runs the hybrid PSO/DE optimizer R times per problem and reports the figures of the "
      "problem's competition. CEC 2006: errors at 5,000, 50,000 and the last evaluation, "
      "feasible and success rates, evaluations to success. CEC 2020: f at every tenth of the "
      "budget, feasible rate, mean violation.",
      "hybrid-sweep");
  app.formatter(std::make_shared<SweepHelpFormatter>());
  // The options bind to this struct's members by reference, so it has to stay alive until parse()
  // has run and the checks have read it.
  Written written;
  // A core count of 0, which hardware_concurrency() may report, becomes 1 here; as text, the
  // default then passes the same check as a typed value.
  written.threads = std::to_string(std::clamp(defaultThreads, 1, largestThreadCount));
  // The options that describe a new sweep, collected so that --summarize and --complexity can
  // refuse them by whether they were given.
  const std::vector<CLI::Option*> sweepOnly = {
      app.add_option("--problem", written.problem,
                     "a problem " + rangesOf(known) +
                         ", all (the CEC 2006 suite), cec2006 or cec2020 (default g01)")
          ->type_name("NAME"),
      app.add_option("--first-seed", written.firstSeed,
                     "K of the first run, seeded K / 100.0 (default 0)")
          ->type_name("K"),
      app.add_option("--runs", written.runs, "runs per problem, K + R at most 100 (default 25)")
          ->type_name("R"),
      app.add_option(
             "--evaluations", written.evaluations,
             "budget of a run, at least 100 (default 500000 for CEC 2006, by D for CEC 2020)")
          ->type_name("N"),
      app.add_option("--threads", written.threads, "threads, 1 to 1024 (default: one per core)")
          ->type_name("T"),
      app.add_option("--runs-csv", written.runsCsv, "write one row per run and checkpoint")
          ->type_name("FILE"),
      app.add_option("--convergence-csv", written.convergenceCsv,
                     "write the quartiles of the error after every generation")
          ->type_name("FILE"),
      app.add_option("--method", written.method,
                     "classic (the hybrid, default) or epsilon (epsilon-level comparison with "
                     "gradient repair); the summary names the epsilon method")
          ->type_name("METHOD")};
  // Kept out of the list above because --summarize accepts a format; --complexity refuses it
  // separately.
  CLI::Option* format =
      app.add_option("--format", written.format, "table, csv or json (default table)")
          ->type_name("FORMAT");
  CLI::Option* summarize =
      app.add_option("--summarize", written.summarize, "summarise the runs CSVs of other sweeps")
          ->type_name("FILE");
  app.add_flag("--complexity", written.complexity,
               "print the CEC 2006 algorithm complexity figures T1, T2 and (T2-T1)/T1");
  app.footer(
      "--complexity: T1 is the mean over the 24 problems of the CPU time of 10,000 evaluations\n"
      "of the problem alone, at points uniform in its box; T2 is the mean of the CPU time of\n"
      "one whole run with a budget of 10,000 evaluations (28 generations, 9,872 evaluations);\n"
      "(T2-T1)/T1 is what the algorithm costs beyond its evaluations, in evaluation times.\n"
      "Each is the median of " +
      std::to_string(complexityRepetitions) + " measurements, on one thread.");
  try {
    app.parse(argc, argv);
    // count() tells whether the option was on the command line, so --runs 25 beside --summarize is
    // refused even though 25 is the default.
    for (const CLI::Option* option : sweepOnly) {
      if (!written.summarize.empty() && option->count() > 0) {
        throw BadArgument{"--summarize takes no " + option->get_name()};
      }
    }
    if (written.complexity) {
      std::vector<const CLI::Option*> others(sweepOnly.begin(), sweepOnly.end());
      // Complexity figures have one fixed output form and come from their own measurement, so
      // --format and --summarize are refused too.
      others.insert(others.end(), {format, summarize});
      for (const CLI::Option* option : others) {
        if (option->count() > 0) throw BadArgument{"--complexity takes no " + option->get_name()};
      }
    }
    // Runs for --summarize and --complexity as well, on the default texts, so `known` must contain
    // g01 even for them.
    return {checked(written, known), 0};
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so this handler has to come before the next one;
    // otherwise --help would be reported as an error.
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    err << "hybrid-sweep: " << error.what() << '\n' << sweepUsage << '\n';
  } catch (const BadArgument& error) {
    err << "hybrid-sweep: " << error.message << '\n' << sweepUsage << '\n';
  }
  return {std::nullopt, badArgumentsStatus};
}

}  // namespace hybrid
