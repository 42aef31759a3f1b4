#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "problems/cec2020/power_flow.h"
#include "problems/cec2020/tables/ps1_b.h"
#include "problems/cec2020/tables/ps1_g.h"
#include "problems/cec2020/tables/ps1_p.h"
#include "problems/cec2020/tables/ps1_q.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC34: single-phase distributed generation sized to balance the phases at the transformer.
// Buses 1 to 3 are the source's three phases; x holds the real parts of V4..V30, their
// imaginary parts, the injections P and Q at buses 4..30, then the generators' P and Q at
// buses 9, 16, 21, 24 and 30. f is the zero- plus the negative-sequence current at the feeder;
// the 108 equalities are the current and power mismatches.
struct RC34 {
  static constexpr std::string_view name = "RC34";
  static constexpr double fstar = 0.0;
  static constexpr int dimension = 118;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 108;
  static constexpr Point<dimension> lowerBound = power_flow::filled<dimension>(-1.0);
  static constexpr Point<dimension> upperBound = power_flow::filled<dimension>(1.0);
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 108;

  static constexpr std::size_t busCount = 30;
  // exp(i 4 pi / 3) and exp(i 2 pi / 3) as Octave computes them, from glibc's sincos.
  static constexpr power_flow::Complex e1 = {std::bit_cast<double>(0xBFE0000000000004ULL),
                                             std::bit_cast<double>(0xBFEBB67AE8584CA8ULL)};
  static constexpr power_flow::Complex e2 = {std::bit_cast<double>(0xBFDFFFFFFFFFFFFCULL),
                                             std::bit_cast<double>(0x3FEBB67AE8584CABULL)};

  static double objective(const Point<dimension>& x) {
    using power_flow::Complex;
    const power_flow::Buses<busCount> v = voltages(x);
    const bool finite = power_flow::allFinite(v);
    const auto row = [&](std::size_t i) {
      return power_flow::rowTimes(tables::ps1G, tables::ps1B, sparsity, v, i, finite);
    };
    const Complex i1 = row(0);
    const Complex i2 = row(1);
    const Complex i3 = row(2);
    return power_flow::modulus((i1 + i2) + i3) + power_flow::modulus((i1 + e1 * i2) + e2 * i3);
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>&) { return {}; }

  static std::array<double, equalityCount> equalities(const Point<dimension>& x) {
    const power_flow::Buses<busCount> v = voltages(x);
    const power_flow::Buses<busCount> current =
        power_flow::product(tables::ps1G, tables::ps1B, sparsity, v);
    power_flow::Buses<busCount> power{};
    for (std::size_t k = firstFreeBus; k < busCount; ++k) {
      power[k] = {x[k + 51], x[k + 78]};
    }
    std::array<double, equalityCount> h{};
    power_flow::currentMismatches(current, v, power, firstFreeBus, h);
    std::array<double, busCount> generatedP{};
    std::array<double, busCount> generatedQ{};
    for (std::size_t d = 0; d < generatorBuses.size(); ++d) {
      generatedP[generatorBuses[d]] = x[108 + d];
      generatedQ[generatorBuses[d]] = x[113 + d];
    }
    constexpr std::size_t count = busCount - firstFreeBus;
    for (std::size_t k = firstFreeBus; k < busCount; ++k) {
      h[2 * count + k - firstFreeBus] = (power[k].re - generatedP[k]) - tables::ps1P[k];
      h[3 * count + k - firstFreeBus] = (power[k].im - generatedQ[k]) - tables::ps1Q[k];
    }
    return h;
  }

 private:
  static constexpr std::size_t firstFreeBus = 3;  // bus 4, from 0
  static constexpr power_flow::Sparsity<busCount> sparsity =
      power_flow::sparsityOf<busCount>(tables::ps1G, tables::ps1B);
  static constexpr std::array<std::size_t, 5> generatorBuses = {8, 15, 20, 23, 29};

  // V1 = 1, V2 = e1, V3 = e2, then V_k = (x_{k-3}, x_{k+24}).
  static power_flow::Buses<busCount> voltages(const Point<dimension>& x) {
    power_flow::Buses<busCount> v{};
    v[0] = {1.0, 0.0};
    v[1] = e1;
    v[2] = e2;
    for (std::size_t k = firstFreeBus; k < busCount; ++k) v[k] = {x[k - 3], x[k + 24]};
    return v;
  }
};

static_assert(Problem<RC34>);

}  // namespace hybrid::cec2020
