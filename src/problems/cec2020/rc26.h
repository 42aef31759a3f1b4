#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>

#include "problems/cec2020/table_entry.h"
#include "problems/problem.h"

namespace hybrid::cec2020 {

// RC26: weight of a four-stage gear box, 22 variables all rounded: tooth numbers, face-width
// indices and gear positions on a grid; 86 inequalities on strength, contact, size, layout,
// face-width selection and the overall speed ratio.
struct RC26 {
  static constexpr std::string_view name = "RC26";
  static constexpr double fstar = 3.5359231973e1;
  static constexpr int dimension = 22;
  static constexpr int inequalityCount = 86;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {6.51, 6.51, 6.51, 6.51, 6.51, 6.51, 6.51, 6.51,
                                                  0.51, 0.51, 0.51, 0.51, 0.51, 0.51, 0.51, 0.51,
                                                  0.51, 0.51, 0.51, 0.51, 0.51, 0.51};
  static constexpr Point<dimension> upperBound = {
      76.49, 76.49, 76.49, 76.49, 76.49, 76.49, 76.49, 76.49, 4.49, 4.49, 4.49,
      4.49,  9.49,  9.49,  9.49,  9.49,  9.49,  9.49,  9.49,  9.49, 9.49, 9.49};
  static constexpr ViolationRule violationRule = ViolationRule::cec2020Mean;
  static constexpr int declaredConstraintCount = 86;

  static double objective(const Point<dimension>& x) {
    const Gearbox box = gearboxAt(x);
    double sum = 0.0;
    for (const Stage& s : box.stages) {
      sum += s.width * (s.distance * s.distance) * (s.pinion * s.pinion + s.gear * s.gear) /
             (s.teeth * s.teeth);
    }
    return pi / 1000.0 * sum;
  }

  static std::array<double, inequalityCount> inequalities(const Point<dimension>& x) {
    const Gearbox box = gearboxAt(x);
    std::array<double, inequalityCount> g{};
    for (std::size_t s = 0; s < 4; ++s) {
      strengthAndLayout(box, s, g);
      faceWidthSelection(box, s, g);
    }
    const auto& [s1, s2, s3, s4] = box.stages;
    const double ratio = 5000.0 * (s1.pinion * s2.pinion * s3.pinion * s4.pinion) /
                         (s1.gear * s2.gear * s3.gear * s4.gear);
    g[84] = 245.0 - ratio;
    g[85] = -255.0 + ratio;
    // A vanishing centre distance makes the strength terms infinite; the code caps them.
    for (double& value : g) {
      if (std::isinf(value)) value = 1000000.0;
    }
    return g;
  }

  static std::array<double, equalityCount> equalities(const Point<dimension>&) { return {}; }

 private:
  static constexpr double pi = std::numbers::pi;
  static constexpr double phi = 20.0 * pi / 180.0;
  static constexpr std::array<double, 4> faceWidths = {3.175, 5.715, 8.255, 12.7};
  static constexpr std::array<double, 9> grid = {12.7, 25.4, 38.1,  50.8, 63.5,
                                                 76.2, 88.9, 101.6, 114.3};

  struct Stage {
    double pinion;    // Np
    double gear;      // Ng
    double width;     // b
    double gearX;     // xg
    double gearY;     // yg
    double distance;  // c
    double teeth;     // S = Np + Ng
  };

  struct Gearbox {
    std::array<Stage, 4> stages;
    double pinionX;  // xp1
    double pinionY;  // yp1
  };

  // Every variable rounded, halves away from zero, the table indices included (from 1).
  static Gearbox gearboxAt(const Point<dimension>& x) {
    Point<dimension> y{};
    for (int k = 0; k < dimension; ++k) y[k] = std::round(x[k]);
    Gearbox box{};
    box.pinionX = tableEntry(grid, y[12]);
    box.pinionY = tableEntry(grid, y[17]);
    for (std::size_t s = 0; s < 4; ++s) {
      Stage& stage = box.stages[s];
      stage.pinion = y[2 * s];
      stage.gear = y[2 * s + 1];
      stage.width = tableEntry(faceWidths, y[8 + s]);
      stage.gearX = tableEntry(grid, y[13 + s]);
      stage.gearY = tableEntry(grid, y[18 + s]);
      // Measured from the first pinion in every stage, not from the previous gear: the
      // code's placement, kept.
      const double dx = stage.gearX - box.pinionX;
      const double dy = stage.gearY - box.pinionY;
      stage.distance = std::sqrt(dx * dx + dy * dy);
      stage.teeth = stage.pinion + stage.gear;
    }
    return box;
  }

