// The total violation of inequalities alone, compiled and in the run-time form: the excesses
// in index order, met constraints (-0.0 included) adding nothing, a NaN anywhere infinite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "problems/problem.h"
#include "problems/run_time_form.h"

namespace hybrid {
namespace {

// Its inequalities are its variables, so that a point sets each g.
template <int size>
struct Passthrough {
  static constexpr int dimension = size;
  static constexpr int inequalityCount = size;
  static constexpr int equalityCount = 0;
  static constexpr Point<size> lowerBound{};
  static constexpr Point<size> upperBound{};
  static double objective(const Point<size>&) { return 0.0; }
  static Point<size> inequalities(const Point<size>& x) { return x; }
  static std::array<double, 0> equalities(const Point<size>&) { return {}; }
};

template <int size>
double compiledViolation(const std::vector<double>& g) {
  Point<size> x{};
  std::copy(g.begin(), g.end(), x.begin());
  return constraintViolationAt<Passthrough<size>>(x);
}

template <int size>
double runTimeViolation(const std::vector<double>& g) {
  return Evaluator<RunTimeForm<Passthrough<size>>>(RunTimeForm<Passthrough<size>>{}).violation(g);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct ViolationCase {
  std::string name;
  std::vector<double> g;  // 4 values, or 3 for the odd count
  double violation;
};

class ViolationTest : public testing::TestWithParam<ViolationCase> {};

TEST_P(ViolationTest, CompiledAndRunTimeFormsGiveTheSameExactTotal) {
  const ViolationCase& c = GetParam();
  const bool odd = c.g.size() == 3;
  const double compiled = odd ? compiledViolation<3>(c.g) : compiledViolation<4>(c.g);
  const double runTime = odd ? runTimeViolation<3>(c.g) : runTimeViolation<4>(c.g);
  for (const double total : {compiled, runTime}) {
    EXPECT_EQ(total, c.violation);
    EXPECT_FALSE(std::signbit(total));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inequalities, ViolationTest,
    testing::Values(
        ViolationCase{"AllMetWithSignedZeros", {-0.0, 0.0, -1.0, -0.0}, 0.0},
        ViolationCase{"OddCountAllMet", {-0.0, -2.0, -0.0}, 0.0},
        ViolationCase{"FirstOfAPair", {0.5, -1.0, -1.0, -1.0}, 0.5},
        ViolationCase{"SecondOfAPair", {-1.0, 0.5, -1.0, -1.0}, 0.5},
        ViolationCase{"LastOfAnOddCount", {-1.0, -1.0, 0.25}, 0.25},
        // Any other order or grouping of these sums gives another double.
        ViolationCase{"InIndexOrder", {0.1, 0.1, 0.4, 0.3}, (((0.0 + 0.1) + 0.1) + 0.4) + 0.3},
        ViolationCase{"OddCountInIndexOrder", {0.1, 0.2, 0.3}, ((0.0 + 0.1) + 0.2) + 0.3},
        ViolationCase{"NaNFirstOfAPair", {nan, -1.0, -1.0, -1.0}, inf},
        ViolationCase{"NaNSecondOfAPair", {-1.0, -1.0, -1.0, nan}, inf},
        ViolationCase{"NaNLastOfAnOddCount", {-1.0, -1.0, nan}, inf}),
    [](const testing::TestParamInfo<ViolationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hybrid
