// The optimizer's results are bit-exact only when every operation is rounded
// on its own, in the written order. These tests fail when the build lets the
// compiler fuse multiply-adds or reassociate sums.
#include <gtest/gtest.h>

namespace {

// Volatile so the compiler cannot fold the expressions at compile time.
volatile double nearOneAbove = 1.0 + 0x1p-27;
volatile double nearOneBelow = 1.0 - 0x1p-27;
volatile double minusOne = -1.0;
volatile double one = 1.0;
volatile double twoToThe53 = 0x1p53;

TEST(ExactnessTest, ProductIsRoundedBeforeTheSum) {
  const double a = nearOneAbove;
  const double b = nearOneBelow;
  const double c = minusOne;
  // a * b = 1 - 2^-54 rounds to 1; a fused multiply-add would give -2^-54.
  EXPECT_EQ(a * b + c, 0.0);
}

TEST(ExactnessTest, SumsAreNotReassociated) {
  const double x = one;
  const double y = twoToThe53;
  // 1 + 2^53 rounds to 2^53; reassociated as 1 + (2^53 - 2^53) it would give 1.
  EXPECT_EQ((x + y) - y, 0.0);
}

TEST(ExactnessTest, BuiltWithoutFastMathOrFusedMultiplyAdd) {
#ifdef __FAST_MATH__
  ADD_FAILURE() << "built with -ffast-math";
#endif
#ifdef __FMA__
  ADD_FAILURE() << "built for a target with fused multiply-add (-march=native or -mfma)";
#endif
  SUCCEED();
}

}  // namespace
