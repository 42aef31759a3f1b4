/*
 * Writes a sweep's summary as Markdown tables, CSV or JSON, as writeSummary is told. The tables
 * turn each figure into text of a fixed precision and pad the cells. CSV and JSON share another
 * path: summaryRecord and cec2020SummaryRecord build records of named fields, and recordsBySuite
 * groups them, so that both formats carry the same names in the same order. A figure that does not
 * exist is a dash in the tables, an empty field in the records and null in JSON.
 */
#include "sweep/summary_formats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

namespace hybrid {
namespace {

using Row = std::vector<std::string>;

// Keeps a figure that does not exist apart from one that is zero.
template <typename T>
FieldValue orEmpty(const std::optional<T>& value) {
  if (!value) return std::monostate{};
  return FieldValue(*value);
}

// The format must take exactly one double and its text must fit in 39 characters: snprintf returns
// the length the text needs, not the length written, so a longer one would be read past the array.
std::string formatted(const char* format, double value) {
  std::array<char, 40> text{};
  const int length = std::snprintf(text.data(), text.size(), format, value);
  return {text.data(), static_cast<std::size_t>(length)};
}

std::string scientific(double value) {
  return formatted("%.4e", value);
}
std::string oneDecimal(double value) {
  return formatted("%.1f", value);
}
// Four significant digits without trailing zeros: 0.92 gives 92% and a third gives 33.33%.
std::string percent(double fraction) {
  return formatted("%.4g%%", 100.0 * fraction);
}

constexpr std::string_view missing = "-";

std::string orMissing(const std::optional<double>& value) {
  return value ? scientific(*value) : std::string(missing);
}

std::string tallyText(const ConstraintTally& tally) {
  return std::to_string(tally.c1) + ", " + std::to_string(tally.c2) + ", " +
         std::to_string(tally.c3);
}

// Columns padded to their widest cell, so that the Markdown also reads as a table in a terminal:
// the problem names flush left, the figures flush right.
void writeMarkdownTable(std::ostream& out, const Row& header, const std::vector<Row>& rows) {
  // Every row must have as many cells as the header, since each is indexed by the header's
  // columns. Widths count bytes, so a cell with characters beyond ASCII would look misaligned in a
  // terminal.
  std::vector<std::size_t> widths(header.size());
  for (std::size_t column = 0; column < header.size(); ++column) {
    // At least three, so that the narrowest rule is still --- or --: under its header.
    widths[column] = std::max<std::size_t>(header[column].size(), 3);
    for (const Row& row : rows) widths[column] = std::max(widths[column], row[column].size());
  }
  const auto writeRow = [&](const Row& row) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      // The subtraction is unsigned but cannot wrap, because the width is the maximum over the
      // header and all rows.
      const std::string padding(widths[column] - row[column].size(), ' ');
      out << "| " << (column == 0 ? row[column] + padding : padding + row[column]) << ' ';
    }
    out << "|\n";
  };
  writeRow(header);
  // The first column's rule has no colon, which leaves it at Markdown's default alignment; the
  // others end in a colon, which aligns them right. Both fill the column: a width of 5 gives -----
  // or ----:.
  out << "| " << std::string(widths[0], '-') << ' ';
  for (std::size_t column = 1; column < widths.size(); ++column) {
    out << "| " << std::string(widths[column] - 1, '-') << ": ";
  }
  out << "|\n";
  for (const Row& row : rows) writeRow(row);
}

void writeErrorTable(std::ostream& out, const std::vector<ProblemSummary>& summaries) {
  std::vector<Row> rows;
  for (const ProblemSummary& problem : summaries) {
    for (const CheckpointSummary& checkpoint : problem.checkpoints) {
      // The cells must stay in the order of the header below; nothing but position ties the two
      // together.
      rows.push_back({problem.problem, std::to_string(checkpoint.evaluations),
                      scientific(checkpoint.best), scientific(checkpoint.median),
                      scientific(checkpoint.worst), tallyText(checkpoint.medianTally),
                      scientific(checkpoint.medianTally.meanViolation), scientific(checkpoint.mean),
                      orMissing(checkpoint.standardDeviation)});
    }
  }
  writeMarkdownTable(out,
                     {"problem", "evaluations", "best error", "median error", "worst error",
                      "c of median", "v of median", "mean error", "std"},
                     rows);
}

