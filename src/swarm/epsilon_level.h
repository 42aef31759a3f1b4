#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace hybrid {

// Where a point stands for the epsilon method: its objective and its continuous violation phi,
// the sum of max(0, g) and of max(0, |h| - tolerance), continuous at the equality tolerance.
struct LevelKey {
  double fitness;
  double phi;
};

// The epsilon-level order: within the level (both phi <= level) or at equal phi, the lower
// fitness precedes; otherwise the lower phi. Strict: a point never precedes its equal, and a
// NaN fitness (whose phi is +infinity) precedes nothing.
constexpr bool fitnessDecides(LevelKey a, LevelKey b, double level) {
  return (a.phi <= level && b.phi <= level) || a.phi == b.phi;
}

constexpr bool precedesAtLevel(LevelKey a, LevelKey b, double level) {
  return fitnessDecides(a, b, level) ? a.fitness < b.fitness : a.phi < b.phi;
}

// What a point that precedes another gains over it: the fall in fitness where fitness decided
// the order, in phi where phi did.
struct LevelGain {
  bool byPhi;
  double gain;
};

constexpr LevelGain gainAtLevel(LevelKey winner, LevelKey loser, double level) {
  if (fitnessDecides(winner, loser, level)) return {false, loser.fitness - winner.fitness};
  return {true, loser.phi - winner.phi};
}

// The level over a run: level0 (1 - t / T)^cp for t < T evaluations, 0 from T on; cp is at least
// 3 and makes the level 1e-5 at 0.8 T (from level0 above that). A level0 of 0, NaN or
// +infinity gives level 0 throughout: the feasibility rule on phi.
class LevelSchedule {
 public:
  LevelSchedule() = default;
  LevelSchedule(double level0, double cutoffEvaluations)
      : level0_(level0),
        cutoff_(cutoffEvaluations),
        power_(std::max(3.0, (-5.0 - std::log10(level0)) / std::log10(0.2))) {}

  double levelAt(std::int64_t evaluations) const {
    const auto t = static_cast<double>(evaluations);
    if (!(level0_ > 0.0 && std::isfinite(level0_)) || !(t < cutoff_)) return 0.0;
    return level0_ * std::pow(1.0 - t / cutoff_, power_);
  }

  // True from the cutoff on, whatever the level was before it.
  bool isPast(std::int64_t evaluations) const {
    return !(static_cast<double>(evaluations) < cutoff_);
  }

 private:
  double level0_ = 0.0;
  double cutoff_ = 0.0;
  double power_ = 3.0;
};

// The phi at the given share of a population ranked by phi (a NaN counted as +infinity).
template <std::size_t count>
double phiAtRank(const std::array<double, count>& phis, double share) {
  std::array<double, count> sorted = phis;
  for (double& phi : sorted) {
    if (std::isnan(phi)) phi = std::numeric_limits<double>::infinity();
  }
  std::sort(sorted.begin(), sorted.end());
  const auto rank = std::min(count - 1, static_cast<std::size_t>(share * count));
  return sorted[rank];
}

}  // namespace hybrid
