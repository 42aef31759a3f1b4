// The mechanical designs of the CEC 2020 real-world suite against the organisers' values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems/cec2020/rc15.h"
#include "problems/cec2020/rc16.h"
#include "problems/cec2020/rc17.h"
#include "problems/cec2020/rc18.h"
#include "problems/cec2020/rc19.h"
#include "problems/cec2020/rc20.h"
#include "problems/cec2020/rc21.h"
#include "problems/cec2020/rc22.h"
#include "problems/cec2020/rc23.h"
#include "problems/cec2020/rc25.h"
#include "problems/cec2020/rc26.h"
#include "problems/cec2020/rc28.h"
#include "problems/cec2020/rc29.h"
#include "problems/cec2020/rc30.h"
#include "problems/cec2020/rc31.h"
#include "problems/cec2020/rc32.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

template <typename Visit>
void forEachMechanicalDesign(Visit visit) {
  visit.template operator()<RC15>();
  visit.template operator()<RC16>();
  visit.template operator()<RC17>();
  visit.template operator()<RC18>();
  visit.template operator()<RC19>();
  visit.template operator()<RC20>();
  visit.template operator()<RC21>();
  visit.template operator()<RC22>();
  visit.template operator()<RC23>();
  visit.template operator()<RC25>();
  visit.template operator()<RC26>();
  visit.template operator()<RC28>();
  visit.template operator()<RC29>();
  visit.template operator()<RC30>();
  visit.template operator()<RC31>();
  visit.template operator()<RC32>();
}

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points = test_support::readReferencePoints("data/cec2020/reference-values.csv");
  return points;
}

TEST(Cec2020MechanicalDesignTest, EveryValueEqualsTheReferenceAtAll23Points) {
  forEachMechanicalDesign([]<typename P>() {
    SCOPED_TRACE(P::name);
    const std::vector<ReferencePoint>& rows = referencePoints().at(std::string(P::name));
    EXPECT_EQ(rows.size(), 23u);
    test_support::expectReferenceValues<P>(rows);
  });
}

}  // namespace
}  // namespace hybrid::cec2020
