#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "simd/double_pair.h"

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
//
// The tables are generated a block at a time, each from the one before, and
// their entries 1..54 are kept one after the other, so that a run of draws
// rarely straddles the end of what is generated; entry 0, never returned, is
// kept apart. The table as it stands is the one the last draw came from; the
// tables after it are the refills it will have, whatever comes in between
// but a seeding, which starts a block anew from the table it rewrites.
class SubtractiveGenerator {
 public:
  static constexpr int tableSize = 55;
  static constexpr int drawsPerRefill = tableSize - 1;  // entry 0 is never returned
  static constexpr int tablesPerBlock = 8;              // generated ahead; 3.4 kB
  static constexpr int drawsPerBlock = tablesPerBlock * drawsPerRefill;

  // Rewrites entry 54 and 18 other entries of the table as it stands, refills
  // it three times and rewinds the position; the other 36 entries and the
  // normal cache survive. The seed lies in [0, 1): any other value, NaN and
  // the infinities included, throws std::invalid_argument and changes nothing.
  void seedGenerator(double seed);

  // Next entry of the table, refilling it every 54 draws (the block every
  // drawsPerBlock); in [0, 1].
  double uniform01() {
    if (++positionFromEnd_ >= 0) [[unlikely]]
      refillForNextDraw();
    return blockEnd()[positionFromEnd_];
  }

  // The next scratch.size() values of uniform01, leaving the same state as
  // that many calls. When they lie in the block as it stands the view is into
  // the block, valid until the next draw; else they are copied into scratch.
  std::span<const double> viewUniform01(std::span<double> scratch) {
    const auto left = static_cast<std::size_t>(-1 - positionFromEnd_);
    if (scratch.size() > left) {
      // Draw by draw: for a short block, cheaper than copying it piecewise.
      for (double& draw : scratch) draw = uniform01();
      return scratch;
    }
    const double* const first = blockEnd() + positionFromEnd_ + 1;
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
  // influences a value the generator returns.
  std::uint64_t drawsSinceSeeding() const {
    return blocksSinceSeeding_ * drawsPerBlock + static_cast<std::uint64_t>(drawsFromBlock());
  }

  // The table as it stands, and the entry of it that the last draw returned
  // (0 when none has since the seeding).
  std::array<double, tableSize> randomTable() const;
  int tablePosition() const { return drawsFromBlock() - currentTable() * drawsPerRefill; }
  bool hasCachedNormal() const { return hasCachedNormal_; }

 private:
  // The wrap from the block's last entry to a new block.
  void refillForNextDraw();

  // Makes table 0 of the block the given one and generates the rest from it.
  void startBlock(const std::array<double, tableSize>& first);

  // Tables 1.. of the block, each from the one before.
  void generateAfterTableZero();

  int drawsFromBlock() const { return static_cast<int>(drawsPerBlock + 1 + positionFromEnd_); }
  int currentTable() const {
    return drawsFromBlock() == 0 ? 0 : (drawsFromBlock() - 1) / drawsPerRefill;
  }

  // Entries are addressed from the end, so that the step to the next entry
  // also tells whether the block is used up.
  const double* blockEnd() const { return block_.data() + drawsPerBlock; }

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
    if (positionFromEnd_ >= 0) [[unlikely]] {  // a new block falls due before the second
      positionFromEnd_ -= 2;
      const double first = uniform01();
      return DoublePair{first, uniform01()};
    }
    return loadPair(blockEnd() + positionFromEnd_ - 1);
  }

  // Entries 1..54 of each table of the block, table by table; every one in [0, 1].
  std::array<double, drawsPerBlock> block_{};
  std::array<double, tablesPerBlock> entryZero_{};       // entry 0 of each table
  std::ptrdiff_t positionFromEnd_ = -drawsPerBlock - 1;  // drawsFromBlock() - drawsPerBlock - 1
  double cachedNormal_ = 0.0;                            // normal made but not yet returned
  bool hasCachedNormal_ = false;                         // cachedNormal_ is pending
  std::uint64_t blocksSinceSeeding_ = 0;                 // blocks made by draws, not by seeding
};

}  // namespace hybrid