Row successCells(const std::optional<SuccessSummary>& success) {
  // Six dashes for the six cells returned below, so that a problem without a success still fills
  // all nine columns of its row.
  if (!success) return Row(6, std::string(missing));
  return {
      std::to_string(success->min),
      std::to_string(success->median),
      std::to_string(success->max),
      oneDecimal(success->mean),
      success->standardDeviation ? oneDecimal(*success->standardDeviation) : std::string(missing),
      oneDecimal(success->performance)};
}

// One row per problem, not per checkpoint, because these rates and success figures belong to the
// problem as a whole.
void writeSuccessTable(std::ostream& out, const std::vector<ProblemSummary>& summaries) {
  std::vector<Row> rows;
  for (const ProblemSummary& problem : summaries) {
    Row row = {problem.problem, percent(problem.feasibleRate), percent(problem.successRate)};
    const Row success = successCells(problem.success);
    row.insert(row.end(), success.begin(), success.end());
    rows.push_back(row);
  }
  writeMarkdownTable(out,
                     {"problem", "feasible", "successful", "success min", "success median",
                      "success max", "success mean", "success std", "success performance"},
                     rows);
}

// Values of f get six decimals; the deviations and violations beside them in the table keep the
// four of scientific.
std::string fValue(double value) {
  return formatted("%.6e", value);
}

void writeCec2020Table(std::ostream& out, const std::vector<Cec2020ProblemSummary>& summaries) {
  std::vector<Row> rows;
  for (const Cec2020ProblemSummary& problem : summaries) {
    for (const Cec2020CheckpointSummary& checkpoint : problem.checkpoints) {
      rows.push_back({problem.problem, std::to_string(checkpoint.evaluations),
                      fValue(checkpoint.best), fValue(checkpoint.median), fValue(checkpoint.mean),
                      fValue(checkpoint.worst), orMissing(checkpoint.standardDeviation),
                      percent(checkpoint.feasibleRate), scientific(checkpoint.meanViolation),
                      tallyText(checkpoint.medianTally)});
    }
  }
  writeMarkdownTable(out,
                     {"problem", "evaluations", "best f", "median f", "mean f", "worst f", "std",
                      "feasible", "mean violation", "c of median"},
                     rows);
}

// Each suite's tables, the CEC 2006 ones first; with no problem at all, the CEC 2006 headers.
void writeTable(std::ostream& out, const SweepSummary& summary) {
  const bool cec2006 = !summary.cec2006.empty() || summary.cec2020.empty();
  if (cec2006) {
    writeErrorTable(out, summary.cec2006);
    // The blank line ends the first Markdown table; without it the next header would be read as
    // one more row.
    out << '\n';
    writeSuccessTable(out, summary.cec2006);
  }
  if (!summary.cec2020.empty()) {
    if (cec2006) out << '\n';
    writeCec2020Table(out, summary.cec2020);
  }
}

// Per suite, one record per problem and checkpoint: the CEC 2006 suite's, then the CEC 2020
// suite's.
std::vector<std::vector<Record>> recordsBySuite(const SweepSummary& summary,
                                                std::string_view method) {
  std::vector<std::vector<Record>> suites;
  // Generic because the two suites have different summary types; recordOf is the function that
  // builds a record from that suite's problem and checkpoint.
  const auto addSuite = [&](const auto& summaries, auto recordOf) {
    std::vector<Record> records;
    for (const auto& problem : summaries) {
      for (const auto& checkpoint : problem.checkpoints) {
        records.push_back(recordOf(problem, checkpoint));
        // Put at the front of every record of the suite, so that the method is the first CSV
        // column and rows still match their header.
        if (!method.empty()) {
          records.back().insert(records.back().begin(), {"method", std::string(method)});
        }
      }
    }
    // A suite without records adds no block, so writeCsv can take the front of each block without
    // checking.
    if (!records.empty()) suites.push_back(std::move(records));
  };
  addSuite(summary.cec2006, summaryRecord);
  addSuite(summary.cec2020, cec2020SummaryRecord);
  return suites;
}

// One block per suite, each under its own header, a blank line between them.
void writeCsv(std::ostream& out, const SweepSummary& summary, std::string_view method) {
  bool first = true;
  for (const std::vector<Record>& records : recordsBySuite(summary, method)) {
    // The exchange gives true on the first round only, so the blank line comes before every block
    // but the first.
    if (!std::exchange(first, false)) out << '\n';
    // The header's names come from the first record, so all records of a suite must hold the same
    // fields in the same order, absent figures included.
    writeCsvHeader(out, records.front());
    for (const Record& record : records) writeCsvRow(out, record);
  }
}

