#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "random/subtractive_generator.h"
#include "swarm/constants.h"

namespace hybrid {

// The scale factor F and crossover rate CR of an entry's trials.
struct TrialParameters {
  double scaleFactor;
  double crossoverRate;
};

// Success-history adaptation of F and CR (SHADE, as COLSHADE and LSHADE44 use it): six memory
// cells; an entry draws a cell, CR from N(M_CR, 0.1) clipped to [0, 1] and F from Cauchy(M_F,
// 0.1), drawn again while not positive and cut at 1, for its trials. The trials that win their
// comparison are recorded with their gain, and after each DE phase one cell, in turn, takes the
// weighted Lehmer means of their F and CR. A gain is the violation's fall where the violation
// decided, the fitness's where the fitness did, each kind divided by its largest in the phase, so
// that the two scales never mix. Fixed storage: recording and updating allocate nothing.
class SuccessHistory {
 public:
  static constexpr std::size_t cellCount = 6;
  static constexpr double initialMean = 0.5;
  static constexpr double spread = 0.1;

  SuccessHistory() { reset(); }

  void reset() {
    scaleFactorMeans_.fill(initialMean);
    crossoverRateMeans_.fill(initialMean);
    nextCell_ = 0;
    recorded_ = 0;
  }

  // Draws, in order: the cell, CR (one normal deviate), F (a uniform per Cauchy attempt).
  TrialParameters draw(SubtractiveGenerator& generator) const {
    const auto cell =
        static_cast<std::size_t>(generator.uniformInt(0, static_cast<int>(cellCount) - 1));
    const double crossoverRate =
        std::clamp(crossoverRateMeans_[cell] + spread * generator.normalPolar(), 0.0, 1.0);
    double scaleFactor = 0.0;
    do {
      const double u = generator.uniform01();
      scaleFactor = scaleFactorMeans_[cell] + spread * std::tan(std::numbers::pi * (u - 0.5));
    } while (!(scaleFactor > 0.0));
    return {std::min(scaleFactor, 1.0), crossoverRate};
  }

  // A trial that won with these parameters, by this gain in phi (byPhi) or in fitness.
  void record(TrialParameters parameters, bool byPhi, double gain) {
    if (recorded_ == successes_.size()) return;
    successes_[recorded_++] = {parameters, byPhi, gain};
  }

  // One cell takes the weighted Lehmer means of the phase's successes, if it had any.
  void update() {
    if (recorded_ == 0) return;
    double largestPhiGain = 0.0;
    double largestFitnessGain = 0.0;
    for (std::size_t s = 0; s < recorded_; ++s) {
      double& largest = successes_[s].byPhi ? largestPhiGain : largestFitnessGain;
      largest = std::max(largest, successes_[s].gain);
    }
    double weightSum = 0.0;
    double scaleSum = 0.0;
    double scaleSquares = 0.0;
    double rateSum = 0.0;
    double rateSquares = 0.0;
    for (std::size_t s = 0; s < recorded_; ++s) {
      const Success& success = successes_[s];
      const double w = weightOf(success.gain, success.byPhi ? largestPhiGain : largestFitnessGain);
      const double f = success.parameters.scaleFactor;
      const double cr = success.parameters.crossoverRate;
      weightSum += w;
      scaleSum += w * f;
      scaleSquares += w * f * f;
      rateSum += w * cr;
      rateSquares += w * cr * cr;
    }
    recorded_ = 0;
    if (!(weightSum > 0.0)) return;
    scaleFactorMeans_[nextCell_] = scaleSquares / scaleSum;
    crossoverRateMeans_[nextCell_] = rateSum > 0.0 ? rateSquares / rateSum : 0.0;
    nextCell_ = (nextCell_ + 1) % cellCount;
  }

  const std::array<double, cellCount>& scaleFactorMeans() const { return scaleFactorMeans_; }
  const std::array<double, cellCount>& crossoverRateMeans() const { return crossoverRateMeans_; }

 private:
  struct Success {
    TrialParameters parameters;
    bool byPhi;
    double gain;
  };

  // A gain over the largest of its kind; an infinite largest counts its equals once, the rest
  // not at all.
  static double weightOf(double gain, double largest) {
    if (std::isinf(largest)) return gain == largest ? 1.0 : 0.0;
    return largest > 0.0 ? gain / largest : 0.0;
  }

  std::array<double, cellCount> scaleFactorMeans_{};
  std::array<double, cellCount> crossoverRateMeans_{};
  std::size_t nextCell_ = 0;
  std::array<Success, static_cast<std::size_t>(swarmSize) * trialCount> successes_{};
  std::size_t recorded_ = 0;
};

}  // namespace hybrid
