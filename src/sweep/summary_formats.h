#pragma once

#include <ostream>
#include <vector>

#include "sweep/fields.h"
#include "sweep/summary.h"

namespace hybrid {

enum class SummaryFormat { table, csv, json };

// The figures of one problem at one checkpoint under their CSV and JSON names; the rates and
// the evaluations to success are the problem's, repeated on each of its checkpoints.
Record summaryRecord(const ProblemSummary& problem, const CheckpointSummary& checkpoint);

// table: Markdown, the errors per checkpoint and then the feasibility and success per problem;
// csv and json: one record per problem and checkpoint.
void writeSummary(std::ostream& out, const std::vector<ProblemSummary>& summaries,
                  SummaryFormat format);

}  // namespace hybrid
