#pragma once

#include <array>
#include <cstddef>

#include "problems/cec2020/power_flow.h"
#include "problems/cec2020/tables/ps11_b.h"
#include "problems/cec2020/tables/ps11_g.h"
#include "problems/cec2020/tables/ps11_p.h"
#include "problems/cec2020/tables/ps11_q.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

enum class PowerFlowCost {
  activeLoss,     // RC37
  fuel,           // RC38
  fuelAndLosses,  // RC39
};

// Optimal power flow on the 30-bus system: x holds the real parts of V2..V30, their imaginary
// parts, the injections P and Q at buses 2..30, then the generators' P and Q at buses 2, 13,
// 22, 23 and 27. Bus 1 is the slack generator, whose P is Re I1. The 116 equalities are the
// current and power mismatches.
template <PowerFlowCost cost>
struct OptimalPowerFlow {
  static constexpr int dimension = 126;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 116;
  static constexpr Point<dimension> lowerBound = [] {
    Point<dimension> bound = power_flow::filled<dimension>(-1.0);
    for (int j = 116; j < dimension; ++j) bound[j] = 0.0;
    return bound;
  }();
  static constexpr Point<dimension> upperBound = power_flow::filled<dimension>(1.0);
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 116;

  static constexpr std::size_t busCount = 30;

  static double objective(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const double slackPower =
        power_flow::rowTimes(tables::ps11G, tables::ps11B, sparsity, v, 0, power_flow::allFinite(v))
            .re;
    if constexpr (cost == PowerFlowCost::activeLoss) {
      double injected = 0.0;
      for (std::size_t k = 1; k < busCount; ++k) injected = injected + activeInjection(x, k);
      return slackPower + injected;
    } else {
      double fuel = 0.0;
      for (std::size_t t = 0; t < fuelB.size(); ++t) {
        const double p = t == 0 ? slackPower : x[116 + t - 1];
        fuel = fuel + ((0.0 + fuelB[t] * p) + fuelC[t] * (p * p));
      }
      if constexpr (cost == PowerFlowCost::fuel) return fuel;
      const std::array<double, busCount> generated = generatedPower(x, slackPower);
      double losses = 0.0;
      for (std::size_t k = 0; k < busCount; ++k) {
        losses = losses + (generated[k] - tables::ps11P[k]);
      }
      return fuel + 0.75 * losses;
    }
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> current =
        power_flow::product(tables::ps11G, tables::ps11B, sparsity, v);
    power_flow::Buses<busCount> power{};
    for (std::size_t k = 1; k < busCount; ++k) {
      power[k] = {activeInjection(x, k), reactiveInjection(x, k)};
    }
    std::array<double, equalityCount> h{};
    power_flow::currentMismatches(current, v, power, 1, h);
    // Bus 1 is not among the equalities, so its generator's P plays no part here.
    const std::array<double, busCount> generatedP = generatedPower(x, 0.0);
    std::array<double, busCount> generatedQ{};
    for (std::size_t d = 0; d < generatorBuses.size(); ++d) {
      generatedQ[generatorBuses[d]] = x[121 + d];
    }
    constexpr std::size_t count = busCount - 1;
    for (std::size_t k = 1; k < busCount; ++k) {
      h[2 * count + k - 1] = (power[k].re - generatedP[k]) + tables::ps11P[k];
      h[3 * count + k - 1] = (power[k].im - generatedQ[k]) + tables::ps11Q[k];
    }
    return h;
  }

 private:
  // The generators' buses 2, 13, 22, 23 and 27, from 0, and their costs b p + c p^2, the
  // slack bus's first.
  static constexpr std::array<std::size_t, 5> generatorBuses = {1, 12, 21, 22, 26};
  static constexpr power_flow::Sparsity<busCount> sparsity =
      power_flow::sparsityOf<busCount>(tables::ps11G, tables::ps11B);
  static constexpr std::array<double, 6> fuelB = {2, 1.75, 1, 3.25, 3, 3};
  static constexpr std::array<double, 6> fuelC = {0.02, 0.0175, 0.0625, 0.00834, 0.025, 0.0025};

  static power_flow::Buses<busCount> voltages(const Point<dimension>& x) {
    return power_flow::voltagesAfter<busCount>({1.0, 0.0}, x);
  }
  // P_k = x_{k+58} and Q_k = x_{k+87} for bus k from 1 (x59..x87 and x88..x116).
  static double activeInjection(const Point<dimension>& x, std::size_t k) { return x[k + 57]; }
  static double reactiveInjection(const Point<dimension>& x, std::size_t k) { return x[k + 86]; }

  // P at every bus: the slack's as given, x117..x121 at the other generators, 0 elsewhere.
  static std::array<double, busCount> generatedPower(const Point<dimension>& x, double slack) {
    std::array<double, busCount> p{};
    p[0] = slack;
    for (std::size_t d = 0; d < generatorBuses.size(); ++d) p[generatorBuses[d]] = x[116 + d];
    return p;
  }
};

}  // namespace hybrid::cec2020
