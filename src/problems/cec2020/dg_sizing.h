#pragma once

#include <array>
#include <cstddef>

#include "problems/cec2020/power_flow.h"
#include "problems/cec2020/tables/ps2_b.h"
#include "problems/cec2020/tables/ps2_g.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// Distributed generation sized on the 38-bus system, whose loads depend on the voltage: x
// holds the real parts of V2..V38, their imaginary parts, the injections P and Q at buses
// 2..38, then the generators' P at buses 34..38 and, with capacitors, their Q. f is the loss:
// active (without capacitors) or the mean of active and reactive (with them); the 148
// equalities are the current and power mismatches.
template <bool capacitors>
struct DgSizing {
  static constexpr int dimension = capacitors ? 158 : 153;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 148;
  static constexpr Point<dimension> lowerBound = power_flow::filled<dimension>(-1.0);
  static constexpr Point<dimension> upperBound = power_flow::filled<dimension>(1.0);
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 148;

  static constexpr std::size_t busCount = 38;

  // Re and Im of V1 conj(I1) with V1 = 1 are Ir1 and -Ii1; only row 1 of Y V is needed.
  static double objective(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Complex i1 =
        power_flow::rowTimes(tables::ps2G, tables::ps2B, sparsity, v, 0, power_flow::allFinite(v));
    double activeSum = 0.0;
    double reactiveSum = 0.0;
    for (std::size_t k = 1; k < busCount; ++k) {
      activeSum = activeSum + activeInjection(x, k);
      reactiveSum = reactiveSum + reactiveInjection(x, k);
    }
    if constexpr (capacitors) {
      return 0.5 * (i1.re + activeSum) + 0.5 * ((-i1.im) + reactiveSum);
    } else {
      return i1.re + activeSum;
    }
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> current =
        power_flow::product(tables::ps2G, tables::ps2B, sparsity, v);
    power_flow::Buses<busCount> power{};
    for (std::size_t k = 1; k < busCount; ++k) {
      power[k] = {activeInjection(x, k), reactiveInjection(x, k)};
    }
    std::array<double, equalityCount> h{};
    power_flow::currentMismatches(current, v, power, 1, h);
    constexpr std::size_t count = busCount - 1;
    for (std::size_t k = 1; k < busCount; ++k) {
      const power_flow::Complex load = power_flow::loadAt(k, v[k]);
      const bool generator = k >= firstGeneratorBus;
      const double generatedP = generator ? x[k + 115] : 0.0;
      h[2 * count + k - 1] = (power[k].re - generatedP) + load.re;
      if constexpr (capacitors) {
        const double generatedQ = generator ? x[k + 120] : 0.0;
        h[3 * count + k - 1] = (power[k].im - generatedQ) + load.im;
      } else {
        h[3 * count + k - 1] = power[k].im + load.im;
      }
    }
    return h;
  }

 private:
  static constexpr std::size_t firstGeneratorBus = 33;  // bus 34, from 0
  static constexpr power_flow::Sparsity<busCount> sparsity =
      power_flow::sparsityOf<busCount>(tables::ps2G, tables::ps2B);

  static power_flow::Buses<busCount> voltages(const Point<dimension>& x) {
    return power_flow::voltagesAfter<busCount>({1.0, 0.0}, x);
  }
  // P_k = x_{k+73}, Q_k = x_{k+110}, bus k from 0.
  static double activeInjection(const Point<dimension>& x, std::size_t k) { return x[k + 73]; }
  static double reactiveInjection(const Point<dimension>& x, std::size_t k) { return x[k + 110]; }
};

}  // namespace hybrid::cec2020
