// The wind farm RC44 and the inverter problems RC45 to RC50 against the organisers' values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "problems/cec2020/rc44.h"
#include "problems/cec2020/rc45.h"
#include "problems/cec2020/rc46.h"
#include "problems/cec2020/rc47.h"
#include "problems/cec2020/rc48.h"
#include "problems/cec2020/rc49.h"
#include "problems/cec2020/rc50.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points =
      test_support::readReferencePoints("data/cec2020/reference-values-C.csv");
  return points;
}

template <typename P>
const std::vector<ReferencePoint>& rowsOf() {
  return referencePoints().at(std::string(P::name));
}

template <typename P>
class PartC : public testing::Test {};

struct ProblemName {
  template <typename P>
  static std::string GetName(int) {
    return std::string(P::name);
  }
};

using Problems = testing::Types<RC44, RC45, RC46, RC47, RC48, RC49, RC50>;
TYPED_TEST_SUITE(PartC, Problems, ProblemName);

TYPED_TEST(PartC, GivesTheReferenceValuesAtEveryPoint) {
  test_support::expectReferenceValues<TypeParam>(rowsOf<TypeParam>());
}

}  // namespace
}  // namespace hybrid::cec2020
