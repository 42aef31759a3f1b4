// The optimizer on problems other than g01, each breaking a fact of g01 that a
// speed shortcut could rest on, against the algorithm written out plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "problems/cec2006.h"
#include "random/subtractive_generator.h"
#include "swarm/de_rules.h"
#include "swarm/pso_rules.h"
#include "swarm/swarm.h"

namespace hybrid {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Negative and unequal lower bounds, one negative upper bound, an odd
// dimension other than 13, and both kinds of constraint.
struct NegativeBox {
  static constexpr int dimension = 5;
  static constexpr int inequalityCount = 2;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound = {-5.0, -1.0, -3.0, -10.0, -0.5};
  static constexpr Point<dimension> upperBound = {5.0, 2.0, 0.0, -2.0, 0.5};
  static double objective(const Point<dimension>& x) {
    return ((x[0] * x[0] + 3.0 * x[1]) - x[2] * x[3]) + x[4];
  }
  static std::array<double, 2> inequalities(const Point<dimension>& x) {
    return {(x[0] + x[1]) - 1.0, -x[3] - 8.0};
  }
  static std::array<double, 1> equalities(const Point<dimension>& x) {
    return {(x[0] - x[4]) - 0.25};
  }
};

// An even dimension: the mutants' pairs of lanes cover it without overlap.
struct EvenDimension {
  static constexpr int dimension = 4;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.0, -2.0, 0.0, 1.0};
  static constexpr Point<dimension> upperBound = {1.0, 2.0, 10.0, 3.0};
  static double objective(const Point<dimension>& x) {
    return ((x[0] - x[1]) * (x[0] - x[1]) + x[2]) - x[3];
  }
  static std::array<double, 1> inequalities(const Point<dimension>& x) {
    return {((x[0] + x[2]) - x[3]) - 2.0};
  }
  static std::array<double, 0> equalities(const Point<dimension>&) { return {}; }
};

// Dimension 2: one pair of lanes, no overlap.
struct TwoVariables {
  static constexpr int dimension = 2;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {-3.0, 0.5};
  static constexpr Point<dimension> upperBound = {3.0, 4.0};
  static double objective(const Point<dimension>& x) { return x[0] * x[1]; }
  static std::array<double, 1> inequalities(const Point<dimension>& x) {
    return {(x[0] * x[0] + x[1]) - 4.0};
  }
  static std::array<double, 0> equalities(const Point<dimension>&) { return {}; }
};

// Dimension 1: no pair at all, and the forced index costs no draw.
struct OneVariable {
  static constexpr int dimension = 1;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 1;
  static constexpr Point<dimension> lowerBound = {-2.0};
  static constexpr Point<dimension> upperBound = {1.0};
  static double objective(const Point<dimension>& x) { return x[0]; }
  static std::array<double, 0> inequalities(const Point<dimension>&) { return {}; }
  static std::array<double, 1> equalities(const Point<dimension>& x) { return {x[0] * x[0] - 0.5}; }
};

// NaN where x0 > 0.5: the objective on one part of the box, a constraint on another.
struct PartlyUndefined {
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {-1.0, -1.0, -1.0};
  static constexpr Point<dimension> upperBound = {1.0, 1.0, 1.0};
  static double objective(const Point<dimension>& x) {
    return x[0] > 0.5 ? std::nan("") : (x[0] + x[1]) + x[2];
  }
  static std::array<double, 1> inequalities(const Point<dimension>& x) {
    return {x[1] > 0.5 ? std::nan("") : -x[2]};
  }
  static std::array<double, 0> equalities(const Point<dimension>&) { return {}; }
};

// Whole-number steps in the objective and the violation: many entries equal
// under the feasibility rule, where the best must still be the lowest index.
struct Plateaus {
  static constexpr int dimension = 3;
  static constexpr int inequalityCount = 1;
  static constexpr int equalityCount = 0;
  static constexpr Point<dimension> lowerBound = {0.0, 0.0, 0.0};
  static constexpr Point<dimension> upperBound = {2.0, 2.0, 2.0};
  static double objective(const Point<dimension>& x) { return std::floor((x[0] + x[1]) + x[2]); }
  static std::array<double, 1> inequalities(const Point<dimension>& x) {
    return {std::floor(x[0] - x[1])};
  }
  static std::array<double, 0> equalities(const Point<dimension>&) { return {}; }
};

