#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "problems/problem.h"

namespace hybrid::cec2020 {

// Doubles given by their IEEE bits, as the tables that fix them print them.
template <std::size_t n>
constexpr std::array<double, n> doublesFromBits(const std::array<std::uint64_t, n>& bits) {
  std::array<double, n> values{};
  for (std::size_t i = 0; i < n; ++i) values[i] = std::bit_cast<double>(bits[i]);
  return values;
}

// RC44: the layout of 15 wind turbines on a 2000 m square site. f is minus the expected power
// of the farm, with Jensen wakes over 24 wind sectors of Weibull-distributed speed; the 91
// inequalities keep turbines 1..14 at least 200 m apart. x = (X1, Y1, ..., X15, Y15).
struct RC44 {
  static constexpr std::string_view name = "RC44";
  static constexpr double fstar = -6273.1715;
  static constexpr int dimension = 30;
  static constexpr int inequalityCount = 91;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = [] {
    Point<dimension> bound{};
    bound.fill(40.0);
    return bound;
  }();
  static constexpr Point<dimension> upperBound = [] {
    Point<dimension> bound{};
    bound.fill(1960.0);
    return bound;
  }();
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  // The organisers count all 105 pairs, although turbine 15's spacings are never computed.
  static constexpr int declaredConstraintCount = 105;

  static constexpr int turbineCount = 15;
  static constexpr int sectorCount = 24;
  static constexpr double rotorRadius = 40.0;
  static constexpr double wakeSpreading = 0.01;
  // 1 - sqrt(1 - 0.8), the axial induction of a thrust coefficient of 0.8, as computed in double.
  static constexpr double axialInduction = std::bit_cast<double>(std::uint64_t{0x3FE1B06D1D200914});

  // Weibull scale c_n and frequency of sector n, whose wind blows from (n - 0.5) * 15 degrees.
  static constexpr std::array<double, sectorCount> weibullScale = {
      7, 5, 5, 5, 5, 4, 5, 6, 7, 7, 8, 9.5, 10, 8.5, 8.5, 6.5, 4.6, 2.6, 8, 5, 6.4, 5.2, 4.5, 3.9};
  static constexpr std::array<double, sectorCount> sectorFrequency = {
      0.0003, 0.0072, 0.0237, 0.0242, 0.0222, 0.0301, 0.0397, 0.0268,
      0.0626, 0.0801, 0.1025, 0.1445, 0.1909, 0.1162, 0.0793, 0.0082,
      0.0041, 0.0008, 0.0010, 0.0005, 0.0013, 0.0031, 0.0085, 0.0222};
  // The sector's cosd and sind as Octave computes them: the same angle may differ in the last
  // bit from one sector to another, and from cos of the angle in radians.
  static constexpr std::array<double, sectorCount> directionCosine = doublesFromBits<sectorCount>({
      0x3FEFB9EA92EC689C, 0x3FED906BCF328D46, 0x3FE963268B572492, 0x3FE37AF93F9513EC,
      0x3FD87DE2A6AEA965, 0x3FC0B5150F6DA2D0, 0xBFC0B5150F6DA2D0, 0xBFD87DE2A6AEA965,
      0xBFE37AF93F9513EC, 0xBFE963268B572492, 0xBFED906BCF328D46, 0xBFEFB9EA92EC689C,
      0xBFEFB9EA92EC689B, 0xBFED906BCF328D46, 0xBFE963268B572492, 0xBFE37AF93F9513EA,
      0xBFD87DE2A6AEA963, 0xBFC0B5150F6DA2D0, 0x3FC0B5150F6DA2D0, 0x3FD87DE2A6AEA963,
      0x3FE37AF93F9513EA, 0x3FE963268B572492, 0x3FED906BCF328D46, 0x3FEFB9EA92EC689B,
  });
  static constexpr std::array<double, sectorCount> directionSine = doublesFromBits<sectorCount>({
      0x3FC0B5150F6DA2D0, 0x3FD87DE2A6AEA963, 0x3FE37AF93F9513EA, 0x3FE963268B572492,
      0x3FED906BCF328D46, 0x3FEFB9EA92EC689B, 0x3FEFB9EA92EC689C, 0x3FED906BCF328D46,
      0x3FE963268B572492, 0x3FE37AF93F9513EC, 0x3FD87DE2A6AEA965, 0x3FC0B5150F6DA2D0,
      0xBFC0B5150F6DA2D0, 0xBFD87DE2A6AEA965, 0xBFE37AF93F9513EC, 0xBFE963268B572492,
      0xBFED906BCF328D46, 0xBFEFB9EA92EC689C, 0xBFEFB9EA92EC689B, 0xBFED906BCF328D46,
      0xBFE963268B572492, 0xBFE37AF93F9513EA, 0xBFD87DE2A6AEA963, 0xBFC0B5150F6DA2D0,
  });

  // Whether the wake of an upstream turbine covers one at distance `downwind` along the wind
  // and squared distance `crosswindSquared` across it: reach > sqrt(crosswindSquared) - R.
  // On the wind line the square can come out slightly negative: the organisers' square root
  // is then imaginary and the test holds, where sqrt's NaN would make it fail.
  static bool wakeReaches(double downwind, double crosswindSquared) {
    if (!(downwind > 0.0)) return false;
    if (crosswindSquared < 0.0) return true;
    const double reach = downwind * wakeSpreading + rotorRadius;
    // Away from the wake's edge the square settles it; rounding moves the edge by far less.
    const double edge = (reach + rotorRadius) * (reach + rotorRadius);
    if (crosswindSquared < 0.999 * edge) return true;
    if (crosswindSquared > 1.001 * edge) return false;
    return reach > std::sqrt(crosswindSquared) - rotorRadius;
  }

