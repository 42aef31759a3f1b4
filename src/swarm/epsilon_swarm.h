#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "problems/checks.h"
#include "random/subtractive_generator.h"
#include "simd/double_pair.h"
#include "swarm/de_kernels.h"
#include "swarm/epsilon_level.h"
#include "swarm/epsilon_options.h"
#include "swarm/gradient_repair.h"
#include "swarm/particle.h"
#include "swarm/pso_kernels.h"
#include "swarm/success_history.h"
#include "swarm/swarm.h"

namespace hybrid {

// The epsilon method: the hybrid's PSO and DE phases with every comparison made by the
// epsilon-level order on the continuous violation phi, DE components brought back into the box
// by a rule that can land on a bound, F and CR adapted from a success history, and a gradient
// repair of infeasible DE trials and of the least violating personal best. Each point evaluated (a
// finite difference's too) is one call of the objective and the constraints, counted, and shown to
// the observer with the problem's own violation (the suite's rule, never phi or the level). The run
// stops where its evaluation limit is reached, within a phase if need be, so it spends exactly that
// many unless stopped earlier. Its workspaces are sized at construction; a generation allocates
// nothing.
template <Problem P, typename Observer = NoObserver>
requires EvaluationObserver<Observer, P>
class EpsilonSwarm {
 public:
  using ParticleType = Particle<P>;

  EpsilonSwarm(SubtractiveGenerator& generator, P problem, const EpsilonOptions& options,
               std::int64_t evaluationLimit, Observer observer = {})
      : problem_((checkEpsilonOptions(options), checkedEvaluator(std::move(problem)))),
        generator_(generator),
        observer_(std::move(observer)),
        options_(options),
        limit_(evaluationLimit),
        lowerBound_(boundsFrom(problem_.problem().lowerBound)),
        upperBound_(boundsFrom(problem_.problem().upperBound)),
        constraintCount_(
            static_cast<std::size_t>(problem_.inequalityCount() + problem_.equalityCount())),
        dimension_(static_cast<std::size_t>(problem_.dimension())),
        values_(constraintCount_),
        baseValues_(constraintCount_),
        jacobian_(constraintCount_ * dimension_),
        rows_(constraintCount_),
        residuals_(constraintCount_),
        rowScale_(constraintCount_, 1.0),
        step_(dimension_),
        slope_(dimension_),
        crossoverDraws_(dimension_ + 1),
        outsideIndices_(dimension_),
        solver_(constraintCount_, dimension_),
        trialRepairProbability_(std::min(options.repairProbabilityCap,
                                         options.repairRate * (1.0 + problem_.equalityCount()) /
                                             static_cast<double>(dimension_))) {
    if constexpr (!CompiledProblem<P>) sizePoints();
  }

  // 100 particles drawn as the classic method draws them, evaluated and copied into pbest; the
  // level starts from their phi at options.levelRank.
  void initializeSwarm() {
    evaluations_ = 0;
    generation_ = 0;
    history_.reset();
    polishRadius_ = firstPolishRadius;
    for (int i = 0; i < swarmSize && !exhausted(); ++i) drawAfresh(i);
    schedule_ = LevelSchedule(phiAtRank(populationPhi_, options_.levelRank),
                              options_.cutoffFraction * static_cast<double>(limit_));
  }

  // Nothing at all, not a draw, once the evaluations are spent.
  void performGeneration() {
    if (exhausted()) return;
    ++generation_;
    level_ = schedule_.levelAt(evaluations_);
    psoPhase();
    dePhase();
    if (generation_ % options_.bestRepairInterval == 0) repairLeastViolating();
    if (options_.polishSteps > 0 && schedule_.isPast(evaluations_)) polishBest();
    if (options_.restartStagnation > 0.0) restartIfStagnant();
  }

  bool exhausted() const { return evaluations_ >= limit_; }