// ---------------------------------------------------------------------------
// The algorithm written out plainly: the phases by their rules (swarm/pso_rules.h,
// swarm/de_rules.h), with an evaluation and a best entry of its own: no pairs of
// lanes, no views of the table, no fast sort, no lazy violation, every bound read
// as it stands.

template <Problem P>
double plainViolation(const Point<P::dimension>& x) {
  double total = 0.0;
  for (const double g : P::inequalities(x)) total += std::max(0.0, g);
  for (const double h : P::equalities(x)) total += std::max(0.0, std::fabs(h) - 1e-4);
  bool undefined = false;
  for (const double g : P::inequalities(x)) undefined |= std::isnan(g);
  for (const double h : P::equalities(x)) undefined |= std::isnan(h);
  return undefined ? inf : total;
}

template <Problem P>
void plainEvaluate(Particle<P>& p) {
  p.fitness = P::objective(p.x);
  p.violation = std::isnan(p.fitness) ? inf : plainViolation<P>(p.x);
}

template <Problem P>
bool plainBeats(const Particle<P>& a, const Particle<P>& b) {
  if (a.violation == 0.0 && b.violation == 0.0) return a.fitness < b.fitness;
  if (a.violation == 0.0) return true;
  if (b.violation == 0.0) return false;
  return a.violation < b.violation;
}

template <Problem P>
int plainBestOfPbest(const Particles<P>& pbest) {
  int best = 0;
  for (int i = 1; i < swarmSize; ++i) {
    if (plainBeats(pbest[i], pbest[best])) best = i;
  }
  return best;
}

template <Problem P>
struct PlainSwarm {
  SubtractiveGenerator generator;
  Particles<P> population{};
  Particles<P> pbest{};

  void initialize() {
    for (int i = 0; i < swarmSize; ++i) {
      for (int j = 0; j < P::dimension; ++j) {
        const double u = generator.uniform01();
        population[i].x[j] = (u * P::upperBound[j]) + ((1.0 - u) * P::lowerBound[j]);
      }
      plainEvaluate(population[i]);
      pbest[i] = population[i];
    }
  }

  void psoPhase() {
    rules::psoPhase(population, pbest, P::lowerBound, P::upperBound, generator, plainEvaluate<P>);
  }

  void dePhase() {
    rules::dePhase(pbest, P::lowerBound, P::upperBound, generator, plainEvaluate<P>);
  }
};

// ---------------------------------------------------------------------------

template <Problem P>
void expectSameParticles(const Particles<P>& actual, const Particles<P>& expected,
                         const char* what) {
  for (int i = 0; i < swarmSize; ++i) {
    for (int j = 0; j < P::dimension; ++j) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i].x[j]),
                std::bit_cast<std::uint64_t>(expected[i].x[j]))
          << what << "[" << i << "].x[" << j << "]";
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i].fitness),
              std::bit_cast<std::uint64_t>(expected[i].fitness))
        << what << "[" << i << "].fitness";
    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i].violation),
              std::bit_cast<std::uint64_t>(expected[i].violation))
        << what << "[" << i << "].violation";
  }
}

// A NaN objective or constraint value makes a point infeasible, and it loses
// to every other point, another such point included.
TEST(UndefinedPointTest, IsInfeasibleAndLosesToEveryPoint) {
  Particle<PartlyUndefined> undefinedObjective{{0.9, 0.0, 0.0}, 0.0, 0.0};
  Particle<PartlyUndefined> undefinedConstraint{{0.0, 0.9, 0.0}, 0.0, 0.0};
  Particle<PartlyUndefined> farOutside{{0.0, 0.0, -1.0}, 0.0, 0.0};
  for (Particle<PartlyUndefined>* p : {&undefinedObjective, &undefinedConstraint, &farOutside}) {
    p->evaluate();
  }
  for (const auto& undefined : {undefinedObjective, undefinedConstraint}) {
    EXPECT_EQ(undefined.violation, inf);
    EXPECT_TRUE(beatsByFeasibilityRule(farOutside, undefined));
    EXPECT_FALSE(beatsByFeasibilityRule(undefined, farOutside));
  }
  EXPECT_FALSE(beatsByFeasibilityRule(undefinedObjective, undefinedConstraint));
  EXPECT_FALSE(beatsByFeasibilityRule(undefinedConstraint, undefinedObjective));
}

