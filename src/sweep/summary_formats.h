#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "sweep/fields.h"
#include "sweep/summary.h"

namespace hybrid {

enum class SummaryFormat { table, csv, json };

// The figures of one problem at one checkpoint under their CSV and JSON names; the rates and
// the evaluations to success are the problem's, repeated on each of its checkpoints.
Record summaryRecord(const ProblemSummary& problem, const CheckpointSummary& checkpoint);

// The figures of a CEC 2020 problem at one checkpoint under their CSV and JSON names.
Record cec2020SummaryRecord(const Cec2020ProblemSummary& problem,
                            const Cec2020CheckpointSummary& checkpoint);

// Each suite's summary after the other, the CEC 2006 suite's first. table: Markdown; for CEC
// 2006 the errors per checkpoint and then the feasibility and success per problem, for CEC 2020
// the figures of f per checkpoint. csv: per suite one record per problem and checkpoint under
// the suite's header, a blank line between the suites; json: one array of all those records.
// A method named (not the classic one, which is named nowhere) heads the table and leads each
// CSV and JSON record.
void writeSummary(std::ostream& out, const SweepSummary& summary, SummaryFormat format,
                  std::string_view method = {});

}  // namespace hybrid
