/*
 * Checks how a g01 particle is evaluated and how two particles are compared. Small helpers build
 * points, and parameterised tests set the exact fitness and violation expected of evaluate beside
 * them. A further test fixes the order of the floating-point sums, because a different order
 * changes the last bits. The comparison tests write violation and fitness directly, without
 * evaluating, so they depend on the feasibility rule alone.
 */
#include "swarm/particle.h"

#include <gtest/gtest.h>

#include <string>

#include "swarm/g01_swarm.h"

namespace g01 {
namespace {

Particle withAll(double value) {
  Particle p{};
  p.x.fill(value);
  return p;
}

Particle withUpperVariables(std::initializer_list<int> indices, double value) {
  Particle p = withAll(0.0);
  for (const int j : indices) p.x[j] = value;
  return p;
}

Particle optimum() {
  Particle p = withAll(1.0);
  // The remaining variables stay at 1, so the linear part sums to 5 + 9 + 1 = 15. The first four
  // contribute 5 * 4 - 5 * 4 = 0, which gives the fitness -15.
  p.x[9] = p.x[10] = p.x[11] = 3.0;
  return p;
}

struct EvaluationCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  Particle point;
  double fitness;
  double violation;
};

class EvaluationTest : public testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluationTest, FitnessAndViolationAreExact) {
  // A copy, because the parameter is const and evaluate writes to the particle.
  Particle p = GetParam().point;
  p.evaluate();
  EXPECT_EQ(p.fitness, GetParam().fitness);
  EXPECT_EQ(p.violation, GetParam().violation);
  EXPECT_EQ(p.isFeasible(), GetParam().violation == 0.0);
}

// The expected values are whole numbers or halves, so exact comparison is sound. For AllHalf the
// objective is 5 * 2 - 5 * 1 - 9 * 0.5 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    G01, EvaluationTest,
    testing::Values(EvaluationCase{"AllZero", withAll(0.0), 0.0, 0.0},
                    EvaluationCase{"AllHalf", withAll(0.5), 0.5, 0.0},
                    EvaluationCase{"OptimumOnConstraintBoundaries", optimum(), -15.0, 0.0},
                    EvaluationCase{"X9AtUpperBound", withUpperVariables({9}, 100.0), -100.0, 380.0},
                    EvaluationCase{"X9ToX11AtUpperBound", withUpperVariables({9, 10, 11}, 100.0),
                                   -300.0, 1170.0},
                    EvaluationCase{"AllAtUpperBound",
                                   [] {
                                     Particle p = withAll(1.0);
                                     p.x[9] = p.x[10] = p.x[11] = 100.0;
                                     return p;
                                   }(),
                                   -306.0, 1149.0}),
    [](const testing::TestParamInfo<EvaluationCase>& info) { return info.param.name; });

TEST(EvaluationTest, EvaluateSetsOnlyFitnessAndViolation) {
  Particle p = optimum();
  // Neither value is right for this point, so a member that evaluate left alone would show.
  p.violation = 7.0;
  p.fitness = 7.0;
  const auto before = p.x;
  p.evaluate();
  EXPECT_EQ(p.x, before);
  EXPECT_EQ(p.fitness, p.objective());
  EXPECT_EQ(p.violation, p.constraintViolation());
}

// Summation order is observable: (0.1 + 0.2) + 0.3 differs from 0.1 + (0.2 + 0.3).
TEST(EvaluationTest, ObjectiveSumsInIndexOrder) {
  Particle p = withAll(0.0);
  p.x[0] = 0.1;
  p.x[1] = 0.2;
  p.x[2] = 0.3;
  // The same three values go into the first and the last sum, so each is sensitive to its order.
  // The variables left at 0 change no rounding.
  p.x[4] = 0.1;
  p.x[5] = 0.2;
  p.x[6] = 0.3;
  const double s1 = (((0.0 + 0.1) + 0.2) + 0.3) * 5.0;
  // Written inside out, but the additions still run from x[0] upwards, starting from 0.
  const double s2 = 5.0 * (0.3 * 0.3 + (0.2 * 0.2 + (0.1 * 0.1 + 0.0)));
  const double s3 = ((0.0 + 0.1) + 0.2) + 0.3;
  EXPECT_EQ(p.objective(), (s1 - s2) - s3);
}

struct RuleCase {
  std::string name;
  double candidateViolation, candidateFitness;
  double incumbentViolation, incumbentFitness;
  bool beats;
};

class FeasibilityRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(FeasibilityRuleTest, TruthTable) {
  const RuleCase& c = GetParam();
  // Both points have the same x, so only violation and fitness can decide.
  Particle candidate = withAll(0.0);
  candidate.violation = c.candidateViolation;
  candidate.fitness = c.candidateFitness;
  Particle incumbent = withAll(0.0);
  incumbent.violation = c.incumbentViolation;
  incumbent.fitness = c.incumbentFitness;
  EXPECT_EQ(beatsByFeasibilityRule(candidate, incumbent), c.beats);
}

// Between feasible points a strictly lower fitness wins. Otherwise a strictly lower violation wins
// and fitness is ignored, even when the violations are equal.
INSTANTIATE_TEST_SUITE_P(
    Rule, FeasibilityRuleTest,
    testing::Values(RuleCase{"FeasibleLowerFitness", 0, 1, 0, 2, true},
                    RuleCase{"FeasibleEqualFitness", 0, 2, 0, 2, false},
                    RuleCase{"FeasibleHigherFitness", 0, 3, 0, 2, false},
                    RuleCase{"InfeasibleNeverBeatsFeasible", 1, -100, 0, 2, false},
                    RuleCase{"FeasibleBeatsInfeasibleWhateverFitness", 0, 100, 1, -100, true},
                    RuleCase{"LowerViolationWhateverFitness", 1, 100, 2, -100, true},
                    RuleCase{"EqualViolationLowerFitness", 2, -100, 2, 100, false},
                    RuleCase{"HigherViolation", 3, -100, 2, 100, false}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace g01