  // The best pbest entry by the feasibility rule on the problem's violation, as reported.
  int bestOfPbest() const {
    int best = 0;
    for (int i = 1; i < swarmSize; ++i) {
      if (beatsByFeasibilityRule(pbest_[i], pbest_[best])) best = i;
    }
    return best;
  }

  const Particles<P>& pbest() const { return pbest_; }
  Observer& observer() { return observer_; }
  const Evaluator<P>& evaluator() const { return problem_; }
  std::uint64_t evaluationsSinceInitialization() const {
    return static_cast<std::uint64_t>(evaluations_);
  }

 private:
  static constexpr bool observed = !std::same_as<Observer, NoObserver>;
  static constexpr double differenceStep = 1.4901161193847656e-08;  // sqrt(2^-52)
  static constexpr double firstDamping = 1e-10;  // relative; x10 a failed step, /10 a success
  static constexpr int failuresToGiveUp = 10;    // failed steps in a row that end a repair
  // The polish's trust radius, the largest move of a variable over its range: where it starts,
  // its largest, and where it starts again once failures have shrunk it below the least.
  static constexpr double firstPolishRadius = 1e-3;
  static constexpr double largestPolishRadius = 0.1;
  static constexpr double leastPolishRadius = 1e-9;
  // An inequality within this of 0 is active: the polish keeps to it.
  static constexpr double activeInequality = 1e-6;

  struct RankKey {
    double beyond;  // 0 within the level, 1 beyond it
    double phi;     // 0 within the level
    double fitness;
    int index;
  };

  static Evaluator<P> checkedEvaluator(P problem) {
    if constexpr (!CompiledProblem<P>) checkSizes(problem);
    return Evaluator<P>(std::move(problem));
  }

  template <typename Given>
  static Bounds<P> boundsFrom(const Given& bounds) {
    if constexpr (CompiledProblem<P>) {
      return bounds;
    } else {
      const std::span<const double> values(bounds);
      return Bounds<P>(values.begin(), values.end());
    }
  }

  void sizePoints() {
    for (Particles<P>* set : {&population_, &pbest_}) {
      for (ParticleType& particle : *set) particle.x.assign(dimension_, 0.0);
    }
    for (ParticleType& trial : trials_) trial.x.assign(dimension_, 0.0);
    probe_.x.assign(dimension_, 0.0);
    base_.x.assign(dimension_, 0.0);
    polished_.x.assign(dimension_, 0.0);
    stalled_.x.assign(dimension_, 0.0);
  }

  // Particle i drawn uniformly in the box, as the classic method draws it, evaluated and
  // copied into its pbest entry.
  void drawAfresh(int i) {
    ParticleType& particle = population_[i];
    for (std::size_t j = 0; j < dimension_; ++j) {
      const double u = generator_.uniform01();
      particle.x[j] = (u * upperBound_[j]) + ((1.0 - u) * lowerBound_[j]);
    }
    evaluate(particle, populationPhi_[i]);
    pbest_[i] = particle;
    pbestPhi_[i] = populationPhi_[i];
  }

  // True when the best pbest entry, by the feasibility rule on the problem's violation, is
  // better than the one recorded by more than a relative 1e-8 (in f when feasible, in the
  // violation otherwise), and records it then.
  bool bestImproved() {
    const ParticleType& best = pbest_[bestOfPbest()];
    const bool better =
        best.isFeasible()
            ? !recordFeasible_ ||
                  best.fitness < recordValue_ - 1e-8 * std::max(1.0, std::fabs(recordValue_))
            : !recordFeasible_ && best.violation < recordValue_ * (1.0 - 1e-8);
    if (better) {
      recordFeasible_ = best.isFeasible();
      recordValue_ = best.isFeasible() ? best.fitness : best.violation;
    }
    return better;
  }

