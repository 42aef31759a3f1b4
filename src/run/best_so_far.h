#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "swarm/particle.h"

namespace hybrid {

// The default watcher of a best so far: told nothing, at no cost.
struct NoWatcher {};

// What may watch a best so far: after every evaluation it is told the count so far, the best
// so far and whether this evaluation replaced it.
template <typename Watcher, typename P>
concept BestSoFarWatcher = std::same_as<Watcher, NoWatcher> ||
    requires(Watcher& watcher, std::int64_t evaluations, const Particle<P>& best) {
  watcher.afterEvaluation(evaluations, best, true);
};

// Watches a swarm's evaluations: the best point so far by the feasibility rule, replaced only
// by a strictly better one. It only reads what it is shown, so no draw changes. A watcher, if
// given, outlives it.
template <Problem P, typename Watcher = NoWatcher>
requires BestSoFarWatcher<Watcher, P>
class BestSoFar {
 public:
  BestSoFar() = default;
  explicit BestSoFar(Watcher& watcher) : watcher_(&watcher) {}

  void evaluated(const Particle<P>& point) {
    ++evaluations_;
    const bool improved = evaluations_ == 1 || beatsByFeasibilityRule(point, best_);
    if (improved) {
      best_ = point;
      if (best_.isFeasible()) feasibleBestFitness_ = best_.fitness;
    }
    tellWatcher(improved);
  }

  // Whether a point of this fitness could replace the best so far: once the best is feasible,
  // only a feasible point with a lower fitness can, so its violation matters only then.
  // (A NaN fitness passes too, needlessly but harmlessly.)
  bool violationMatters(double fitness) const { return !(fitness >= feasibleBestFitness_); }

  // A point whose violation does not matter, its fitness alone set: counted as evaluated counts
  // it, and it cannot replace the best.
  void evaluatedWithoutViolation(const Particle<P>&) {
    ++evaluations_;
    tellWatcher(false);
  }

  std::int64_t evaluations() const { return evaluations_; }
  const Particle<P>& best() const { return best_; }

 private:
  void tellWatcher(bool improved) {
    if constexpr (!std::same_as<Watcher, NoWatcher>) {
      watcher_->afterEvaluation(evaluations_, best_, improved);
    }
  }

  Particle<P> best_{};
  // The best's fitness once it is feasible; NaN before, which no fitness is at least.
  double feasibleBestFitness_ = std::numeric_limits<double>::quiet_NaN();
  std::int64_t evaluations_ = 0;
  Watcher* watcher_ = nullptr;
};

}  // namespace hybrid
