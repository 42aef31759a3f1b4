/*
 * Reduces the traces of a problem's runs to CSV rows, one per sample position. For each position
 * one sample is taken from each run that has any, the samples are ranked by the feasibility rule,
 * and the quartile errors, the largest evaluation count and the feasible fraction become a record.
 * The header is derived from the first record, so columns and cells cannot disagree.
 */
#include "sweep/convergence.h"

#include <algorithm>
#include <utility>

#include "sweep/fields.h"
#include "sweep/summary.h"

namespace hybrid {
namespace {

// Position ceil(n * quarters / 4) counted from 1, as an index from 0.
std::size_t quartileIndex(std::size_t n, std::size_t quarters) {
  // Adding 3 makes the integer division round up: n = 25 gives index 6 for one quarter and 18 for
  // three. n must be at least 1.
  return (n * quarters + 3) / 4 - 1;
}

Record convergenceRecord(const std::string& problem, std::vector<ConvergenceSample> samples) {
  // The quartiles are read by rank, so the order decides whose error is reported; runs that tie
  // stay in seed order.
  std::stable_sort(
      samples.begin(), samples.end(),
      [](const ConvergenceSample& a, const ConvergenceSample& b) { return ranksBefore(a, b); });
  const auto feasible = std::count_if(samples.begin(), samples.end(),
                                      [](const ConvergenceSample& s) { return s.isFeasible(); });
  const std::size_t n = samples.size();
  const auto most = std::max_element(samples.begin(), samples.end(),
                                     [](const ConvergenceSample& a, const ConvergenceSample& b) {
                                       return a.evaluations < b.evaluations;
                                     });
  // Needs at least one sample; the caller loops only while some run is longer than the position,
  // so there is one.
  return {{"problem", problem},
          {"evaluations", most->evaluations},
          {"error_q1", samples[quartileIndex(n, 1)].error},
          {"error_median", samples[medianIndex(n)].error},
          {"error_q3", samples[quartileIndex(n, 3)].error},
          {"feasible_rate", static_cast<double>(feasible) / static_cast<double>(n)}};
}

}  // namespace

void writeConvergenceCsv(std::ostream& csv, const std::vector<ProblemConvergence>& problems) {
  bool withHeader = true;
  for (const ProblemConvergence& problem : problems) {
    writeProblemConvergence(csv, problem, std::exchange(withHeader, false));
  }
}

void writeProblemConvergence(std::ostream& csv, const ProblemConvergence& problem,
                             bool withHeader) {
  std::size_t longest = 0;
  for (const ConvergenceTrace& run : problem.runs) longest = std::max(longest, run.size());
  for (std::size_t sample = 0; sample < longest; ++sample) {
    std::vector<ConvergenceSample> samples;
    for (const ConvergenceTrace& run : problem.runs) {
      // A run of 3 samples gives its index 2 for every later row.
      if (!run.empty()) samples.push_back(run[std::min(sample, run.size() - 1)]);
    }
    const Record record = convergenceRecord(problem.problem, std::move(samples));
    if (std::exchange(withHeader, false)) writeCsvHeader(csv, record);
    writeCsvRow(csv, record);
  }
}

}  // namespace hybrid