  // Once the level is 0: when the best entry has not improved for restartStagnation of the
  // budget, every particle but the best entry's is drawn afresh (if the budget leaves at least
  // that share for the new swarm).
  void restartIfStagnant() {
    if (bestImproved()) {
      lastImprovement_ = evaluations_;
      return;
    }
    const auto window =
        static_cast<std::int64_t>(options_.restartStagnation * static_cast<double>(limit_));
    if (level_ > 0.0 || evaluations_ - lastImprovement_ < window || !fits(window)) return;
    const int kept = bestOfPbest();
    for (int i = 0; i < swarmSize; ++i) {
      if (i != kept) drawAfresh(i);
    }
    lastImprovement_ = evaluations_;
  }

  bool fits(std::int64_t evaluations) const { return evaluations_ + evaluations <= limit_; }

  LevelKey keyOf(const ParticleType& point, double phi) const { return {point.fitness, phi}; }

  bool precedes(const ParticleType& a, double phiA, const ParticleType& b, double phiB) const {
    return precedesAtLevel(keyOf(a, phiA), keyOf(b, phiB), level_);
  }

  // One call of the problem: the objective, then g and h into values_; the problem's violation
  // by its own rule, and phi. A NaN objective makes both +infinity.
  void evaluate(ParticleType& point, double& phi) {
    point.fitness = problem_.objective(point.x);
    problem_.constraintValues(point.x, values_);
    if (std::isnan(point.fitness)) {
      point.violation = phi = std::numeric_limits<double>::infinity();
    } else {
      point.violation = violationByRule();
      // The CEC 2006 sum is phi itself, term by term in the same order.
      phi = violationRuleOf<P>() == ViolationRule::cec2006Sum ? point.violation
                                                              : continuousViolation();
    }
    ++evaluations_;
    if constexpr (observed) observer_.evaluated(point);
  }

  double violationByRule() const {
    const std::span<const double> values = values_;
    const auto q = static_cast<std::size_t>(problem_.inequalityCount());
    double total = 0.0;
    detail::addInequalityExcess(values.first(q), total);
    detail::addEqualityExcess<P>(values.subspan(q), total);
    return detail::finishedViolation<P>(total);
  }

  double continuousViolation() const {
    const auto q = static_cast<std::size_t>(problem_.inequalityCount());
    double total = 0.0;
    for (std::size_t r = 0; r < constraintCount_; ++r) {
      const double excess = r < q ? values_[r] : std::fabs(values_[r]) - equalityToleranceOf<P>();
      if (!(excess <= 0.0)) total += excess;
    }
    return std::isnan(total) ? std::numeric_limits<double>::infinity() : total;
  }

  // The pbest entry first by the level order; the lowest index among equals.
  int leader() const {
    int best = 0;
    for (int i = 1; i < swarmSize; ++i) {
      if (precedes(pbest_[i], pbestPhi_[i], pbest_[best], pbestPhi_[best])) best = i;
    }
    return best;
  }

  // The population by the level order, ties by index: a total order, so any sort gives it.
  // Sorted by keys that are that order: within the level by fitness, beyond it by phi and then
  // fitness, every point within before every point beyond; a NaN fitness counts as +infinity,
  // which it precedes nothing as, and its phi is +infinity anyway. An insertion sort from the
  // last generation's order, which a generation changes little.
  Ranking rankAtLevel() {
    for (int r = 0; r < swarmSize; ++r) {
      const int i = ranking_[r];
      const double phi = populationPhi_[i];
      const double f = population_[i].fitness;
      const bool within = phi <= level_;
      rankKeys_[r] = {.beyond = within ? 0.0 : 1.0,
                      .phi = within ? 0.0 : phi,
                      .fitness = std::isnan(f) ? std::numeric_limits<double>::infinity() : f,
                      .index = i};
    }
    const auto before = [](const RankKey& a, const RankKey& b) {
      if (a.beyond != b.beyond) return a.beyond < b.beyond;
      if (a.phi != b.phi) return a.phi < b.phi;
      if (a.fitness != b.fitness) return a.fitness < b.fitness;
      return a.index < b.index;
    };
    for (int r = 1; r < swarmSize; ++r) {
      const RankKey key = rankKeys_[r];
      int to = r;
      for (; to > 0 && before(key, rankKeys_[to - 1]); --to) rankKeys_[to] = rankKeys_[to - 1];
      rankKeys_[to] = key;
    }
    for (int r = 0; r < swarmSize; ++r) ranking_[r] = rankKeys_[r].index;
    return ranking_;
  }

