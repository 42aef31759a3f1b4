/*
 * Writes the runs of a sweep as CSV rows, one per run and checkpoint, and reads such rows back
 * from several sources into the same structures. On the way in, a line reader hands out one line
 * at a time, each line is split and checked on its own, and a gatherer files it by problem and
 * seed. Checks that need more than one row wait until every source has been read: whether a run
 * has all of its checkpoints, and whether the runs of a problem agree. Errors within a row gain
 * their file and line in the reading loop, while the gatherer's errors already name their place.
 * Reading stops at the first error, so no partial result is returned.
 */
#include "sweep/runs_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "sweep/decimal.h"
#include "sweep/fields.h"
#include "sweep/protocol.h"
#include "sweep/recorded_run.h"

namespace hybrid {
namespace {

// Bounds the run number as well as the seed number, so both lie in 0 to 99.
constexpr int largestSeedNumber = 99;
// Far beyond any run's evaluations, and small enough that the protocols' arithmetic on them (the
// tenths of a budget, the budgets that a last evaluation allows) stays within 64 bits.
constexpr std::int64_t largestCount = 100'000'000'000'000'000;
// Must agree with runsCsvHeader, with the fields of runsRecord and with the cell indices 0 to 11
// in parseRow.
constexpr std::size_t columnCount = 12;
// Far beyond the longest row a sweep writes (about 200 characters), so that a file that is no
// runs CSV at all (/dev/zero) is refused without being read into memory.
constexpr std::size_t longestLine = 4096;
// The UTF-8 byte order mark, which some editors and spreadsheets put at the start of a file they
// save.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The fields stand in the order of the header, which parseRow relies on since it reads cells by
// position. The run number, seed and first success are repeated on every row of a run; the
// gatherer later uses that repetition to check that the rows belong together.
Record runsRecord(const std::string& problem, const RunRecord& run, const Checkpoint& checkpoint) {
  // A run without a success keeps the empty value; parseRow takes an empty last cell to mean the
  // same.
  FieldValue success = std::monostate{};
  if (run.successEvaluations) success = *run.successEvaluations;
  return {{"problem", problem},
          {"run", std::int64_t{run.run}},
          {"seed", seedText(run.seedNumber)},
          {"evaluations", checkpoint.evaluations},
          {"fitness", checkpoint.fitness},
          {"violation", checkpoint.violation},
          {"error", checkpoint.error},
          {"c1", std::int64_t{checkpoint.tally.c1}},
          {"c2", std::int64_t{checkpoint.tally.c2}},
          {"c3", std::int64_t{checkpoint.tally.c3}},
          {"mean_violation", checkpoint.tally.meanViolation},
          {"success_evaluations", success}};
}

// Splits at every comma, with no notion of quoting. Empty cells are kept: "a,,b" gives three, and
// a trailing comma gives an empty last one, which is how a run without a success still has its 12
// cells. The views point into the line and last no longer than it does.
std::vector<std::string_view> splitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

// The whole text must be consumed, so "1.5x" and " 1.5" are refused, as is a number out of a
// double's range. from_chars ignores the locale and accepts "inf" and "nan", so callers that can't
// take those must check for them.
double parseDouble(std::string_view text, std::string_view what) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw BadArgument{std::string(what) + " must be a number, got '" + std::string(text) + "'"};
  }
  return value;
}

// The upper limit is that of int, so the cast can't lose anything.
int parseCount(std::string_view text, std::string_view what) {
  return static_cast<int>(parseDecimal(text, 0, std::numeric_limits<int>::max(), what));
}

// A sweep's best is never NaN (a NaN fitness makes a point lose to every other), and it is
// infinite only where the problem is, at an infeasible point (RC02 and RC12 at the box's edge).
void checkFitness(const Checkpoint& checkpoint, std::string_view text) {
  if (std::isnan(checkpoint.fitness) ||
      (std::isinf(checkpoint.fitness) && checkpoint.isFeasible())) {
    throw BadArgument{"fitness must be finite, or infinite at an infeasible point, got '" +
                      std::string(text) + "'"};
  }
}