// How the optimizer is driven: phase by phase, each finding the best entry
// itself, or a generation at a time, where the DE phase learns it from the PSO phase.
enum class Steps { phases, generations };

// The optimizer and the plain form, side by side from one seeding: every
// generation leaves the same swarm and the same generator, bit for bit.
template <Problem P>
void expectPlainFormFor(double seed, int generations, Steps steps = Steps::phases) {
  SCOPED_TRACE(seed);
  SubtractiveGenerator generator;
  generator.seedGenerator(seed);
  PlainSwarm<P> plain{generator, {}, {}};
  Swarm<P> swarm(generator);
  swarm.initializeSwarm();
  plain.initialize();
  expectSameParticles<P>(swarm.pbest(), plain.pbest, "pbest after initialisation");
  for (int generation = 1; generation <= generations; ++generation) {
    SCOPED_TRACE(generation);
    if (steps == Steps::phases) {
      swarm.psoPhase();
      plain.psoPhase();
      expectSameParticles<P>(swarm.population(), plain.population, "population");
      ASSERT_EQ(swarm.bestOfPbest(), plainBestOfPbest(plain.pbest));
      swarm.dePhase();
      plain.dePhase();
    } else {
      swarm.performGeneration();
      plain.psoPhase();
      plain.dePhase();
    }
    expectSameParticles<P>(swarm.pbest(), plain.pbest, "pbest");
    ASSERT_EQ(generator.drawsSinceSeeding(), plain.generator.drawsSinceSeeding());
    ASSERT_EQ(generator.randomTable(), plain.generator.randomTable());
  }
  EXPECT_EQ(swarm.evaluationsSinceInitialization(), 100u + 349u * generations);
}

template <typename P>
class GenericSwarmTest : public testing::Test {};

using Problems = testing::Types<NegativeBox, EvenDimension, TwoVariables, OneVariable,
                                PartlyUndefined, Plateaus>;
TYPED_TEST_SUITE(GenericSwarmTest, Problems);

// Over seeds that reach redraws and replacements.
TYPED_TEST(GenericSwarmTest, GenerationsMatchThePlainForm) {
  for (const double seed : {0.0, 0.37, 0.81}) expectPlainFormFor<TypeParam>(seed, 40);
}

TYPED_TEST(GenericSwarmTest, WholeGenerationsMatchThePlainForm) {
  for (const double seed : {0.0, 0.37, 0.81}) {
    expectPlainFormFor<TypeParam>(seed, 40, Steps::generations);
  }
}

// Every problem of the suite through the same optimizer: 2 to 24 variables,
// up to 38 inequalities and 19 equalities.
TEST(SuiteThroughTheSwarmTest, EveryProblemMatchesThePlainForm) {
  cec2006::forEachProblem([]<Problem P>() {
    SCOPED_TRACE(P::name);
    expectPlainFormFor<P>(0.37, 10);
  });
}

// Counts what it is told, and checks that each point comes evaluated.
template <Problem P>
struct CountingObserver {
  std::uint64_t* told;
  void evaluated(const Particle<P>& p) {
    Particle<P> again = p;
    again.evaluate();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(again.fitness), std::bit_cast<std::uint64_t>(p.fitness));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(again.violation),
              std::bit_cast<std::uint64_t>(p.violation));
    ++*told;
  }
};

// An observed swarm is told of every evaluation and runs as an unobserved one.
TYPED_TEST(GenericSwarmTest, WatchingChangesNoDraw) {
  using P = TypeParam;
  SubtractiveGenerator watchedGenerator;
  watchedGenerator.seedGenerator(0.37);
  SubtractiveGenerator generator = watchedGenerator;
  std::uint64_t told = 0;
  Swarm<P, CountingObserver<P>> watched(watchedGenerator, CountingObserver<P>{&told});
  Swarm<P> swarm(generator);
  watched.initializeSwarm();
  swarm.initializeSwarm();
  for (int generation = 1; generation <= 20; ++generation) {
    SCOPED_TRACE(generation);
    watched.performGeneration();
    swarm.performGeneration();
    expectSameParticles<P>(watched.pbest(), swarm.pbest(), "pbest");
    ASSERT_EQ(watchedGenerator.drawsSinceSeeding(), generator.drawsSinceSeeding());
  }
  EXPECT_EQ(told, 100u + 20u * 349u);
}

}  // namespace
}  // namespace hybrid