  // The 49 last-ranked particles move, the worst first, towards their own and the leading
  // personal best, as in the classic method.
  void psoPhase() {
    const Ranking order = rankAtLevel();
    int best = leader();
    for (int m = swarmSize - 1; m >= keptCount && !exhausted(); --m) {
      const int p = order[m];
      ParticleType& particle = population_[p];
      moveTowardsBests(particle, pbest_[p], pbest_[best], lowerBound_, upperBound_, generator_);
      evaluate(particle, populationPhi_[p]);
      if (precedes(particle, populationPhi_[p], pbest_[p], pbestPhi_[p])) {
        pbest_[p] = particle;
        pbestPhi_[p] = populationPhi_[p];
        if (precedes(pbest_[p], pbestPhi_[p], pbest_[best], pbestPhi_[best])) best = p;
      }
    }
  }

  // F and CR once for the phase, as the classic method draws them, or, adapted, per entry from
  // the success history, which learns from the trials that win.
  void dePhase() {
    TrialParameters shared{};
    if (!options_.adaptParameters) {
      shared.scaleFactor = generator_.uniformReal(detail::minScaleFactor, detail::maxScaleFactor);
      shared.crossoverRate =
          generator_.uniformReal(detail::minCrossoverRate, detail::maxCrossoverRate);
    }
    const int best = leader();
    for (int i = 0; i < swarmSize && !exhausted(); ++i) {
      const Donors donors = donorsByLevel();
      entryParameters_ = options_.adaptParameters ? history_.draw(generator_) : shared;
      buildTrials(i, best, donors, entryParameters_);
      for (int k = 0; k < trialCount && !exhausted(); ++k) {
        evaluate(trials_[k], trialPhi_[k]);
        if (trialPhi_[k] > 0.0 && takesTrialRepair()) {
          repair(trials_[k], trialPhi_[k], options_.repairSteps);
        }
        offerTrial(i, k);
      }
    }
    if (options_.adaptParameters) history_.update();
  }

  // Trial k replaces entry i if it precedes it; the history hears of the win.
  void offerTrial(int i, int k) {
    const LevelKey trial = keyOf(trials_[k], trialPhi_[k]);
    const LevelKey entry = keyOf(pbest_[i], pbestPhi_[i]);
    if (!precedesAtLevel(trial, entry, level_)) return;
    if (options_.adaptParameters) {
      const LevelGain gain = gainAtLevel(trial, entry, level_);
      history_.record(entryParameters_, gain.byPhi, gain.gain);
    }
    pbest_[i] = trials_[k];
    pbestPhi_[i] = trialPhi_[k];
  }

  // phi, or 0 within the level: what orders the donors, as the classic method orders them by
  // violation, so that among points within the level the order stays the order drawn (ordered
  // by fitness, the base vector would always be the fittest of five, and the swarm collapses).
  double phiBeyondLevel(double phi) const { return phi <= level_ ? 0.0 : phi; }

  // Five uniform donors, in exchange order by phi beyond the level.
  Donors donorsByLevel() {
    Donors donors;
    for (int& donor : donors) donor = generator_.uniformInt(0, swarmSize - 1);
    for (int a = 0; a < donorCount; ++a) {
      for (int b = a + 1; b < donorCount; ++b) {
        if (phiBeyondLevel(pbestPhi_[donors[b]]) < phiBeyondLevel(pbestPhi_[donors[a]])) {
          std::swap(donors[a], donors[b]);
        }
      }
    }
    return donors;
  }

