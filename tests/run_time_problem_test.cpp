// Problems whose sizes are known only at run time: the same bits as the compiled form for the
// same formulas, any dimension, nothing allocated per generation, bad sizes refused. The suites
// in run-time form are in run_time_cec2006_test.cpp and run_time_cec2020_test.cpp.
#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "problems/cec2006.h"
#include "problems/run_time_form.h"
#include "run/minimize.h"
#include "support/allocation_counter.h"
#include "support/run_time_traces.h"

namespace hybrid {
namespace {

// The wrapper must meet the run-time concept alone. If it also counted as compiled, code that
// chooses by concept could take the compiled path, and the comparisons below would prove nothing.
static_assert(RunTimeProblem<RunTimeForm<cec2006::G01>> &&
              !CompiledProblem<RunTimeForm<cec2006::G01>>);

// Compiled problems that their concept refuses, each for one fault.
struct NoVariable {
  // The bounds and the functions agree with this size of zero, so the refusal asserted below rests
  // on the dimension alone.
  static constexpr int dimension = 0;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 0;
  static constexpr Point<0> lowerBound = {};
  static constexpr Point<0> upperBound = {};
  static double objective(const Point<0>&) { return 0.0; }
  static std::array<double, 0> inequalities(const Point<0>&) { return {}; }
  static std::array<double, 0> equalities(const Point<0>&) { return {}; }
};

// One variable in the box that Bounds holds (as a type: clang 14 takes no double template
// arguments).
template <typename Bounds>
struct OneBox {
  static constexpr int dimension = 1;
  static constexpr int inequalityCount = 0;
  static constexpr int equalityCount = 0;
  static constexpr Point<1> lowerBound = {Bounds::lower};
  static constexpr Point<1> upperBound = {Bounds::upper};
  static double objective(const Point<1>& x) { return x[0]; }
  static std::array<double, 0> inequalities(const Point<1>&) { return {}; }
  static std::array<double, 0> equalities(const Point<1>&) { return {}; }
};

constexpr double inf = std::numeric_limits<double>::infinity();
struct OnePoint {
  static constexpr double lower = 1.0, upper = 1.0;
};
struct Reversed {
  static constexpr double lower = 2.0, upper = 1.0;
};
struct Unbounded {
  static constexpr double lower = 0.0, upper = inf;
};
// Ordered comparisons with NaN are false, so a check that only looks for lower > upper would let
// this box through.
struct NaNBelow {
  static constexpr double lower = std::numeric_limits<double>::quiet_NaN(), upper = 1.0;
};
struct MinusTwoToOne {
  static constexpr double lower = -2.0, upper = 1.0;
};
static_assert(!Problem<NoVariable>);
// Equal bounds are legal: [1, 1] holds the one point 1, so the concept must accept lower == upper
// while it refuses 2 above 1.
static_assert(Problem<OneBox<OnePoint>>);
static_assert(!Problem<OneBox<Reversed>>);
static_assert(!Problem<OneBox<Unbounded>>);
static_assert(!Problem<OneBox<NaNBelow>>);

// One variable: no pair of lanes, and no draw for the forced index.
TEST(RunTimeProblemTest, OneVariableTracesEqualTheCompiledForm) {
  using OneVariable = OneBox<MinusTwoToOne>;
  EXPECT_EQ(test_support::traceOf(RunTimeForm<OneVariable>{}),
            test_support::traceOf(OneVariable{}));
}

// A family of any size: minimise the sum of the x_j over [-1, 2]^D with sum x_j^2 <= D / 4.
struct Ball {
  // Must stay declared before the two bounds: members are initialised in declaration order, and
  // the bounds' defaults read it. Ball{.dimension = 3} thus gets three times -1 and three times 2.
  int dimension = 1;
  int inequalityCount = 1;
  int equalityCount = 0;
  std::vector<double> lowerBound = std::vector<double>(static_cast<std::size_t>(dimension), -1.0);
  std::vector<double> upperBound = std::vector<double>(static_cast<std::size_t>(dimension), 2.0);

