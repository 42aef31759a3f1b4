#pragma once

#include <cstdint>

// The algorithm's fixed numbers, in one place; every other size, count and range derives from
// these. Nothing here is configurable at run time.
namespace hybrid {

inline constexpr int swarmSize = 100;                     // particles in population and in pbest
inline constexpr int keptCount = 51;                      // ranking positions 0..50 stay
inline constexpr int movedCount = swarmSize - keptCount;  // 49 particles move in the PSO phase

inline constexpr int donorCount = 5;  // pbest entries drawn for an entry's trials
inline constexpr int trialCount = 3;  // trials per pbest entry, one per strategy

// F and CR, drawn once per DE phase, uniform in these ranges.
inline constexpr double minScaleFactor = 0.9;
inline constexpr double maxScaleFactor = 1.0;
inline constexpr double minCrossoverRate = 0.95;
inline constexpr double maxCrossoverRate = 1.0;

// Evaluations: the initialisation's (100), and a generation's, the PSO phase's moves and the
// DE phase's trials (349).
inline constexpr std::int64_t initialEvaluations = swarmSize;
inline constexpr std::int64_t generationEvaluations = movedCount + swarmSize * trialCount;

inline constexpr int experimentGenerations = 800;  // the g01 experiment's run, the default run

}  // namespace hybrid
