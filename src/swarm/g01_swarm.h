#pragma once

#include "problems/cec2006/g01.h"
#include "swarm/swarm.h"

// The experiment is the hybrid applied to g01: its code uses the library's
// names as they stand, and the plain names of the g01 instantiations.
namespace g01 {

using namespace hybrid;

inline constexpr int variableCount = cec2006::G01::dimension;          // 13
inline constexpr int constraintCount = cec2006::G01::inequalityCount;  // 9
inline constexpr int generationCount = experimentGenerations;          // 800 per run
inline constexpr int runCount = 10;                                    // runs per execution

using Particle = hybrid::Particle<cec2006::G01>;
using Particles = hybrid::Particles<cec2006::G01>;
using Bounds = hybrid::Bounds<cec2006::G01>;
using Swarm = hybrid::Swarm<cec2006::G01>;
using Trials = hybrid::Trials<cec2006::G01>;
using TrialInputs = hybrid::TrialInputs<cec2006::G01>;
using DonorRecords = hybrid::DonorRecords<cec2006::G01>;
using ReflectionBounds = hybrid::ReflectionBounds<variableCount>;

inline constexpr Bounds g01LowerBound = cec2006::G01::lowerBound;
inline constexpr Bounds g01UpperBound = cec2006::G01::upperBound;

static_assert(sizeof(Particle) == (variableCount + 2) * sizeof(double),
              "a plain record of doubles");

}  // namespace g01