  double objective(std::span<const double> x) const {
    return std::accumulate(x.begin(), x.end(), 0.0);
  }
  void inequalities(std::span<const double> x, std::span<double> g) const {
    // Feasible when g[0] <= 0. The 4.0 keeps the division real: D = 1 gives a limit of 0.25, where
    // integer division would give 0.
    g[0] = std::inner_product(x.begin(), x.end(), x.begin(), 0.0) - dimension / 4.0;
  }
  void equalities(std::span<const double>, std::span<double>) const {}
};

TEST(RunTimeProblemTest, AnyDimensionRunsWithNoAllocationPerGeneration) {
  for (const int dimension : {1, 2, 3, 13, 1000}) {
    SubtractiveGenerator generator;
    generator.seedGenerator(0.5);
    Swarm<Ball> swarm(generator, Ball{.dimension = dimension});
    swarm.initializeSwarm();
    // Counted only from here, so what the constructor and the initialization allocate is allowed;
    // the five generations must then add nothing, even at D = 1000.
    const long before = test_support::allocationCount();
    for (int g = 0; g < 5; ++g) swarm.performGeneration();
    EXPECT_EQ(test_support::allocationCount() - before, 0) << "D = " << dimension;
    // Initialization makes 100 evaluations and each generation 349, in total 1845, whatever the
    // dimension.
    EXPECT_EQ(swarm.evaluationsSinceInitialization(), 100u + 5u * 349u);
    for (const Particle<Ball>& particle : swarm.pbest()) {
      ASSERT_EQ(particle.x.size(), static_cast<std::size_t>(dimension));
      for (const double v : particle.x) ASSERT_TRUE(v >= -1.0 && v <= 2.0) << v;
    }
  }
}

TEST(RunTimeProblemTest, ObservedRunsAllocateNothingPerGenerationEither) {
  std::vector<long> perGeneration;
  long last = 0;
  minimize(Ball{.dimension = 40},
           {.budget = Budget::generations(6),
            .callback =
                [&](const RunProgress& progress) {
                  // Generation 0 has no earlier count to compare with and only sets the baseline.
                  if (progress.generation > 0) {
                    perGeneration.push_back(test_support::allocationCount() - last);
                  }
                  // Read last, after push_back, so that the growth of perGeneration itself is not
                  // charged to the next generation.
                  last = test_support::allocationCount();
                  return CallbackReply::proceed;
                },
            .keepHistory = true});
  // Six zeros also check the number of calls: a callback left out for one generation would make
  // the vector shorter.
  EXPECT_EQ(perGeneration, std::vector<long>(6, 0));
}

TEST(RunTimeProblemTest, BadSizesAreRefusedBeforeAnyDraw) {
  struct Case {
    Ball problem;
    std::string message;
  };
  // Each row breaks one rule and keeps the rest valid, because the whole message is compared. The
  // row with inequalityCount -1 keeps the default dimension 1 and its matching bounds.
  const Case cases[] = {
      {{.dimension = 0, .lowerBound = {}, .upperBound = {}},
       "dimension 0: a problem needs at least one variable"},
      {{.dimension = 3, .lowerBound = {0, 0}, .upperBound = {1, 1, 1}},
       "2 lower bounds for dimension 3"},
      {{.dimension = 2, .lowerBound = {0, 0}, .upperBound = {1, 1, 1}},
       "3 upper bounds for dimension 2"},
      {{.inequalityCount = -1}, "inequalityCount -1 is negative"},
      {{.dimension = 2, .lowerBound = {0, 5}, .upperBound = {1, 1}},
       "x[1]: lower bound 5 is above upper bound 1"},
      {{.dimension = 2, .lowerBound = {0, 0}, .upperBound = {inf, 1}},
       "x[0]: upper bound inf is not finite"},
  };
  for (const Case& c : cases) {
    try {
      minimize(c.problem, {});
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  SubtractiveGenerator generator;
  generator.seedGenerator(0.5);
  // The constructor must refuse by itself, without minimize around it. The extra parentheses keep
  // the commas inside the braces from splitting the macro's arguments.
  EXPECT_THROW((Swarm<Ball>(generator, Ball{.dimension = 0, .lowerBound = {}, .upperBound = {}})),
               std::invalid_argument);
  // The generator belongs to the caller, so a refused problem must leave its sequence where it
  // was.
  EXPECT_EQ(generator.drawsSinceSeeding(), 0u);
}

}  // namespace
}  // namespace hybrid