  static double objective(const Point<dimension>& x) {
    const Layout layout(x);
    const Tables& tables = powerTables();
    double power = 0.0;
    for (int n = 0; n < sectorCount; ++n) {
      const std::array<double, turbineCount> deficit = wakeDeficits(layout, n);
      double sectorPower = 0.0;
      for (int i = 0; i < turbineCount; ++i) {
        // A turbine outside every wake sees the sector's own wind, whose power is tabled.
        sectorPower += deficit[i] == 0.0
                           ? tables.freeStreamPower[n]
                           : turbinePower(weibullScale[n] * (1.0 - std::sqrt(deficit[i])));
      }
      power = power + sectorFrequency[n] * sectorPower;
    }
    return -power;
  }

  // 200 - distance for the pairs i < j of turbines 1..14, in order (1,2), (1,3), ..., (13,14).
  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    std::array<double, inequalityCount> g{};
    int k = 0;
    for (int i = 0; i < turbineCount - 1; ++i) {
      for (int j = i + 1; j < turbineCount - 1; ++j) {
        const double dx = x[2 * i] - x[2 * j];
        const double dy = x[2 * i + 1] - x[2 * j + 1];
        g[k++] = 200.0 - std::sqrt(dx * dx + dy * dy);
      }
    }
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr int binCount = 35;  // (14 - 3.5) / 0.3 speed bins of 0.3 m/s below rated speed

  // The offsets X_i - X_j, Y_i - Y_j and squared distances of the pairs i < j, which do not
  // depend on the sector; the pair j, i has the opposite offsets and the same distance.
  struct Layout {
    explicit Layout(const Point<dimension>& x) {
      for (int i = 0; i < turbineCount; ++i) {
        for (int j = i + 1; j < turbineCount; ++j) {
          dx[i][j] = x[2 * i] - x[2 * j];
          dy[i][j] = x[2 * i + 1] - x[2 * j + 1];
          squaredDistance[i][j] = dx[i][j] * dx[i][j] + dy[i][j] * dy[i][j];
        }
      }
    }
    std::array<std::array<double, turbineCount>, turbineCount> dx;
    std::array<std::array<double, turbineCount>, turbineCount> dy;
    std::array<std::array<double, turbineCount>, turbineCount> squaredDistance;
  };

  // For each turbine, the sum over the turbines upwind of it, in index order, of the squared
  // speed deficits that their wakes cause in sector n. Swapping a pair negates d exactly and
  // keeps rho, so one pass over the pairs i < j finds the wake either way; turbine t then
  // receives from 1..t-1 before t+1..15, the organisers' order.
  static std::array<double, turbineCount> wakeDeficits(const Layout& layout, int n) {
    std::array<double, turbineCount> sum{};
    for (int i = 0; i < turbineCount; ++i) {
      for (int j = i + 1; j < turbineCount; ++j) {
        const double d = directionCosine[n] * layout.dx[i][j] + directionSine[n] * layout.dy[i][j];
        const double rho = layout.squaredDistance[i][j] - d * d;
        if (wakeReaches(d, rho)) {
          sum[i] = sum[i] + squaredDeficit(d);
        } else if (wakeReaches(-d, rho)) {
          sum[j] = sum[j] + squaredDeficit(-d);
        }
      }
    }
    return sum;
  }

  // Jensen's deficit a / (1 + kappa d / R)^2 at distance d downwind, squared.
  static double squaredDeficit(double d) {
    const double b = 1.0 + (wakeSpreading * d) / rotorRadius;
    const double deficit = axialInduction / (b * b);
    return deficit * deficit;
  }

  // What does not depend on the point: the bins' edges 3.5 + k * 0.3, each bin's power at its
  // centre, and a turbine's power in each sector's undisturbed wind.
  struct Tables {
    std::array<double, binCount + 1> edge;
    std::array<double, binCount> binPower;
    std::array<double, sectorCount> freeStreamPower;
  };

  static const Tables& powerTables() {
    static const Tables tables = [] {
      Tables t{};
      for (int k = 0; k <= binCount; ++k) t.edge[k] = 3.5 + static_cast<double>(k) * 0.3;
      for (int k = 0; k < binCount; ++k) {
        const double e = std::exp((t.edge[k] + t.edge[k + 1]) / 2.0 - 7.5);
        t.binPower[k] = (1500.0 * e) / (5.0 + e);
      }
      // Without a wake the reduced scale c * (1 - 0) is c itself.
      for (int n = 0; n < sectorCount; ++n) t.freeStreamPower[n] = turbinePower(t, weibullScale[n]);
      return t;
    }();
    return tables;
  }

  static double turbinePower(double scale) { return turbinePower(powerTables(), scale); }

  // The expected power of one turbine whose wind has Weibull scale `scale` and shape 2: each
  // bin's power times the probability of its speeds, then 1500 from rated to cut-out speed.
  // The upper edge of one bin is the lower edge of the next, so each exp is computed once.
  static double turbinePower(const Tables& t, double scale) {
    double power = 0.0;
    double below = exceedance(t.edge[0], scale);
    for (int k = 0; k < binCount; ++k) {
      const double above = exceedance(t.edge[k + 1], scale);
      power = power + t.binPower[k] * (below - above);
      below = above;
    }
    return power + 1500.0 * (exceedance(14.0, scale) - exceedance(25.0, scale));
  }

  // exp(-(v / c)^2), the probability that the wind exceeds v.
  static double exceedance(double v, double scale) {
    const double q = v / scale;
    return std::exp(-(q * q));
  }
};

static_assert(Problem<RC44>);

}  // namespace hybrid::cec2020
