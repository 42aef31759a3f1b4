// The power-system problems RC34 to RC43 against the organisers' values, and their tables.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "problems/cec2020/rc34.h"
#include "problems/cec2020/rc35.h"
#include "problems/cec2020/rc36.h"
#include "problems/cec2020/rc37.h"
#include "problems/cec2020/rc38.h"
#include "problems/cec2020/rc39.h"
#include "problems/cec2020/rc40.h"
#include "problems/cec2020/rc41.h"
#include "problems/cec2020/rc42.h"
#include "problems/cec2020/rc43.h"
#include "problems/cec2020/tables/ps11_b.h"
#include "problems/cec2020/tables/ps11_g.h"
#include "problems/cec2020/tables/ps11_p.h"
#include "problems/cec2020/tables/ps11_q.h"
#include "problems/cec2020/tables/ps14_linedata.h"
#include "problems/cec2020/tables/ps1_b.h"
#include "problems/cec2020/tables/ps1_g.h"
#include "problems/cec2020/tables/ps1_p.h"
#include "problems/cec2020/tables/ps1_q.h"
#include "problems/cec2020/tables/ps2_b.h"
#include "problems/cec2020/tables/ps2_g.h"
#include "problems/cec2020/tables/ps2_p.h"
#include "problems/cec2020/tables/ps2_q.h"
#include "support/csv_rows.h"
#include "support/reference_values.h"

