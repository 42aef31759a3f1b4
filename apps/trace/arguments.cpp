/*
 * Turns the command line into TraceOptions, or into an exit status once help or an error has been
 * printed. CLI11 splits the arguments and fills plain strings, which are then checked here for a
 * known problem, a known method and numbers in range. Help, CLI11's errors and this code's own
 * BadArgument all arrive as exceptions at the end of parseTraceArguments, where each is given its
 * stream and status.
 */
#include "trace/arguments.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "problems/suites.h"
#include "sweep/decimal.h"

namespace hybrid {
namespace {

constexpr int badArgumentsStatus = 2;
constexpr int largestSeedHundredth = 99;

std::string usageLineOf(std::string_view program) {
  return "Usage: " + std::string(program) + std::string(traceUsageArguments);
}

// CLI11's help, with this program's own usage line.
class TraceHelpFormatter : public CLI::Formatter {
 public:
  explicit TraceHelpFormatter(std::string usageLine) : usageLine_(std::move(usageLine)) {}
  // Ignores what CLI11 would put together, so the help and the error messages show the same usage
  // line.
  std::string make_usage(const CLI::App*, std::string) const override { return usageLine_ + "\n"; }

 private:
  std::string usageLine_;
};

}  // namespace

std::string_view traceProgramName(const char* argv0) {
  const std::string_view invoked = argv0 == nullptr ? "" : argv0;
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  // A null argv0 becomes an empty name and so yields the program's own.
  const std::string_view base = invoked.substr(invoked.find_last_of('/') + 1);
  // Returns one of the two constants, not a part of argv0, so the view stays valid whatever
  // happens to the argument.
  return base == legacyTraceProgram ? legacyTraceProgram : traceProgram;
}

TraceArguments parseTraceArguments(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  const std::string_view program = traceProgramName(argc > 0 ? argv[0] : nullptr);
  const std::string usageLine = usageLineOf(program);
  CLI::App app(
      "Traces runs of the hybrid PSO/DE optimizer on a CEC 2006 or CEC 2020 problem: one CSV "
      "row per generation.",
      std::string(program));
  app.formatter(std::make_shared<TraceHelpFormatter>(usageLine));
  TraceOptions options;
  // Numbers are taken as text so that parseDecimal, not CLI11's own conversion, decides what
  // counts as a number. CLI11 writes into these variables during parse, so they have to live until
  // then.
  std::string generations = std::to_string(defaultGenerations);
  std::vector<std::string> seeds;
  app.add_option("--problem", options.problem, "one of " + problemRanges() + " (default g01)")
      ->type_name("NAME");
  app.add_option("--generations", generations, "generations per run (default 800)")->type_name("N");
  std::string method = "classic";
  app.add_option("--method", method,
                 "classic (the hybrid, default) or epsilon (epsilon-level comparison with "
                 "gradient repair, given the evaluations of N classic generations)")
      ->type_name("METHOD");
  app.add_option("K", seeds, "run seeds K / 100.0, K a whole number from 0 to 99")->type_name("");
  try {
    app.parse(argc, argv);
    // The checks run one after another and the first to fail is the only one reported.
    if (findProblem(options.problem) == nullptr) {
      throw BadArgument{"unknown problem '" + options.problem + "'; the problems are " +
                        problemNames()};
    }
    if (seeds.empty()) throw BadArgument{"at least one run seed K is required"};
    const std::optional<Method> chosen = methodNamed(method);
    if (!chosen) throw BadArgument{"--method must be classic or epsilon, got '" + method + "'"};
    options.method = *chosen;
    options.generations =
        static_cast<int>(parseDecimal(generations, 0, maxTraceGenerations, "--generations"));
    // Keeps the seeds in the order given, duplicates included: "22" is stored as 22 and stands for
    // the seed 0.22.
    for (const std::string& seed : seeds) {
      options.seedHundredths.push_back(
          static_cast<int>(parseDecimal(seed, 0, largestSeedHundredth, "K")));
    }
    return {options, 0};
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    err << program << ": " << error.what() << '\n' << usageLine << '\n';
  } catch (const BadArgument& error) {
    err << program << ": " << error.message << '\n' << usageLine << '\n';
  }
  // Both error handlers above fall through to here, and options read before the error are dropped.
  return {std::nullopt, badArgumentsStatus};
}

}  // namespace hybrid