// A violation is a sum of amounts above 0: never negative nor NaN, though it may overflow.
double parseViolation(std::string_view text, std::string_view what) {
  const double value = parseDouble(text, what);
  // Negated rather than written as value < 0.0, because every comparison with NaN is false and NaN
  // must be refused too. Infinity passes.
  if (!(value >= 0.0)) {
    throw BadArgument{std::string(what) + " must be at least 0, got '" + std::string(text) + "'"};
  }
  return value;
}

// The c triple counts the problem's violated constraints: CEC 2006 those violated by more than
// ever smaller amounts, so c1 <= c2 <= c3; CEC 2020 in three ranges apart, so c1 + c2 + c3; either
// at most the problem's constraints.
void checkTally(const ConstraintTally& tally, const ProblemInfo& problem) {
  // Example for CEC 2006: two constraints violated by 2 and by 0.05 give 1, 2, 2, as the larger
  // violation counts in all three. Under CEC 2020 the same amounts give 1, 1, 0.
  const int constraints = problem.inequalityCount + problem.equalityCount;
  const std::string counts =
      std::to_string(tally.c1) + ", " + std::to_string(tally.c2) + ", " + std::to_string(tally.c3);
  const std::string limit =
      " the " + std::to_string(constraints) + " constraints of " + std::string(problem.name);
  if (problem.competition == Competition::cec2020) {
    // Added in 64 bits, since each count may be as large as an int holds and their sum could
    // overflow one.
    if (std::int64_t{tally.c1} + tally.c2 + tally.c3 > constraints) {
      throw BadArgument{"c1 + c2 + c3 must be at most" + limit + ", got " + counts};
    }
  } else if (tally.c1 > tally.c2 || tally.c2 > tally.c3 || tally.c3 > constraints) {
    throw BadArgument{"c1, c2, c3 must rise to at most" + limit + ", got " + counts};
  }
}

// Compares with the text that seedText writes for each seed instead of parsing a number, so only
// the exact two-decimal form is accepted: "0.07" gives 7, while "0.070" and ".07" are refused. No
// rounding from a fraction back to an integer is needed.
int parseSeed(std::string_view text) {
  for (int seed = 0; seed <= largestSeedNumber; ++seed) {
    if (seedText(seed) == text) return seed;
  }
  throw BadArgument{"seed must be one of 0.00 to 0.99, got '" + std::string(text) + "'"};
}

// One parsed row. It holds no view of the line, so it outlives the reader's buffer, but its
// problem points into the caller's `known`.
struct Row {
  const ProblemInfo* problem;
  int run;
  int seed;
  Checkpoint checkpoint;
  std::optional<std::int64_t> success;
};

Row parseRow(std::string_view line, std::span<const ProblemInfo> known) {
  const std::vector<std::string_view> cells = splitCells(line);
  // Comes first, because the code below indexes the cells without further checks.
  if (cells.size() != columnCount) {
    throw BadArgument{"expected " + std::to_string(columnCount) + " columns, got " +
                      std::to_string(cells.size())};
  }
  const auto problem = std::find_if(known.begin(), known.end(),
                                    [&](const ProblemInfo& p) { return p.name == cells[0]; });
  if (problem == known.end()) throw BadArgument{"unknown problem '" + std::string(cells[0]) + "'"};
  Row row{.problem = &*problem,
          .run = static_cast<int>(parseDecimal(cells[1], 0, largestSeedNumber, "run")),
          .seed = parseSeed(cells[2]),
          .checkpoint = {.evaluations = parseDecimal(cells[3], 1, largestCount, "evaluations"),
                         .fitness = parseDouble(cells[4], "fitness"),
                         .violation = parseViolation(cells[5], "violation"),
                         .error = parseDouble(cells[6], "error"),
                         .tally = {.c1 = parseCount(cells[7], "c1"),
                                   .c2 = parseCount(cells[8], "c2"),
                                   .c3 = parseCount(cells[9], "c3"),
                                   .meanViolation = parseViolation(cells[10], "mean_violation")}},
          .success = std::nullopt};
  if (!cells[11].empty()) {
    row.success = parseDecimal(cells[11], 1, largestCount, "success_evaluations");
  }
  // Checked before the error column: a NaN fitness would also fail the comparison there and be
  // reported as a wrong error instead.
  checkFitness(row.checkpoint, cells[4]);
  checkTally(row.checkpoint.tally, *problem);
  // Compared as the sweep computed it.
  if (row.checkpoint.error != row.checkpoint.fitness - problem->fstar) {
    throw BadArgument{"error is not fitness - f* of " + std::string(problem->name)};
  }
  return row;
}