  // The entry's three trials, trial k by strategy k, each built and its draws made in turn.
  void buildTrials(int i, int best, const Donors& donors, TrialParameters parameters) {
    detail::MutantSources from{
        .donor = {}, .current = pbest_[i].x.data(), .best = pbest_[best].x.data()};
    for (int n = 0; n < donorCount; ++n) from.donor[n] = pbest_[donors[n]].x.data();
    buildTrialBy<Strategy::rand1>(from, parameters, trials_[0]);
    buildTrialBy<Strategy::currentToBest1>(from, parameters, trials_[1]);
    buildTrialBy<Strategy::rand2>(from, parameters, trials_[2]);
  }

  // Binomial crossover with the forced index drawn first (none with one variable), then one
  // uniform a variable, all at once; then the bound rule's draws, variable by variable, where a
  // component is outside the box (the crossover notes where). Every mutant component is
  // computed and the crossover picks it or the parent's by their bits, so that the loop has no
  // branch: with CR near 0.5, a branch there would be a coin toss.
  template <Strategy strategy>
  void buildTrialBy(const detail::MutantSources from, TrialParameters parameters,
                    ParticleType& trial) {
    const std::size_t dimension = dimension_;
    const std::size_t forcedDraws = dimension > 1 ? 1 : 0;
    const std::span<const double> draws =
        generator_.viewUniform01(std::span(crossoverDraws_).first(forcedDraws + dimension));
    const std::size_t forced = forcedDraws == 0
                                   ? 0
                                   : static_cast<std::size_t>(scaleUniformToInt(
                                         draws[0], 0, static_cast<int>(dimension) - 1));
    const double* const u = draws.data() + forcedDraws;
    const double* const lower = lowerBound_.data();
    const double* const upper = upperBound_.data();
    std::size_t* const outsideAt = outsideIndices_.data();
    double* const out = trial.x.data();
    const double f = parameters.scaleFactor;
    const double rate = parameters.crossoverRate;
    std::size_t outside = 0;
    const auto note = [&](std::size_t j, bool isOutside) {
      outsideAt[outside] = j;
      outside += static_cast<std::size_t>(isOutside);
    };
    // Two variables at a time, lane by lane the same operations as one at a time; the lanes'
    // indices as doubles, exact, to compare with the forced one.
    const auto forcedLanes = DoublePair{1.0, 1.0} * static_cast<double>(forced);
    DoublePair lanes = {0.0, 1.0};
    std::size_t j = 0;
    for (; j + 2 <= dimension; j += 2, lanes += 2.0) {
      const DoublePair mutant = detail::mutant<strategy, DoublePair>(from, f, static_cast<int>(j));
      const PairMask inherits =
          (loadPair(u + j) >= DoublePair{rate, rate}) & (lanes != forcedLanes);
      const DoublePair v = chosenLanes(inherits, loadPair(from.current + j), mutant);
      storePair(out + j, v);
      const unsigned inBox = laneBits((v >= loadPair(lower + j)) & (v <= loadPair(upper + j)));
      note(j, (inBox & 1U) == 0);
      note(j + 1, (inBox & 2U) == 0);
    }
    if (j < dimension) {
      const double mutant = detail::mutant<strategy, double>(from, f, static_cast<int>(j));
      const bool inherits = (u[j] >= rate) & (j != forced);
      const double v = inherits ? from.current[j] : mutant;
      out[j] = v;
      note(j, !((v >= lower[j]) & (v <= upper[j])));  // outside for a NaN
    }
    for (std::size_t n = 0; n < outside; ++n) {
      const std::size_t at = outsideAt[n];
      out[at] = intoBox(out[at], from.current[at], lower[at], upper[at]);
    }
  }

  // a if first, else b, chosen by their bits and not by a branch.
  static double chosen(bool first, double a, double b) {
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(first);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
  }

  // The same lane by lane: a's lane where mask is set, b's where it is not.
  static DoublePair chosenLanes(PairMask mask, DoublePair a, DoublePair b) {
    return std::bit_cast<DoublePair>((mask & std::bit_cast<PairMask>(a)) |
                                     (~mask & std::bit_cast<PairMask>(b)));
  }

