#pragma once

#include <concepts>
#include <cstdint>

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
    if (improved) best_ = point;
    if constexpr (!std::same_as<Watcher, NoWatcher>) {
      watcher_->afterEvaluation(evaluations_, best_, improved);
    }
  }

  std::int64_t evaluations() const { return evaluations_; }
  const Particle<P>& best() const { return best_; }

 private:
  Particle<P> best_{};
  std::int64_t evaluations_ = 0;
  Watcher* watcher_ = nullptr;
};

}  // namespace hybrid
