#include "random/subtractive_generator.h"

#include <cmath>

#include "random/double_pair.h"

namespace hybrid {
namespace {

constexpr double seedingStart = 1e-9;
constexpr int fillMultiplier = 21;
constexpr int fillModulus = 54;  // not 55: the loop writes only multiples of 3 below 54
constexpr int refillsAfterSeeding = 3;
constexpr int shortLag = 24;
constexpr int longLag = SubtractiveGenerator::tableSize;

// Difference of two entries brought back into [0, 1].
double wrappedDifference(double minuend, double subtrahend) {
  const double v = minuend - subtrahend;
  return v < 0.0 ? v + 1.0 : v;
}

// Two entries at a time: the entries of a pair never read each other, since
// the nearest entry read lies 24 places back. Subtracting -1.0 where the
// difference is negative and +0.0 elsewhere is the wrap exactly, -0.0 included.
void storeWrappedDifference(double* entry, const double* subtrahend) {
  const DoublePair v = loadPair(entry) - loadPair(subtrahend);
  const DoublePair minusOne = {-1.0, -1.0};
  storePair(entry, v - maskedPair(v < 0.0, minusOne));
}

}  // namespace

void SubtractiveGenerator::seedGenerator(double seed) {
  randomTable_[tableSize - 1] = seed;
  double prev = seed;
  double next = seedingStart;
  for (int i = 1; i < tableSize; ++i) {
    const int k = (fillMultiplier * i) % fillModulus;
    randomTable_[k] = next;
    next = wrappedDifference(prev, next);
    prev = randomTable_[k];
  }
  for (int r = 0; r < refillsAfterSeeding; ++r) refillTable();
  positionFromEnd_ = -tableSize;
  refillsSinceSeeding_ = 0;
}

// X[n] = X[n - 55] - X[n - 24] in place: the first 24 entries subtract entries
// not yet refilled, the rest subtract entries this refill already replaced.
void SubtractiveGenerator::refillTable() {
  double* const t = randomTable_.data();
  constexpr int forwardOffset = longLag - shortLag;  // 31
  for (int j = 0; j < shortLag; j += 2) storeWrappedDifference(t + j, t + j + forwardOffset);
  for (int j = shortLag; j + 1 < tableSize; j += 2) storeWrappedDifference(t + j, t + j - shortLag);
  t[tableSize - 1] = wrappedDifference(t[tableSize - 1], t[tableSize - 1 - shortLag]);
}

// The refill last, so that the call to it is the function's last step.
void SubtractiveGenerator::refillForNextDraw() {
  ++refillsSinceSeeding_;
  positionFromEnd_ = 1 - tableSize;
  refillTable();
}

}  // namespace hybrid