  // A component outside [lo, hi] goes to the bound it crossed or halfway from the parent to it,
  // by one draw; or, without exact bounds, by the classic reflection and redraw.
  double intoBox(double v, double parent, double lo, double hi) {
    if (!options_.exactBounds) return reflectIntoBounds(v, lo, hi, generator_);
    const double bound = chosen(v < lo, lo, hi);
    return chosen(generator_.uniform01() < 0.5, bound, bound + (parent - bound) * 0.5);
  }

  // One draw for each infeasible trial, while trial repair is on.
  bool takesTrialRepair() {
    if (options_.repairSteps == 0 || trialRepairProbability_ == 0.0) return false;
    return generator_.uniform01() < trialRepairProbability_;
  }

  // The least violating pbest entry, when infeasible, re-evaluated for its constraint values
  // and repaired in place; but not the point a repair stalled at (its steps failed in a row),
  // where a repair would only repeat the same failed steps.
  void repairLeastViolating() {
    if (options_.bestRepairSteps == 0 || !fits(1)) return;
    int least = 0;
    for (int i = 1; i < swarmSize; ++i) {
      if (pbestPhi_[i] < pbestPhi_[least]) least = i;
    }
    if (!(pbestPhi_[least] > 0.0) || (hasStalled_ && pbest_[least].x == stalled_.x)) return;
    evaluate(pbest_[least], pbestPhi_[least]);
    hasStalled_ = repair(pbest_[least], pbestPhi_[least], options_.bestRepairSteps);
    if (hasStalled_) stalled_ = pbest_[least];
  }

  // Damped Gauss-Newton steps on the chosen rows, values_ holding point's constraint values.
  // Each step costs one evaluation, and one per variable for a fresh Jacobian after a success;
  // a step that lowers phi is kept (and the damping falls), one that does not is undone (and
  // the damping rises, the Jacobian kept). It ends at phi 0, after `steps` steps, or where the
  // budget cannot pay for the next one. A variable whose difference column is zero (an
  // integer-coded one, rounded by the problem) simply takes no part in the step. True if it
  // stalled: its last steps all failed.
  bool repair(ParticleType& point, double& phi, int steps) {
    base_ = point;
    double basePhi = phi;
    std::copy(values_.begin(), values_.end(), baseValues_.begin());
    bool jacobianCurrent = false;
    double damping = firstDamping;
    int failures = 0;
    bool systemSolved = false;  // J J^T of these rows is the solver's
    for (int s = 0; s < steps && basePhi > 0.0 && failures < failuresToGiveUp; ++s) {
      if (!jacobianCurrent) {
        if (!fits(static_cast<std::int64_t>(dimension_) + 1)) break;
        differenceJacobian();
        jacobianCurrent = true;
        systemSolved = false;
      } else if (!fits(1)) {
        break;
      }
      const std::size_t chosen =
          chooseRepairRows(baseValues_, static_cast<std::size_t>(problem_.inequalityCount()),
                           options_.inequalityMargin, rows_, residuals_);
      for (std::size_t c = 0; c < chosen; ++c) residuals_[c] *= rowScale_[rows_[c]];
      const bool solved = solver_.solveInBox(jacobian_, std::span(rows_).first(chosen),
                                             std::span(residuals_).first(chosen), damping, base_.x,
                                             lowerBound_, upperBound_, step_, systemSolved);
      systemSolved = true;  // the rows stay those of base_ until a step is kept
      if (!solved) {
        damping *= 100.0;
        ++failures;
        continue;
      }
      for (std::size_t j = 0; j < dimension_; ++j) {
        const double moved = base_.x[j] + step_[j];
        probe_.x[j] = moved < lowerBound_[j]   ? lowerBound_[j]
                      : moved > upperBound_[j] ? upperBound_[j]
                                               : moved;
      }
      double probePhi = 0.0;
      evaluate(probe_, probePhi);
      if (probePhi < basePhi) {
        base_ = probe_;
        basePhi = probePhi;
        std::copy(values_.begin(), values_.end(), baseValues_.begin());
        jacobianCurrent = false;
        damping *= 0.1;
        failures = 0;
      } else {
        damping *= 10.0;
        ++failures;
      }
    }
    if (basePhi < phi) {
      point = base_;
      phi = basePhi;
    }
    return failures >= failuresToGiveUp;
  }

