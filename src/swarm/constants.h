#pragma once

// The fixed sizes of the hybrid; nothing here is configurable at run time.
namespace hybrid {

inline constexpr int swarmSize = 100;  // particles in population and in pbest

}  // namespace hybrid