// Each held type converts to its own JSON type, so numbers stay numbers and are not quoted.
nlohmann::ordered_json jsonValue(const FieldValue& value) {
  return std::visit(
      [](const auto& held) -> nlohmann::ordered_json {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
          return nullptr;
        } else {
          return held;
        }
      },
      value);
}

// One array of every suite's records.
void writeJson(std::ostream& out, const SweepSummary& summary, std::string_view method) {
  // Made an array explicitly, since a default value would be null: a summary without problems is
  // then written as [].
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const std::vector<Record>& records : recordsBySuite(summary, method)) {
    for (const Record& record : records) {
      // The ordered type keeps the fields in the record's order; the plain json type would sort
      // them by name.
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      for (const Field& field : record) object[std::string(field.name)] = jsonValue(field.value);
      objects.push_back(object);
    }
  }
  // The whole text is built before any of it is written. The library writes a NaN or an infinity
  // as null, so such a figure looks the same here as an absent one.
  out << objects.dump(2) << '\n';
}

}  // namespace

Record summaryRecord(const ProblemSummary& problem, const CheckpointSummary& checkpoint) {
  const std::optional<SuccessSummary>& success = problem.success;
  // Without a success the field stays in the record but is empty, so that every problem has the
  // same columns.
  const auto successField = [&](auto member) -> FieldValue {
    if (!success) return std::monostate{};
    return std::invoke(member, *success);
  };
  // The success deviation does not go through successField because it is itself optional: it is
  // empty both when no run succeeded and when only one did. The tally's counts are widened to the
  // 64-bit integer that the fields hold.
  return {
      {"problem", problem.problem},
      {"evaluations", checkpoint.evaluations},
      {"best", checkpoint.best},
      {"median", checkpoint.median},
      {"worst", checkpoint.worst},
      {"c1", std::int64_t{checkpoint.medianTally.c1}},
      {"c2", std::int64_t{checkpoint.medianTally.c2}},
      {"c3", std::int64_t{checkpoint.medianTally.c3}},
      {"mean_violation", checkpoint.medianTally.meanViolation},
      {"mean", checkpoint.mean},
      {"std", orEmpty(checkpoint.standardDeviation)},
      {"feasible_rate", problem.feasibleRate},
      {"success_rate", problem.successRate},
      {"success_min", successField(&SuccessSummary::min)},
      {"success_median", successField(&SuccessSummary::median)},
      {"success_max", successField(&SuccessSummary::max)},
      {"success_mean", successField(&SuccessSummary::mean)},
      {"success_std", success ? orEmpty(success->standardDeviation) : std::monostate{}},
      {"success_performance", successField(&SuccessSummary::performance)},
  };
}

// Here the feasible rate and the mean violation are the checkpoint's own figures over all runs,
// whereas mean_violation in summaryRecord is that of the median run alone.
Record cec2020SummaryRecord(const Cec2020ProblemSummary& problem,
                            const Cec2020CheckpointSummary& checkpoint) {
  return {
      {"problem", problem.problem},
      {"evaluations", checkpoint.evaluations},
      {"best", checkpoint.best},
      {"median", checkpoint.median},
      {"mean", checkpoint.mean},
      {"worst", checkpoint.worst},
      {"std", orEmpty(checkpoint.standardDeviation)},
      {"feasible_rate", checkpoint.feasibleRate},
      {"mean_violation", checkpoint.meanViolation},
      {"c1", std::int64_t{checkpoint.medianTally.c1}},
      {"c2", std::int64_t{checkpoint.medianTally.c2}},
      {"c3", std::int64_t{checkpoint.medianTally.c3}},
  };
}

void writeSummary(std::ostream& out, const SweepSummary& summary, SummaryFormat format,
                  std::string_view method) {
  switch (format) {
    case SummaryFormat::table:
      // The tables have no column for the method, so it stands once above them; the other formats
      // put it in each record.
      if (!method.empty()) out << "Method: " << method << "\n\n";
      return writeTable(out, summary);
    case SummaryFormat::csv:
      return writeCsv(out, summary, method);
    case SummaryFormat::json:
      return writeJson(out, summary, method);
  }
}

}  // namespace hybrid