  // From the level's cutoff on (not before: where the level is 0 from the start, as on g02,
  // whose initial swarm is feasible, an early polish pulls the best into a local optimum and
  // g02's successes fell from 23 to 9 with one step a generation): steps of the best entry, while
  // feasible by the problem's rule, along the objective's gradient projected on the equalities and
  // the active inequalities, as far as the trust radius lets a variable move over its range. A step
  // that leaves the feasible set is repaired back; it is kept if then feasible and lower in f (the
  // radius doubles, up to the largest), else undone (the radius falls to a quarter). Each costs D +
  // 2 evaluations and its repair's.
  void polishBest() {
    for (int s = 0; s < options_.polishSteps; ++s) {
      if (!fits(static_cast<std::int64_t>(dimension_) + 2)) return;
      const int b = bestOfPbest();
      if (!pbest_[b].isFeasible()) return;
      base_ = pbest_[b];
      double basePhi = 0.0;
      evaluate(base_, basePhi);  // for its constraint values
      std::copy(values_.begin(), values_.end(), baseValues_.begin());
      differenceJacobian();
      if (!projectedDescent()) return;
      double largest = 0.0;
      for (std::size_t j = 0; j < dimension_; ++j) {
        const double range = upperBound_[j] - lowerBound_[j];
        if (range > 0.0) largest = std::max(largest, std::fabs(step_[j]) / range);
      }
      if (!(largest > 0.0 && std::isfinite(largest))) return;
      const double t = polishRadius_ / largest;
      polished_ = base_;
      for (std::size_t j = 0; j < dimension_; ++j) {
        polished_.x[j] = std::clamp(base_.x[j] + t * step_[j], lowerBound_[j], upperBound_[j]);
      }
      double polishedPhi = 0.0;
      evaluate(polished_, polishedPhi);
      if (polishedPhi > 0.0) repair(polished_, polishedPhi, options_.polishRepairSteps);
      if (polished_.isFeasible() && polished_.fitness < pbest_[b].fitness) {
        pbest_[b] = polished_;
        pbestPhi_[b] = polishedPhi;
        polishRadius_ = std::min(2.0 * polishRadius_, largestPolishRadius);
      } else {
        polishRadius_ *= 0.25;
        if (polishRadius_ < leastPolishRadius) polishRadius_ = firstPolishRadius;
      }
    }
  }

  // step_ = -(I - J^T (J J^T + lambda I)^-1 J) grad f over the rows of the equalities and the
  // active inequalities at base_, from the Jacobian and slope_ just taken: the steepest descent
  // that keeps them, to first order. False if the system cannot be solved or the step is not
  // finite.
  bool projectedDescent() {
    const auto q = static_cast<std::size_t>(problem_.inequalityCount());
    std::size_t chosen = 0;
    for (std::size_t r = 0; r < constraintCount_; ++r) {
      if (r < q && baseValues_[r] < -activeInequality) continue;
      rows_[chosen] = r;
      residuals_[chosen] = dot(jacobian_.data() + r * dimension_, slope_.data(), dimension_);
      ++chosen;
    }
    std::fill(step_.begin(), step_.end(), 0.0);
    if (chosen > 0 && !solver_.solve(jacobian_, std::span(rows_).first(chosen),
                                     std::span(residuals_).first(chosen), firstDamping, step_)) {
      return false;
    }
    for (std::size_t j = 0; j < dimension_; ++j) {
      step_[j] = -(slope_[j] + step_[j]);
      if (!std::isfinite(step_[j])) return false;  // f undefined at a difference point
    }
    return true;
  }

