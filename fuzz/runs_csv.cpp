// The runs CSVs of hybrid-sweep --summarize, the fuzzer's bytes the files between NUL bytes:
// read, then summarised in every format. What reads back writes the same rows again once read
// a second time, each number the very double it was; what does not read is a RunsCsvError.
#include "sweep/runs_csv.h"

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "problems/suites.h"
#include "support.h"
#include "sweep/summary.h"
#include "sweep/summary_formats.h"

namespace {

using hybrid::fuzz::require;

std::vector<hybrid::ProblemRuns> readFiles(const std::vector<std::string>& texts) {
  std::deque<std::istringstream> files;  // in place: each source holds a reference to its file
  std::vector<hybrid::RunsCsvSource> sources;
  for (const std::string& text : texts) {
    files.emplace_back(text);
    sources.push_back({"runs" + std::to_string(sources.size()) + ".csv", files.back()});
  }
  return hybrid::readRunsCsvs(sources, hybrid::problemTable);
}

std::string rowsOf(const std::vector<hybrid::ProblemRuns>& problems) {
  std::ostringstream csv;
  hybrid::writeRunsCsv(csv, problems);
  return csv.str();
}

void summarise(const std::vector<hybrid::ProblemRuns>& problems) {
  const hybrid::SweepSummary summary = hybrid::summarizeSweep(problems);
  for (const hybrid::SummaryFormat format :
       {hybrid::SummaryFormat::table, hybrid::SummaryFormat::csv, hybrid::SummaryFormat::json}) {
    std::ostringstream out;
    hybrid::writeSummary(out, summary, format);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<hybrid::ProblemRuns> problems;
  try {
    problems = readFiles(hybrid::fuzz::partsOf(hybrid::fuzz::textOf(data, size)));
  } catch (const hybrid::RunsCsvError&) {
    return 0;
  }
  if (problems.empty()) return 0;  // the program refuses files without runs
  summarise(problems);
  const std::string rows = rowsOf(problems);
  try {
    require(rowsOf(readFiles({rows})) == rows, "the rows written read back to the same rows");
  } catch (const hybrid::RunsCsvError&) {
    require(false, "the rows written read back");
  }
  return 0;
}
