#include "swarm/swarm.h"

namespace g01 {

void Swarm::dePhase() {}

}  // namespace g01