  // Forward differences of g and h (and of f, for the polish) at base_, one evaluation a
  // variable, each step a small share of the variable's size, taken inwards at the upper bound.
  void differenceJacobian() {
    probe_ = base_;
    for (std::size_t j = 0; j < dimension_; ++j) {
      const double x = base_.x[j];
      const double h = differenceStep * std::max(1.0, std::fabs(x));
      const double moved = x + h <= upperBound_[j] ? x + h : x - h;
      probe_.x[j] = moved;
      double probePhi = 0.0;
      evaluate(probe_, probePhi);
      const double actualStep = moved - x;
      slope_[j] = (probe_.fitness - base_.fitness) / actualStep;
      for (std::size_t r = 0; r < constraintCount_; ++r) {
        jacobian_[r * dimension_ + j] = (values_[r] - baseValues_[r]) / actualStep;
      }
      probe_.x[j] = x;
    }
    scaleRows();
  }

  // Each row of J to unit length, its scale kept for the residuals: the same least-norm step,
  // but J J^T on a scale where rows of 1e5 and of 1 are both resolved (g22's equalities mix
  // the two; unscaled, their J J^T loses the small rows to rounding and the damping).
  void scaleRows() {
    for (std::size_t r = 0; r < constraintCount_; ++r) {
      double* row = jacobian_.data() + r * dimension_;
      const double norm = std::sqrt(dot(row, row, dimension_));
      const double scale = norm > 0.0 && std::isfinite(norm) ? 1.0 / norm : 1.0;
      for (std::size_t j = 0; j < dimension_; ++j) row[j] *= scale;
      rowScale_[r] = scale;
    }
  }

  [[no_unique_address]] Evaluator<P> problem_;
  SubtractiveGenerator& generator_;
  Observer observer_;
  EpsilonOptions options_;
  std::int64_t limit_;
  Bounds<P> lowerBound_;
  Bounds<P> upperBound_;
  std::size_t constraintCount_;
  std::size_t dimension_;
  Particles<P> population_{};
  Particles<P> pbest_{};
  std::array<double, swarmSize> populationPhi_{};
  std::array<double, swarmSize> pbestPhi_{};
  Trials<P> trials_{};
  std::array<double, trialCount> trialPhi_{};
  TrialParameters entryParameters_{};  // F and CR of the entry's three trials
  SuccessHistory history_;
  std::array<RankKey, swarmSize> rankKeys_{};
  Ranking ranking_ = identityRanking();  // the last generation's order
  ParticleType probe_{};                 // a repair's difference points and steps
  ParticleType base_{};                  // the point a repair stands at
  ParticleType polished_{};              // the polish's step from the best entry
  ParticleType stalled_{};  // where the last repair of the best stalled, if hasStalled_
  bool hasStalled_ = false;
  double polishRadius_ = firstPolishRadius;
  LevelSchedule schedule_;
  double level_ = 0.0;
  std::int64_t evaluations_ = 0;
  std::int64_t generation_ = 0;
  bool recordFeasible_ = false;  // the best entry's last improvement, for restarts
  double recordValue_ = std::numeric_limits<double>::infinity();
  std::int64_t lastImprovement_ = 0;
  std::vector<double> values_;      // g1..gq, h1..hm of the last point evaluated
  std::vector<double> baseValues_;  // the same at base_
  std::vector<double> jacobian_;    // row-major, a row per constraint
  std::vector<std::size_t> rows_;
  std::vector<double> residuals_;
  std::vector<double> rowScale_;  // 1 / |row| of J, for the chosen residuals
  std::vector<double> step_;
  std::vector<double> slope_;                // df/dx at base_, by the same differences
  std::vector<double> crossoverDraws_;       // room for a trial's forced index and crossover draws
  std::vector<std::size_t> outsideIndices_;  // a trial's components outside the box
  DampedStep solver_;
  double trialRepairProbability_;
};

}  // namespace hybrid
