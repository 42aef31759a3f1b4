#pragma once

#include <bit>
#include <cstring>

// Two doubles processed together, in GCC's portable vector extension (SSE2 on
// x86-64). The program's only SIMD: used where a plain loop does not vectorise
// and lane-wise IEEE operations give exactly the scalar results.
namespace hybrid {

using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));
using PairMask =
    long long __attribute__((vector_size(2 * sizeof(long long))));  // a comparison's lanes

inline DoublePair loadPair(const double* values) {
  DoublePair pair;
  std::memcpy(&pair, values, sizeof pair);
  return pair;
}

// value in the lanes where mask is set, +0.0 in the others.
inline DoublePair maskedPair(PairMask mask, DoublePair value) {
  return std::bit_cast<DoublePair>(mask & std::bit_cast<PairMask>(value));
}

// Bit 0 set where lane 0 of mask is, bit 1 where lane 1 is: one instruction with SSE2.
inline unsigned laneBits(PairMask mask) {
#if defined(__SSE2__)
  return static_cast<unsigned>(__builtin_ia32_movmskpd(std::bit_cast<DoublePair>(mask)));
#else
  return static_cast<unsigned>((mask[0] & 1) | (mask[1] & 2));
#endif
}

inline void storePair(double* values, DoublePair pair) {
  std::memcpy(values, &pair, sizeof pair);
}

}  // namespace hybrid
