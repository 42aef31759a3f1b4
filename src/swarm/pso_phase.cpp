#include "swarm/swarm.h"

namespace g01 {

void Swarm::psoPhase() {}

}  // namespace g01
