#include "random/subtractive_generator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "simd/double_pair.h"

namespace hybrid {
namespace {

constexpr double seedingStart = 1e-9;
constexpr int fillMultiplier = 21;
constexpr int fillModulus = 54;  // not 55: the loop writes only multiples of 3 below 54
constexpr int refillsAfterSeeding = 3;
constexpr int shortLag = 24;
constexpr int longLag = SubtractiveGenerator::tableSize;

// Differences brought back into [0, 1]: subtracting -1.0 where one is
// negative and +0.0 elsewhere is the wrap exactly, -0.0 included, and takes
// no branch, which the sign would mispredict half the time.
DoublePair wrapped(DoublePair v) {
  const DoublePair minusOne = {-1.0, -1.0};
  return v - maskedPair(v < 0.0, minusOne);
}

// Difference of two entries brought back into [0, 1], in one lane.
double wrappedDifference(double minuend, double subtrahend) {
  const double v = minuend - subtrahend;
  return wrapped(DoublePair{v, v})[0];
}

// The same two entries at a time: the entries of a pair never read each
// other, since the nearest entry read lies 24 places back.
void storeWrappedDifference(double* entry, const double* minuend, const double* subtrahend) {
  storePair(entry, wrapped(loadPair(minuend) - loadPair(subtrahend)));
}

using Table = std::array<double, SubtractiveGenerator::tableSize>;

// X[n] = X[n - 55] - X[n - 24] in place: the first 24 entries subtract entries
// not yet refilled, the rest subtract entries this refill already replaced.
void refillTable(Table& table) {
  double* const t = table.data();
  constexpr int forwardOffset = longLag - shortLag;  // 31
  for (int j = 0; j < shortLag; j += 2) storeWrappedDifference(t + j, t + j, t + j + forwardOffset);
  for (int j = shortLag; j + 1 < longLag; j += 2)
    storeWrappedDifference(t + j, t + j, t + j - shortLag);
  t[longLag - 1] = wrappedDifference(t[longLag - 1], t[longLag - 1 - shortLag]);
}

// The same refill from one table of the block into another, where a[k] and
// b[k] hold entry k + 1 and the entries 0 are apart: entry j of b is entry j
// of a less entry j + 31 of a for j < 24, else less entry j - 24 of b.
void nextTable(const double* a, double aZero, double* b, double& bZero) {
  bZero = wrappedDifference(aZero, a[30]);
  for (int k = 0; k < 22; k += 2) storeWrappedDifference(b + k, a + k, a + k + 31);  // 1..22
  // Entries 23 and 24 as one pair too, so that entries 47 and 48 read them
  // back from one store.
  const std::array<double, 2> subtrahends = {a[53], bZero};
  storeWrappedDifference(b + 22, a + 22, subtrahends.data());
  for (int k = 24; k < 54; k += 2) storeWrappedDifference(b + k, a + k, b + k - 24);  // 25..54
}

}  // namespace

void SubtractiveGenerator::seedGenerator(double seed) {
  // Outside [0, 1) the table leaves [0, 1], and 1.0 would repeat the stream of 0.0.
  if (!(seed >= 0.0 && seed < 1.0)) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "the seed must lie in [0, 1), got %.17g", seed);
    throw std::invalid_argument(text.data());
  }
  Table table = randomTable();
  table[tableSize - 1] = seed;
  double prev = seed;
  double next = seedingStart;
  for (int i = 1; i < tableSize; ++i) {
    const int k = (fillMultiplier * i) % fillModulus;
    table[k] = next;
    next = wrappedDifference(prev, next);
    prev = table[k];
  }
  for (int r = 0; r < refillsAfterSeeding; ++r) refillTable(table);
  startBlock(table);
  positionFromEnd_ = -drawsPerBlock - 1;
  blocksSinceSeeding_ = 0;
}

std::array<double, SubtractiveGenerator::tableSize> SubtractiveGenerator::randomTable() const {
  const int t = currentTable();
  Table table;
  table[0] = entryZero_[t];
  const double* const entries = block_.data() + t * drawsPerRefill;
  for (int j = 1; j < tableSize; ++j) table[j] = entries[j - 1];
  return table;
}

void SubtractiveGenerator::startBlock(const Table& first) {
  entryZero_[0] = first[0];
  for (int j = 1; j < tableSize; ++j) block_[j - 1] = first[j];
  generateAfterTableZero();
}

// Unrolled: the loop's exit, after the draws' own branches, mispredicted.
void SubtractiveGenerator::generateAfterTableZero() {
#pragma GCC unroll tablesPerBlock
  for (int t = 1; t < tablesPerBlock; ++t) {
    nextTable(block_.data() + (t - 1) * drawsPerRefill, entryZero_[t - 1],
              block_.data() + t * drawsPerRefill, entryZero_[t]);
  }
}

// Table 0 of the new block follows the old block's last table, which lies
// elsewhere in block_; each later one follows the one before.
void SubtractiveGenerator::refillForNextDraw() {
  ++blocksSinceSeeding_;
  positionFromEnd_ = -drawsPerBlock;
  constexpr int last = tablesPerBlock - 1;
  nextTable(block_.data() + last * drawsPerRefill, entryZero_[last], block_.data(), entryZero_[0]);
  generateAfterTableZero();
}

}  // namespace hybrid
