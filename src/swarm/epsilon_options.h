#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace hybrid {

// The parameters of the epsilon method, each mechanism switchable on its own: the epsilon-level
// comparison (cutoffFraction 0 turns it into the feasibility rule on the continuous violation),
// the bound rule, the gradient repair of DE trials, the repair of the best entry and its polish.
struct EpsilonOptions {
  // The level falls from the violation at this share of the initial ranking ...
  double levelRank = 0.2;
  // ... to 0 at this share of the evaluation budget, and stays 0 from there on.
  double cutoffFraction = 0.5;
  // A DE component outside the box goes to the bound itself or to the parent-bound midpoint,
  // by one draw; false: the classic reflection with a redraw.
  bool exactBounds = true;
  // Each infeasible DE trial is repaired with the probability
  // min(repairProbabilityCap, repairRate (1 + m) / D), m equalities and D variables: each
  // equality takes a dimension from the set a trial must land in, and makes a repair's D + 1
  // evaluations that much better spent ...
  double repairRate = 0.2;
  double repairProbabilityCap = 0.1;
  // ... by at most this many damped Gauss-Newton steps (0: no trial repair).
  int repairSteps = 3;
  // Every this many generations, the least violating personal best, if infeasible, gets at most
  // bestRepairSteps steps (0: none).
  int bestRepairInterval = 1;
  int bestRepairSteps = 200;
  // A repair aims this far inside a violated inequality: g = -margin.
  double inequalityMargin = 1e-8;
  // Once the level is 0, a best entry that has not improved for this share of the budget
  // restarts the swarm around it: every other particle drawn afresh (0: no restarts).
  double restartStagnation = 0.1;
  // From the level's cutoff on, every generation, at most this many steps of the best entry, when
  // feasible, along the objective's gradient projected on the equalities and the active
  // inequalities, each repaired back by at most polishRepairSteps steps (0: no polish).
  int polishSteps = 5;
  int polishRepairSteps = 5;
  // F and CR for each entry's DE trials from a success history of the trials that won (SHADE);
  // false: one F and one CR a phase, drawn as the classic method draws them.
  bool adaptParameters = true;
};

// Throws std::invalid_argument for a parameter outside its range.
inline void checkEpsilonOptions(const EpsilonOptions& options) {
  const auto fail = [](const std::string& what) {
    throw std::invalid_argument("epsilon method: " + what);
  };
  if (!(options.levelRank >= 0.0 && options.levelRank <= 1.0)) fail("levelRank outside [0, 1]");
  if (!(options.cutoffFraction >= 0.0 && options.cutoffFraction <= 1.0)) {
    fail("cutoffFraction outside [0, 1]");
  }
  if (options.bestRepairInterval < 1) fail("bestRepairInterval below 1");
  if (!(options.repairRate >= 0.0 && std::isfinite(options.repairRate))) {
    fail("repairRate negative or not finite");
  }
  if (!(options.repairProbabilityCap >= 0.0 && options.repairProbabilityCap <= 1.0)) {
    fail("repairProbabilityCap outside [0, 1]");
  }
  if (options.repairSteps < 0 || options.bestRepairSteps < 0 || options.polishSteps < 0 ||
      options.polishRepairSteps < 0) {
    fail("a negative step count");
  }
  if (!(options.inequalityMargin >= 0.0 && options.inequalityMargin < 1.0)) {
    fail("inequalityMargin outside [0, 1)");
  }
  if (!(options.restartStagnation >= 0.0 && options.restartStagnation <= 1.0)) {
    fail("restartStagnation outside [0, 1]");
  }
}

}  // namespace hybrid