// For messages: {5000, 20000} becomes "5000, 20000".
std::string joined(const std::vector<std::int64_t>& counts) {
  std::string text;
  for (const std::int64_t count : counts)
    text += (text.empty() ? "" : ", ") + std::to_string(count);
  return text;
}

std::string runName(const ProblemInfo& problem, int seed) {
  return std::string(problem.name) + " seed " + seedText(seed);
}

// Where a row was read: "FILE:LINE".
struct Place {
  std::string file;
  int line;
  std::string text() const { return file + ":" + std::to_string(line); }
};

// A run's rows as read so far.
struct GatheredRun {
  // Where the run's first row was read. Its file is the only one that may hold rows of this run.
  Place first;
  // The run number and success are those of the first row; add holds later rows to them.
  int run;
  std::optional<std::int64_t> success;
  std::map<std::int64_t, std::pair<Checkpoint, Place>> checkpoints;  // by evaluations
};

// Collects rows in whatever order they come, then turns them into complete runs. All rows must be
// added before problems is called, since a run still lacking a checkpoint is an error there.
class RunsGatherer {
 public:
  void add(const Row& row, const Place& place) {
    const std::string name = runName(*row.problem, row.seed);
    const auto fail = [&](const std::string& what) {
      throw RunsCsvError{place.text() + ": " + what};
    };
    // Inserts the run on its first row and otherwise finds the existing entry. A new entry takes
    // its place, run number and success from this very row, so the checks below can only fail from
    // the second row on.
    auto [entry, isNew] = runs_[row.problem].try_emplace(
        row.seed,
        GatheredRun{.first = place, .run = row.run, .success = row.success, .checkpoints = {}});
    GatheredRun& run = entry->second;
    if (run.first.file != place.file)
      fail("overlapping rows: " + name + " is also in " + run.first.file);
    // The evaluation count is the key, so a second row for the same checkpoint is caught even if
    // its values are identical.
    const auto [checkpoint, added] =
        run.checkpoints.try_emplace(row.checkpoint.evaluations, row.checkpoint, place);
    if (!added) {
      fail("overlapping rows: " + name + " at " + std::to_string(row.checkpoint.evaluations) +
           " evaluations, as on " + checkpoint->second.second.text());
    }
    // Two empty successes compare equal; an empty one and a number do not.
    if (run.run != row.run || run.success != row.success) {
      fail("inconsistent rows: " + name + " has another run or success_evaluations on " +
           run.first.text());
    }
  }

  // Walks `known` rather than the map, whose order is that of addresses, so the result follows the
  // caller's order. Lookup is by address too: `known` must be the same array that the rows were
  // parsed against. Problems without rows are left out.
  std::vector<ProblemRuns> problems(std::span<const ProblemInfo> known) const {
    std::vector<ProblemRuns> problems;
    for (const ProblemInfo& problem : known) {
      const auto runs = runs_.find(&problem);
      if (runs != runs_.end()) problems.push_back(completed(problem, runs->second));
    }
    return problems;
  }

