#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "problems/suite.h"
#include "sweep/records.h"

// The runs CSV: one row per run and checkpoint, all that the summary is computed from, so that
// the runs of one sweep can be performed by many processes and summarised together.
namespace hybrid {

inline constexpr std::string_view runsCsvHeader =
    "problem,run,seed,evaluations,fitness,violation,error,c1,c2,c3,mean_violation,"
    "success_evaluations";

// The seed K / 100.0 as %.2f: 0.07 for K = 7.
std::string seedText(int seedNumber);

void writeRunsCsv(std::ostream& csv, const std::vector<ProblemRuns>& problems);

// The rows of one run, as writeRunsCsv writes them.
void writeRunRows(std::ostream& csv, const std::string& problem, const RunRecord& run);

// A runs CSV to read, under the name its messages use.
struct RunsCsvSource {
  std::string name;
  std::istream& in;
};

struct RunsCsvError {
  std::string message;  // "FILE:LINE: what is wrong", or "FILE: ..." for the whole file
};

// The runs of all sources together, problems in the order of `known` and runs by seed; each
// row's problem is looked up there by name, with the f* of its errors. Throws
// RunsCsvError on a malformed row, on a run found twice (overlap), and on rows that disagree:
// a run's rows on its run number or first success, an error that is not fitness - f*, runs of
// one problem with different checkpoints, a run without all of its checkpoints.
std::vector<ProblemRuns> readRunsCsvs(std::span<const RunsCsvSource> sources,
                                      std::span<const ProblemInfo> known);

}  // namespace hybrid
