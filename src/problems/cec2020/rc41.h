#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "problems/cec2020/microgrid.h"
#include "problems/cec2020/power_flow.h"
#include "problems/cec2020/tables/ps2_b.h"
#include "problems/cec2020/tables/ps2_g.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC41: the power flow of the 38-bus microgrid connected to the grid at bus 1, with fixed
// generation at buses 34..38. x holds the real parts of V2..V38, then their imaginary parts;
// f is the sum of the squared power mismatches, the 74 equalities the current mismatches.
struct RC41 {
  static constexpr std::string_view name = "RC41";
  static constexpr double fstar = 0.0;
  static constexpr int dimension = 74;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 74;
  static constexpr Point<dimension> lowerBound = power_flow::filled<dimension>(-1.0);
  static constexpr Point<dimension> upperBound = power_flow::filled<dimension>(1.0);
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 74;

  static constexpr std::size_t busCount = 38;

  static double objective(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> current =
        power_flow::product(tables::ps2G, tables::ps2B, sparsity, v);
    return squaredPowerMismatches(v, current, injections(v), 1);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> current =
        power_flow::product(tables::ps2G, tables::ps2B, sparsity, v);
    std::array<double, equalityCount> h{};
    power_flow::currentMismatches(current, v, injections(v), 1, h);
    return h;
  }

 private:
  static constexpr std::size_t firstGeneratorBus = 33;  // bus 34, from 0
  static constexpr power_flow::Sparsity<busCount> sparsity =
      power_flow::sparsityOf<busCount>(tables::ps2G, tables::ps2B);

  static power_flow::Buses<busCount> voltages(const Point<dimension>& x) {
    return power_flow::voltagesAfter<busCount>({1.0, 0.0}, x);
  }

  // P_k = P_dg - L^P_k and Q_k = Q_dg - L^Q_k, with P_dg = 0.2 and Q_dg = 0.18 at buses 34..38.
  static power_flow::Buses<busCount> injections(const power_flow::Buses<busCount>& v) {
    power_flow::Buses<busCount> power{};
    for (std::size_t k = 0; k < busCount; ++k) {
      const bool generator = k >= firstGeneratorBus;
      const power_flow::Complex load = power_flow::loadAt(k, v[k]);
      power[k] = {(generator ? 0.2 : 0.0) - load.re, (generator ? 0.18 : 0.0) - load.im};
    }
    return power;
  }
};

static_assert(Problem<RC41>);

}  // namespace hybrid::cec2020
