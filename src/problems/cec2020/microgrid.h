#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "problems/cec2020/power_flow.h"
#include "problems/cec2020/tables/ps14_linedata.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// The microgrids' power flow residual: the sum of the squared active mismatches
// P_k - Re(V_k conj I_k), then of the reactive ones, over buses first..n (from 0).
template <std::size_t n>
double squaredPowerMismatches(const power_flow::Buses<n>& v, const power_flow::Buses<n>& current,
                              const power_flow::Buses<n>& power, std::size_t first) {
  double active = 0.0;
  double reactive = 0.0;
  for (std::size_t k = first; k < n; ++k) {
    const double a = power[k].re - ((v[k].re * current[k].re) + (v[k].im * current[k].im));
    active = active + a * a;
  }
  for (std::size_t k = first; k < n; ++k) {
    const double b = power[k].im - ((v[k].im * current[k].re) - (v[k].re * current[k].im));
    reactive = reactive + b * b;
  }
  return active + reactive;
}

enum class MicrogridGoal {
  powerFlow,     // RC40: the power flow itself, with fixed droop gains
  activeLoss,    // RC42: the droop gains that least lose active power
  reactiveLoss,  // RC43: the mean of the active and reactive losses
};

// The islanded 38-bus microgrid, whose line reactances scale with the frequency w: x holds
// the real parts of V2..V38, their imaginary parts, w, V1 - 1e-5 and, where they are
// variables, the droop gains P_c and Q_c of the generators at buses 34..38. The 76
// equalities are the current mismatches at every bus.
template <MicrogridGoal goal>
struct IslandedMicrogrid {
  static constexpr bool droopVariables = goal != MicrogridGoal::powerFlow;
  static constexpr int dimension = droopVariables ? 86 : 76;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 76;
  static constexpr Point<dimension> lowerBound = [] {
    Point<dimension> bound = power_flow::filled<dimension>(-1.0);
    for (int j = 74; j < dimension; ++j) bound[j] = 0.0;
    return bound;
  }();
  static constexpr Point<dimension> upperBound = [] {
    Point<dimension> bound = power_flow::filled<dimension>(1.0);
    for (int j = 74; j < dimension; ++j) bound[j] = j < 76 ? 2.0 : 500.0;
    return bound;
  }();
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 76;

  static constexpr std::size_t busCount = 38;
  // RC40's gains, 1 / droop coefficient.
  static constexpr std::array<double, 5> fixedActiveGain = {
      1.0 / 5.102e-03, 1.0 / 1.502e-03, 1.0 / 4.506e-03, 1.0 / 2.253e-03, 1.0 / 2.253e-03};
  static constexpr std::array<double, 5> fixedReactiveGain = {1.0 / 0.05, 1.0 / 0.03, 1.0 / 0.05,
                                                              1.0 / 0.01, 1.0 / 0.1};

  static double objective(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> power = injections(x, v);
    if constexpr (goal == MicrogridGoal::powerFlow) {
      return squaredPowerMismatches(v, currents(x, v), power, 0);
    } else {
      double active = 0.0;
      double reactive = 0.0;
      for (const power_flow::Complex& s : power) {
        active = active + s.re;
        reactive = reactive + s.im;
      }
      if constexpr (goal == MicrogridGoal::activeLoss) return active;
      return 0.5 * (reactive + active);
    }
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    std::array<double, equalityCount> h{};
    power_flow::currentMismatches(currents(x, v), v, injections(x, v), 0, h);
    return h;
  }

 private:
  static constexpr std::size_t firstGeneratorBus = 33;  // bus 34, from 0
  static constexpr std::size_t lineCount = tables::ps14LinedataRows;

  // Y is not zero at the two ends of each line and on their diagonal entries.
  static constexpr power_flow::Sparsity<busCount> admittanceSparsity = [] {
    power_flow::Matrix<busCount> connected{};
    for (std::size_t l = 0; l < lineCount; ++l) {
      const double* line = tables::ps14Linedata.data() + l * tables::ps14LinedataColumns;
      const auto from = static_cast<std::size_t>(line[0]) - 1;
      const auto to = static_cast<std::size_t>(line[1]) - 1;
      for (const std::size_t entry : {from * busCount + to, to * busCount + from,
                                      from * busCount + from, to * busCount + to}) {
        connected[entry] = 1.0;
      }
    }
    return power_flow::sparsityOf<busCount>(connected, connected);
  }();

  static double frequency(const Point<dimension>& x) { return x[74]; }

  // V1 = x76 + 1e-5, a real voltage.
  static power_flow::Buses<busCount> voltages(const Point<dimension>& x) {
    return power_flow::voltagesAfter<busCount>({x[75] + 1e-5, 0.0}, x);
  }

  static double activeGain(const Point<dimension>& x, std::size_t d) {
    if constexpr (droopVariables) return x[76 + d];
    return fixedActiveGain[d];
  }
  static double reactiveGain(const Point<dimension>& x, std::size_t d) {
    if constexpr (droopVariables) return x[81 + d];
    return fixedReactiveGain[d];
  }

  // P_k = P_c (1 - w) - L^P_k and Q_k = Q_c (1 - sqrt(Vr^2 + Vi^2)) - L^Q_k: the droop term's
  // modulus is the code's square root, the load's the library's hypot.
  static power_flow::Buses<busCount> injections(const Point<dimension>& x,
                                                const power_flow::Buses<busCount>& v) {
    const double w = frequency(x);
    power_flow::Buses<busCount> power{};
    for (std::size_t k = 0; k < busCount; ++k) {
      const bool generator = k >= firstGeneratorBus;
      const double pc = generator ? activeGain(x, k - firstGeneratorBus) : 0.0;
      const double qc = generator ? reactiveGain(x, k - firstGeneratorBus) : 0.0;
      const power_flow::Complex load = power_flow::loadAt(k, v[k]);
      const double magnitude = std::sqrt(v[k].re * v[k].re + v[k].im * v[k].im);
      power[k] = {pc * (1.0 - w) - load.re, qc * (1.0 - magnitude) - load.im};
    }
    return power;
  }

  // Y V with the code's ybus: each line's admittance 1 / (r + i X w) subtracted off the
  // diagonal and added to both its buses' diagonal entries, the lines in order.
  static power_flow::Buses<busCount> currents(const Point<dimension>& x,
                                              const power_flow::Buses<busCount>& v) {
    const double w = frequency(x);
    power_flow::Matrix<busCount> g{};
    power_flow::Matrix<busCount> b{};
    for (std::size_t l = 0; l < lineCount; ++l) {
      const double* line = tables::ps14Linedata.data() + l * tables::ps14LinedataColumns;
      const auto from = static_cast<std::size_t>(line[0]) - 1;
      const auto to = static_cast<std::size_t>(line[1]) - 1;
      const power_flow::Complex y =
          power_flow::Complex{1.0, 0.0} / power_flow::Complex{line[2], line[3] * w};
      g[from * busCount + to] = g[from * busCount + to] - y.re;
      b[from * busCount + to] = b[from * busCount + to] - y.im;
      g[to * busCount + from] = g[from * busCount + to];
      b[to * busCount + from] = b[from * busCount + to];
      g[from * busCount + from] = g[from * busCount + from] + y.re;
      b[from * busCount + from] = b[from * busCount + from] + y.im;
      g[to * busCount + to] = g[to * busCount + to] + y.re;
      b[to * busCount + to] = b[to * busCount + to] + y.im;
    }
    return power_flow::product(g, b, admittanceSparsity, v);
  }
};

}  // namespace hybrid::cec2020
