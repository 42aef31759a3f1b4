#include "trace/trace.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/decimal.h"
#include "problems/cec2006.h"
#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

constexpr std::string_view usageLine =
    "Usage: g01-trace [--problem NAME] [--generations N] K [K ...]";
constexpr int badArgumentsStatus = 2;
constexpr int largestSeedHundredth = 99;

// CLI11's help, with this program's own usage line.
class TraceHelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return std::string(usageLine) + "\n";
  }
};

}  // namespace

TraceArguments parseTraceArguments(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app(
      "Traces runs of the hybrid PSO/DE optimizer on a CEC 2006 problem: one CSV row per "
      "generation.",
      "g01-trace");
  app.formatter(std::make_shared<TraceHelpFormatter>());
  TraceOptions options;
  std::string generations = std::to_string(generationCount);
  std::vector<std::string> seeds;
  app.add_option("--problem", options.problem, "g01 (the default) to g24")->type_name("NAME");
  app.add_option("--generations", generations, "generations per run (default 800)")->type_name("N");
  app.add_option("K", seeds, "run seeds K / 100.0, K a whole number from 0 to 99")->type_name("");
  try {
    app.parse(argc, argv);
    if (cec2006::findProblem(options.problem) == nullptr) {
      throw hybrid::BadArgument{"unknown problem '" + options.problem + "'; the problems are " +
                                cec2006::suiteNames()};
    }
    if (seeds.empty()) throw hybrid::BadArgument{"at least one run seed K is required"};
    options.generations = static_cast<int>(
        hybrid::parseDecimal(generations, 0, maxTraceGenerations, "--generations"));
    for (const std::string& seed : seeds) {
      options.seedHundredths.push_back(
          static_cast<int>(hybrid::parseDecimal(seed, 0, largestSeedHundredth, "K")));
    }
    return {options, 0};
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    err << "g01-trace: " << error.what() << '\n' << usageLine << '\n';
  } catch (const hybrid::BadArgument& error) {
    err << "g01-trace: " << error.message << '\n' << usageLine << '\n';
  }
  return {std::nullopt, badArgumentsStatus};
}

void writeRow(std::ostream& csv, const TraceRow& trace) {
  std::array<char, 160> row{};
  const int length = std::snprintf(
      row.data(), row.size(), "%d,%.2f,%d,%llu,%llu,%.17g,%.17g\n", trace.run, trace.seed,
      trace.generation, static_cast<unsigned long long>(trace.evaluations),
      static_cast<unsigned long long>(trace.draws), trace.fitness, trace.violation);
  csv.write(row.data(), length);
}

void writeTrace(const TraceOptions& options, std::ostream& csv) {
  csv << traceHeader << '\n';
  cec2006::visitProblem(options.problem, [&]<Problem P>() {
    writeRunsOf(P{}, options.seedHundredths, options.generations, csv);
  });
}

}  // namespace g01