namespace hybrid::cec2020 {
namespace {

using test_support::ReferencePoint;

const std::map<std::string, std::vector<ReferencePoint>>& referencePoints() {
  static const auto points =
      test_support::readReferencePoints("data/cec2020/reference-values-D.csv");
  return points;
}

template <typename P>
const std::vector<ReferencePoint>& rowsOf() {
  return referencePoints().at(std::string(P::name));
}

template <typename P>
Point<P::dimension> pointOf(const ReferencePoint& row) {
  return test_support::pointOf<P>(row.x);
}

template <typename P>
class PartD : public testing::Test {};

struct ProblemName {
  template <typename P>
  static std::string GetName(int) {
    return std::string(P::name);
  }
};

using Problems = testing::Types<RC34, RC35, RC36, RC37, RC38, RC39, RC40, RC41, RC42, RC43>;
TYPED_TEST_SUITE(PartD, Problems, ProblemName);

// At w = 0 the line reactances vanish, and Octave multiplied the real Y by V in an order of
// its own: h holds there to 1e-11 only. The lower corner, point 21, has w = 0.
template <typename P>
constexpr bool hasRealAdmittanceAtTheLowerCorner() {
  return P::name == "RC40" || P::name == "RC42" || P::name == "RC43";
}

constexpr int lowerCorner = 21;

TYPED_TEST(PartD, GivesTheReferenceValuesAtEveryPoint) {
  std::vector<ReferencePoint> exact;
  for (const ReferencePoint& row : rowsOf<TypeParam>()) {
    if (hasRealAdmittanceAtTheLowerCorner<TypeParam>() && row.point == lowerCorner) continue;
    exact.push_back(row);
  }
  EXPECT_EQ(exact.size(), hasRealAdmittanceAtTheLowerCorner<TypeParam>() ? 22u : 23u);
  test_support::expectReferenceValues<TypeParam>(exact);
}

TYPED_TEST(PartD, MeetsTheReferenceToTheToleranceWhereTheAdmittanceIsReal) {
  if constexpr (hasRealAdmittanceAtTheLowerCorner<TypeParam>()) {
    const ReferencePoint& row = rowsOf<TypeParam>()[lowerCorner - 1];
    ASSERT_EQ(row.point, lowerCorner);
    const auto x = pointOf<TypeParam>(row);
    ASSERT_EQ(x[74], 0.0);
    EXPECT_EQ(TypeParam::objective(x), row.f);
    const auto h = TypeParam::equalities(x);
    ASSERT_EQ(h.size(), row.h.size());
    for (std::size_t j = 0; j < h.size(); ++j) EXPECT_NEAR(h[j], row.h[j], 1e-11) << "h" << j + 1;
  }
}

// The organisers' declared count is m, with q = 0: the code's placeholder g is no constraint.
// A NaN among the h of the box's centre makes the violation infinite.
TYPED_TEST(PartD, MeanViolationDividesByTheEqualityCount) {
  EXPECT_EQ(TypeParam::inequalityCount, 0);
  EXPECT_EQ(TypeParam::declaredConstraintCount, TypeParam::equalityCount);
  for (const ReferencePoint& row : rowsOf<TypeParam>()) {
    if (hasRealAdmittanceAtTheLowerCorner<TypeParam>() && row.point == lowerCorner) continue;
    double total = 0.0;
    for (const double h : row.h) total += std::fabs(h) > 1e-4 || std::isnan(h) ? std::fabs(h) : 0.0;
    const double expected = std::isnan(total) ? INFINITY : total / TypeParam::equalityCount;
    EXPECT_EQ(constraintViolationAt<TypeParam>(pointOf<TypeParam>(row)), expected)
        << "point " << row.point;
  }
}

// Every compiled table entry is the double that strtod reads from the organisers' text.
struct CompiledTable {
  const char* file;
  std::span<const double> values;
  std::size_t columns;
};

const CompiledTable compiledTables[] = {
    {"FunctionPS1_G.csv", tables::ps1G, tables::ps1GColumns},
    {"FunctionPS1_B.csv", tables::ps1B, tables::ps1BColumns},
    {"FunctionPS1_P.csv", tables::ps1P, tables::ps1PColumns},
    {"FunctionPS1_Q.csv", tables::ps1Q, tables::ps1QColumns},
    {"FunctionPS2_G.csv", tables::ps2G, tables::ps2GColumns},
    {"FunctionPS2_B.csv", tables::ps2B, tables::ps2BColumns},
    {"FunctionPS2_P.csv", tables::ps2P, tables::ps2PColumns},
    {"FunctionPS2_Q.csv", tables::ps2Q, tables::ps2QColumns},
    {"FunctionPS11_G.csv", tables::ps11G, tables::ps11GColumns},
    {"FunctionPS11_B.csv", tables::ps11B, tables::ps11BColumns},
    {"FunctionPS11_P.csv", tables::ps11P, tables::ps11PColumns},
    {"FunctionPS11_Q.csv", tables::ps11Q, tables::ps11QColumns},
    {"FunctionPS14_linedata.csv", tables::ps14Linedata, tables::ps14LinedataColumns},
};

TEST(CompiledTables, HoldTheFilesDoublesBitForBit) {
  for (const CompiledTable& table : compiledTables) {
    const std::string path = std::string("data/cec2020/data/") + table.file;
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    std::size_t entry = 0;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> fields = test_support::split(line, ',');
      ASSERT_EQ(fields.size(), table.columns) << table.file << " line " << entry / table.columns;
      for (const std::string& text : fields) {
        ASSERT_LT(entry, table.values.size()) << table.file << ": more entries than compiled";
        EXPECT_EQ(std::bit_cast<std::uint64_t>(table.values[entry]),
                  std::bit_cast<std::uint64_t>(test_support::parseDouble(text)))
            << table.file << " entry " << entry << " '" << text << "'";
        ++entry;
      }
    }
    EXPECT_EQ(entry, table.values.size()) << table.file;
  }
}

constexpr power_flow::Sparsity<38> ps2Sparsity =
    power_flow::sparsityOf<38>(tables::ps2G, tables::ps2B);

// The voltages of a reference point of the 38-bus problems: V1 = 1, then x as RC35 reads it.
power_flow::Buses<38> voltagesOf(const ReferencePoint& row) {
  return power_flow::voltagesAfter<38>({1.0, 0.0}, pointOf<RC35>(row));
}

// The BLAS's blocks of fused multiply-adds are not a plain running sum: the reference points
// tell the two apart in many rows, so a product summed in order fails the reference test.
TEST(PowerFlowTraps, TheProductIsNotAPlainSum) {
  const power_flow::Buses<38> v = voltagesOf(rowsOf<RC35>().front());
  const power_flow::Buses<38> current =
      power_flow::product(tables::ps2G, tables::ps2B, ps2Sparsity, v);
  int differing = 0;
  for (std::size_t i = 0; i < 38; ++i) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t j = 0; j < 38; ++j) {
      re = re + (tables::ps2G[i * 38 + j] * v[j].re - tables::ps2B[i * 38 + j] * v[j].im);
      im = im + (tables::ps2G[i * 38 + j] * v[j].im + tables::ps2B[i * 38 + j] * v[j].re);
    }
    if (re != current[i].re || im != current[i].im) ++differing;
    EXPECT_NEAR(re, current[i].re, 1e-12 * std::fabs(re) + 1e-15) << "row " << i + 1;
  }
  EXPECT_GE(differing, 10);
}

