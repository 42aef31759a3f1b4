/*
 * Formats a trace row in a stack buffer before taking the optional mutex, which then covers only
 * the stream write.
 */
#include "trace/trace.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <string>

namespace hybrid {

void writeRow(std::ostream& csv, std::timed_mutex* output, const TraceRow& trace) {
  std::array<char, 160> row{};
  // With 17 significant digits, finite fitness and violation values read back as the same doubles.
  const int length = std::snprintf(
      row.data(), row.size(), "%d,%.2f,%d,%llu,%llu,%.17g,%.17g\n", trace.run, trace.seed,
      trace.generation, static_cast<unsigned long long>(trace.evaluations),
      static_cast<unsigned long long>(trace.draws), trace.fitness, trace.violation);
  // A null output gives an empty lock that owns no mutex.
  const std::unique_lock<std::timed_mutex> lock =
      output == nullptr ? std::unique_lock<std::timed_mutex>() : std::unique_lock(*output);
  csv.write(row.data(), length);
}

}  // namespace hybrid