 private:
  static RunRecord completed(const std::string& where, Competition protocol, int seed,
                             const GatheredRun& run) {
    RunRecord record{
        .run = run.run, .seedNumber = seed, .checkpoints = {}, .successEvaluations = run.success};
    // The map is sorted by evaluations, which gives the record its increasing checkpoints whatever
    // the order of the rows.
    for (const auto& [count, checkpoint] : run.checkpoints) {
      record.checkpoints.push_back(checkpoint.first);
    }
    const std::vector<std::int64_t> evaluations = evaluationsOf(record);
    // A gathered run has at least one checkpoint, because add creates the run and files its row
    // together.
    const std::int64_t last = evaluations.back();
    if (!areProtocolCheckpoints(protocol, evaluations, generationEvaluations)) {
      throw RunsCsvError{where + " has rows at " + joined(evaluations) +
                         " evaluations, a run that ends there has them at " +
                         expectedCheckpoints(protocol, last)};
    }
    // An empty optional compares less than any number, so a run without a success passes.
    if (record.successEvaluations > last) {
      throw RunsCsvError{where + " succeeds after its last evaluation"};
    }
    return record;
  }

  // For CEC 2006 the last evaluation fixes the list: a run ending at 20000 has rows at 5000 and
  // 20000. For CEC 2020 the checkpoints depend on the budget, which the last evaluation alone does
  // not determine, so the text only describes them.
  static std::string expectedCheckpoints(Competition protocol, std::int64_t last) {
    if (protocol == Competition::cec2006) return joined(checkpointEvaluations(last));
    return "the tenths of its budget";
  }

  static std::vector<std::int64_t> evaluationsOf(const RunRecord& record) {
    std::vector<std::int64_t> evaluations;
    for (const Checkpoint& checkpoint : record.checkpoints) {
      evaluations.push_back(checkpoint.evaluations);
    }
    return evaluations;
  }

  static ProblemRuns completed(const ProblemInfo& problem, const std::map<int, GatheredRun>& runs) {
    ProblemRuns completedRuns{
        .problem = std::string(problem.name), .runs = {}, .competition = problem.competition};
    // The map is keyed by seed, so the runs come out by increasing seed number, as ProblemRuns
    // requires.
    for (const auto& [seed, run] : runs) {
      const std::string where = run.first.file + ": inconsistent rows: " + runName(problem, seed);
      RunRecord record = completed(where, problem.competition, seed, run);
      const std::int64_t last = record.checkpoints.back().evaluations;
      // The first run is compared with itself and passes; each later one is compared with the
      // first. The reference may point at `record` or into the vector, so it must not be used
      // after the push_back below.
      const RunRecord& first = completedRuns.runs.empty() ? record : completedRuns.runs.front();
      if (const std::int64_t firstLast = first.checkpoints.back().evaluations; firstLast != last) {
        throw RunsCsvError{where + " ends at " + std::to_string(last) + " evaluations, " +
                           runName(problem, first.seedNumber) + " at " + std::to_string(firstLast)};
      }
      // Runs that end together may still have had different budgets under the CEC 2020 protocol.
      if (const std::vector<std::int64_t> evaluations = evaluationsOf(record);
          evaluations != evaluationsOf(first)) {
        throw RunsCsvError{where + " has rows at " + joined(evaluations) + " evaluations, " +
                           runName(problem, first.seedNumber) + " at " +
                           joined(evaluationsOf(first))};
      }
      completedRuns.runs.push_back(std::move(record));
    }
    return completedRuns;
  }

  // By problem, then by seed number.
  std::map<const ProblemInfo*, std::map<int, GatheredRun>> runs_;
};

// The lines of a source, each without its LF or CRLF ending, none longer than longestLine.
class LineReader {
 public:
  // Keeps a reference, so the source must outlive the reader.
  explicit LineReader(const RunsCsvSource& source) : source_(source) {}