// Leaving out the zero entries, as the product does with finite voltages, gives the whole
// sum's bits, for every table and many voltages, each drawn from a few magnitudes and signs.
template <std::size_t n>
void expectTheZerosLeftOutChangeNothing(const power_flow::Matrix<n>& g,
                                        const power_flow::Matrix<n>& b) {
  const power_flow::Sparsity<n> sparsity = power_flow::sparsityOf<n>(g, b);
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    constexpr std::array<double, 6> values = {0.0, -0.0, 1e-300, -0.7, 0.31, 1.0};
    const double scale = static_cast<double>(state >> 11) / 9007199254740992.0;
    return (state >> 8) % 4 == 0 ? values[(state >> 4) % values.size()] : 2.0 * scale - 1.0;
  };
  for (int trial = 0; trial < 200; ++trial) {
    power_flow::Buses<n> v{};
    for (power_flow::Complex& z : v) z = {next(), next()};
    for (std::size_t i = 0; i < n; ++i) {
      const power_flow::Complex sparse = power_flow::rowTimes(g, b, sparsity, v, i, true);
      const power_flow::Complex whole = power_flow::rowTimes(g, b, sparsity, v, i, false);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(sparse.re), std::bit_cast<std::uint64_t>(whole.re))
          << "row " << i + 1 << ", trial " << trial;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(sparse.im), std::bit_cast<std::uint64_t>(whole.im))
          << "row " << i + 1 << ", trial " << trial;
    }
  }
}

TEST(PowerFlowProduct, LeavesOutTheZeroEntriesForTheSameBits) {
  expectTheZerosLeftOutChangeNothing<30>(tables::ps1G, tables::ps1B);
  expectTheZerosLeftOutChangeNothing<38>(tables::ps2G, tables::ps2B);
  expectTheZerosLeftOutChangeNothing<30>(tables::ps11G, tables::ps11B);
}

// Leaving out the zero entries is exact only with finite voltages: an infinite one makes the
// zero entries' products NaN, as the whole sum has them.
TEST(PowerFlowTraps, AnInfiniteVoltageReachesEveryRow) {
  power_flow::Buses<38> v = voltagesOf(rowsOf<RC35>().front());
  v[37].re = INFINITY;
  const power_flow::Buses<38> current =
      power_flow::product(tables::ps2G, tables::ps2B, ps2Sparsity, v);
  for (std::size_t i = 0; i < 38; ++i) EXPECT_TRUE(std::isnan(current[i].re)) << "row " << i + 1;
}

// The load model is P0 pow(hypot(Vr, Vi), alpha): RC35's reference power mismatches at the
// loaded buses are x + L to the bit, and at some of them sqrt(Vr Vr + Vi Vi) in place of
// hypot, or six factors in place of pow(u, 6), would give another double.
TEST(PowerFlowTraps, TheLoadsTakeHypotAndPow) {
  int toldBySquareRoot = 0;
  int toldBySixFactors = 0;
  for (const ReferencePoint& row : rowsOf<RC35>()) {
    const power_flow::Buses<38> v = voltagesOf(row);
    for (std::size_t k = 1; k < 33; ++k) {  // buses 2..33; the generators' have no load
      const double hypot = power_flow::modulus(v[k]);
      const double root = std::sqrt(v[k].re * v[k].re + v[k].im * v[k].im);
      for (const auto& [table, injection, equality] :
           {std::tuple{&tables::ps2P, row.x[k + 73], 2 * 37 + k - 1},
            std::tuple{&tables::ps2Q, row.x[k + 110], 3 * 37 + k - 1}}) {
        const double p0 = (*table)[6 * k];
        const double alpha = (*table)[6 * k + 5];
        const double mismatch = injection + p0 * std::pow(hypot, alpha);
        EXPECT_EQ(row.h[equality], mismatch) << "point " << row.point << ", h" << equality + 1;
        if (injection + p0 * std::pow(root, alpha) != mismatch) ++toldBySquareRoot;
        const double sixFactors = ((((hypot * hypot) * hypot) * hypot) * hypot) * hypot;
        if (alpha == 6.0 && injection + p0 * sixFactors != mismatch) ++toldBySixFactors;
      }
    }
  }
  EXPECT_GE(toldBySquareRoot, 1);
  EXPECT_GE(toldBySixFactors, 1);
}

}  // namespace
}  // namespace hybrid::cec2020
