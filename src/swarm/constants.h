#pragma once

// The fixed sizes of the experiment; nothing here is configurable at run time.
namespace g01 {

inline constexpr int variableCount = 13;     // decision variables of g01
inline constexpr int constraintCount = 9;    // linear inequality constraints of g01
inline constexpr int swarmSize = 100;        // particles in population and in pbest
inline constexpr int generationCount = 800;  // PSO + DE generations per run
inline constexpr int runCount = 10;          // runs per execution

}  // namespace g01