  // g(s), g(4+s), ..., g(48+s) for stage s (0-based here).
  static void strengthAndLayout(const Gearbox& box, std::size_t s,
                                std::array<double, inequalityCount>& g) {
    const Stage& st = box.stages[s];
    const double c = st.distance;
    const double pitch = 2.0 * c * st.pinion / st.teeth;
    g[s] = (speedFactor(box, s) + pitch) *
               (st.teeth * st.teeth / (4.0 * st.width * (c * c) * st.pinion)) -
           bendingLimit;
    g[4 + s] = (speedFactor(box, s) + pitch) *
                   (st.teeth * st.teeth * st.teeth /
                    (4.0 * st.width * (c * c) * st.gear * (st.pinion * st.pinion))) -
               pittingLimit();
    g[8 + s] = 1.4 * pi * std::cos(phi) - st.pinion * contactRoot(st.pinion) -
               st.gear * contactRoot(st.gear) + std::sin(phi) * st.teeth / 2.0;
    g[12 + s] = 25.4 - pitch;
    g[16 + s] = 25.4 - 2.0 * c * st.gear / st.teeth;
    // The first stage's pinion, then the gears of stages 2..4: the code's choice, kept.
    const double px = s == 0 ? box.pinionX : st.gearX;
    const double py = s == 0 ? box.pinionY : st.gearY;
    const double pinionReach = (st.pinion + 2.0) * c / st.teeth;
    const double gearReach = (st.gear + 2.0) * c / st.teeth;
    g[20 + s] = px + pinionReach - 127.0;
    g[24 + s] = -px + pinionReach;
    g[28 + s] = py + pinionReach - 127.0;
    g[32 + s] = -py + pinionReach;
    g[36 + s] = st.gearX + gearReach - 127.0;
    g[40 + s] = -st.gearX + gearReach;
    g[44 + s] = st.gearY + gearReach - 127.0;
    g[48 + s] = -st.gearY + gearReach;
  }

  // g(52+s)..g(80+s): each face width allowed only within its band of c / (Np + Ng).
  static void faceWidthSelection(const Gearbox& box, std::size_t s,
                                 std::array<double, inequalityCount>& g) {
    const Stage& st = box.stages[s];
    const double c = st.distance;
    const double np = st.pinion;
    const double ng = st.gear;
    const double b = st.width;
    // g77..g80 take Np1, Np2, Np2, Np3: the code's copy errors, kept.
    constexpr std::array<std::size_t, 4> shiftedPinion = {0, 1, 1, 2};
    const double npShifted = box.stages[shiftedPinion[s]].pinion;
    g[52 + s] = (0.945 * c - np - ng) * (b - 5.715) * (b - 8.255) * (b - 12.70) * -1.0;
    g[56 + s] = (0.646 * c - np - ng) * (b - 3.175) * (b - 8.255) * (b - 12.70) * +1.0;
    g[60 + s] = (0.504 * c - np - ng) * (b - 3.175) * (b - 5.715) * (b - 12.70) * -1.0;
    g[64 + s] = (0.0 * c - np - ng) * (b - 3.175) * (b - 5.715) * (b - 8.255) * +1.0;
    g[68 + s] = (-1.812 * c + np + ng) * (b - 5.715) * (b - 8.255) * (b - 12.70) * -1.0;
    g[72 + s] = (-0.945 * c + np + ng) * (b - 3.175) * (b - 8.255) * (b - 12.70) * +1.0;
    g[76 + s] = (-0.646 * c + npShifted + ng) * (b - 3.175) * (b - 5.715) * (b - 12.70) * -1.0;
    g[80 + s] = (-0.504 * c + np + ng) * (b - 3.175) * (b - 5.715) * (b - 8.255) * +1.0;
  }

  // K_s: 366000 Ng1 ... Ng(s-1) / (pi w1 Np1 ... Np(s-1)), products left to right.
  static double speedFactor(const Gearbox& box, std::size_t s) {
    double numerator = 366000.0;
    double denominator = pi * 5000.0;
    for (std::size_t k = 0; k < s; ++k) {
      numerator = numerator * box.stages[k].gear;
      denominator = denominator * box.stages[k].pinion;
    }
    return numerator / denominator;
  }

  static double contactRoot(double teeth) {
    return std::sqrt(std::pow(std::sin(phi), 2.0) / 4.0 + 1.0 / teeth +
                     (1.0 / teeth) * (1.0 / teeth));
  }

  // RB and RH, the right-hand sides of the bending and pitting constraints.
  static constexpr double bendingLimit = 2090.0 * 0.2 / (0.0167 * 55.9 * 1.5 * 1.6);
  static double pittingLimit() {
    return std::pow(3290.0 / 464.0, 2.0) * (std::sin(phi) * std::cos(phi)) /
           (0.0334 * 55.9 * 1.5 * 1.6);
  }
};

static_assert(Problem<RC26>);

}  // namespace hybrid::cec2020
