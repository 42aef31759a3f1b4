#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "random/double_pair.h"

namespace hybrid {

// low + the integer part of u * (high - low + 1), clamped to high (reached when u is 1.0).
inline int scaleUniformToInt(double u, int low, int high) {
  const double span = static_cast<double>(high - low + 1);
  const int r = low + static_cast<int>(u * span);
  return r > high ? high : r;
}

// Two normal deviates in the order in which normalPolar returns them.
struct NormalPair {
  double first;
  double second;
};

// Lagged subtractive generator (lags 55 and 24) on doubles modulo 1, with the
// uniform, integer, real and normal deviates drawn from it.
//
// Guarantee: the same seed applied to the same table yields the same stream,
// bit for bit, on every IEEE-754 platform (the normal deviates also depend on
// the C library's log and sqrt). Seeding rewrites only part of the table, so
// the stream after a seeding also depends on the draws made before it.
class SubtractiveGenerator {
 public:
  static constexpr int tableSize = 55;
  static constexpr int drawsPerRefill = tableSize - 1;  // entry 0 is never returned

  // Rewrites entry 54 and 18 other entries, refills the table three times and
  // rewinds the position; the other 36 entries and the normal cache survive.
  void seedGenerator(double seed);

  // Next entry of the table, refilling it every 54 draws; in [0, 1].
  double uniform01() {
    if (++positionFromEnd_ >= 0) [[unlikely]]
      refillForNextDraw();
    return tableEnd()[positionFromEnd_];
  }

  // The next scratch.size() values of uniform01, leaving the same state as
  // that many calls. When they lie in the table as it stands the view is into
  // the table, valid until the next draw; else they are copied into scratch.
  std::span<const double> viewUniform01(std::span<double> scratch) {
    const auto left = static_cast<std::size_t>(-1 - positionFromEnd_);
    if (scratch.size() > left) {
      // Draw by draw: for a short block, cheaper than copying it piecewise.
      for (double& draw : scratch) draw = uniform01();
      return scratch;
    }
    const double* const first = tableEnd() + positionFromEnd_ + 1;
    positionFromEnd_ += static_cast<std::ptrdiff_t>(scratch.size());
    return {first, scratch.size()};
  }

  // Integer in [low, high]; low without a draw when low is not below high.
  int uniformInt(int low, int high) {
    if (low >= high) return low;
    return scaleUniformToInt(uniform01(), low, high);
  }

  // u * (high - low) + low; low without a draw when the bounds are equal.
  double uniformReal(double low, double high) {
    if (low == high) return low;
    return uniform01() * (high - low) + low;
  }

  // Standard normal deviate by the polar method; every second call returns
  // the partner cached by the call before it and draws nothing.
  double normalPolar() {
    if (hasCachedNormal_) {
      hasCachedNormal_ = false;
      return cachedNormal_;
    }
    return newNormalPair();
  }

  // The next two values of normalPolar, leaving the same state as two calls.
  // With no partner pending they are the two members of one new pair, handed
  // out without a round trip through the cache.
  NormalPair normalPolarPair() {
    if (!hasCachedNormal_) [[likely]]
      return drawPolarPair();
    const double first = normalPolar();
    return {first, normalPolar()};
  }

  // normalPolarPair for a caller that knows no partner is pending: the two
  // members of one new pair. Only with hasCachedNormal() false.
  NormalPair freshNormalPolarPair() { return drawPolarPair(); }

  // Diagnostic only: uniform01 draws since the last seeding. It never
  // influences a value the generator returns. Each refill serves entries 1..54.
  std::uint64_t drawsSinceSeeding() const {
    return refillsSinceSeeding_ * drawsPerRefill + static_cast<std::uint64_t>(tablePosition());
  }

  const std::array<double, tableSize>& randomTable() const { return randomTable_; }
  int tablePosition() const { return static_cast<int>(tableSize + positionFromEnd_); }
  bool hasCachedNormal() const { return hasCachedNormal_; }

 private:
  void refillTable();

  // The wrap from entry 54 to the new entry 1.
  void refillForNextDraw();

  // Entries are addressed from the end, so that the step to the next entry
  // also tells whether the table is used up.
  const double* tableEnd() const { return randomTable_.data() + tableSize; }

  // Draws an accepted polar pair, caches one member and returns the other.
  double newNormalPair() {
    const NormalPair pair = drawPolarPair();
    cachedNormal_ = pair.second;
    hasCachedNormal_ = true;
    return pair.first;
  }

  // An accepted polar pair: the member of the attempt's second draw first.
  NormalPair drawPolarPair() {
    DoublePair v;  // V1 and V2, each lane computed as the scalar would be
    double s = 0.0;
    do {
      v = 2.0 * uniform01Pair() - 1.0;
      const DoublePair squares = v * v;
      s = squares[0] + squares[1];
    } while (s >= 1.0 || s == 0.0);
    const double f = std::sqrt(std::log(s) * -2.0 / s);
    return {v[1] * f, v[0] * f};
  }

  // The next two values of uniform01, in order.
  DoublePair uniform01Pair() {
    positionFromEnd_ += 2;
    if (positionFromEnd_ >= 0) [[unlikely]] {  // a refill falls due before the second
      positionFromEnd_ -= 2;
      const double first = uniform01();
      return DoublePair{first, uniform01()};
    }
    return loadPair(tableEnd() + positionFromEnd_ - 1);
  }

  std::array<double, tableSize> randomTable_{};  // every entry in [0, 1]
  std::ptrdiff_t positionFromEnd_ = -tableSize;  // tablePosition() - tableSize, below 0
  double cachedNormal_ = 0.0;                    // normal made but not yet returned
  bool hasCachedNormal_ = false;                 // cachedNormal_ is pending
  std::uint64_t refillsSinceSeeding_ = 0;        // refills made by draws, not by seeding
};

}  // namespace hybrid