  // The next line, or none at the end.
  std::optional<std::string_view> next() {
    // The buffer is reused, so the view returned by the previous call is no longer valid from here
    // on.
    line_.clear();
    ++number_;
    for (int c = source_.in.get(); c != std::char_traits<char>::eof(); c = source_.in.get()) {
      if (c == '\n') return ending();
      // Tested only once the character is known not to end the line, so a line of exactly 4096
      // characters is accepted. A carriage return before the line feed counts towards the limit.
      if (line_.size() == longestLine) {
        throw RunsCsvError{place().text() + ": line longer than " + std::to_string(longestLine) +
                           " characters"};
      }
      line_.push_back(static_cast<char>(c));
    }
    // A failed read ends the loop just as the end of the file does; without this test a file cut
    // short by an I/O error would pass for a complete one.
    if (source_.in.bad()) throw RunsCsvError{source_.name + ": cannot read"};
    // A last line without a line feed is still returned, while a final line feed does not produce
    // an extra blank line.
    if (line_.empty()) return std::nullopt;
    return ending();
  }

  Place place() const { return {source_.name, number_}; }

 private:
  std::string_view ending() const {
    std::string_view line = line_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  const RunsCsvSource& source_;
  std::string line_;
  // The line last asked for, counted from 1 once next has been called.
  int number_ = 0;
};

void readSource(const RunsCsvSource& source, std::span<const ProblemInfo> known,
                RunsGatherer& gatherer) {
  LineReader lines(source);
  std::optional<std::string_view> header = lines.next();
  if (header && header->starts_with(byteOrderMark)) header->remove_prefix(byteOrderMark.size());
  // An empty source has no header at all, which compares unequal as well and gives the same
  // message.
  if (header != runsCsvHeader) {
    throw RunsCsvError{source.name + ":1: expected the header " + std::string(runsCsvHeader)};
  }
  // Blank lines may end the file, but not stand between rows.
  std::optional<Place> blank;
  for (std::optional<std::string_view> line = lines.next(); line; line = lines.next()) {
    if (line->empty()) {
      // Remembers only the first blank line, the one to report should a row follow.
      if (!blank) blank = lines.place();
      continue;
    }
    if (blank) throw RunsCsvError{blank->text() + ": blank line between rows"};
    try {
      // The row is parsed and filed before the loop asks for the next line, which overwrites the
      // buffer that the view points into.
      gatherer.add(parseRow(*line, known), lines.place());
    } catch (const BadArgument& error) {
      throw RunsCsvError{lines.place().text() + ": " + error.message};
    }
  }
}

}  // namespace

std::string seedText(int seedNumber) {
  // Large enough for any int: the longest text, "-21474836.48", takes 12 characters and the
  // terminating null.
  std::array<char, 16> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.2f", seedNumber / 100.0);
  return {text.data(), static_cast<std::size_t>(length)};
}

void writeRunsCsv(std::ostream& csv, const std::vector<ProblemRuns>& problems) {
  csv << runsCsvHeader << '\n';
  for (const ProblemRuns& problem : problems) {
    for (const RunRecord& run : problem.runs) writeRunRows(csv, problem.problem, run);
  }
}

// Writes no header, so rows can be added to a CSV that has one.
void writeRunRows(std::ostream& csv, const std::string& problem, const RunRecord& run) {
  for (const Checkpoint& checkpoint : run.checkpoints) {
    writeCsvRow(csv, runsRecord(problem, run, checkpoint));
  }
}

// One gatherer serves all sources, which is what lets it find a run that occurs in two files and
// compare runs of a problem across files.
std::vector<ProblemRuns> readRunsCsvs(std::span<const RunsCsvSource> sources,
                                      std::span<const ProblemInfo> known) {
  RunsGatherer gatherer;
  for (const RunsCsvSource& source : sources) readSource(source, known, gatherer);
  return gatherer.problems(known);
}

}  // namespace hybrid
