#pragma once

#include <array>

#include "random/subtractive_generator.h"
#include "swarm/particle.h"
#include "swarm/swarm.h"

namespace g01 {

inline constexpr int donorCount = 5;
inline constexpr int trialCount = 3;

using Donors = std::array<int, donorCount>;  // indices into pbest
using Trials = std::array<Particle, trialCount>;

// Trial k of an entry is built with strategy k.
enum class Strategy { rand1, currentToBest1, rand2 };

// The bounds as the reflections read them: v mirrored at a bound b is 2 b - v.
struct ReflectionBounds {
  Bounds lower;
  Bounds upper;
  Bounds twiceLower;    // 2 lo, computed once per call
  Bounds twiceUpper;    // 2 hi
  double highestLower;  // a reflected value at or above it needs no redraw
};

ReflectionBounds reflectionBoundsOf(const Bounds& lower, const Bounds& upper);

// What the trials of one pbest entry are built from, besides the generator.
struct TrialInputs {
  const Particles& pbest;  // read live, so replacements made earlier in the call show
  int current;             // the entry the trials compete with
  int best;                // best entry at the start of the call, read live like the rest
  Donors donors;           // sorted by ascending violation
  double scaleFactor;
  double crossoverRate;
  const ReflectionBounds& bounds;
};

// Exchange sort by ascending violation; where donors of equal violation end
// depends on this exact loop, so it is not a general-purpose sort.
void sortDonorsByViolation(Donors& donors, const Particles& pbest);

// Reflects v at the lower, then at the upper bound; draws a uniform value in
// the bounds only when both reflections leave it outside.
double reflectIntoBounds(double v, double lo, double hi, SubtractiveGenerator& generator);

// Binomial crossover of the current entry with the strategy's mutant; draws
// the forced index, then one uniform per variable (and one per redraw).
void buildTrial(Strategy strategy, const TrialInputs& inputs, SubtractiveGenerator& generator,
                Particle& trial);

// Strictly lower fitness and no greater violation. The trial comes with its
// fitness alone; its violation is computed here, only when the fitness passes.
bool replacesEntry(Particle& trial, const Particle& entry);

// Offers the trials in order, each against what the entry holds by then.
void replaceByPassingTrials(Particle& entry, Trials& trials);

}  // namespace g01
