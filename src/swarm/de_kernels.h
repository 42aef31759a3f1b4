#pragma once

// The DE phase's fast kernels, which compute the bits of the rules in swarm/de_rules.h from the
// same draws: the mutants of all three trials up front, two variables at a time, the reflections
// as selections, the crossover's draws viewed in a row where no redraw can occur.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "random/subtractive_generator.h"
#include "simd/double_pair.h"
#include "swarm/constants.h"
#include "swarm/de_rules.h"
#include "swarm/particle.h"

namespace hybrid {

// The donors' records, the form in which the trials read them.
template <Problem P>
using DonorRecords = std::array<const Particle<P>*, donorCount>;

template <Problem P>
using Trials = std::array<Particle<P>, trialCount>;

// The bounds as the reflections read them: v mirrored at a bound b is 2 b - v.
// Of a span's extent, so that the dimension is deduced from a bounds array.
template <std::size_t extent>
struct ReflectionBounds {
  PointOfExtent<extent> lower;
  PointOfExtent<extent> upper;
  PointOfExtent<extent> twiceLower;  // 2 lo, computed once per set of bounds
  PointOfExtent<extent> twiceUpper;  // 2 hi
  double highestLower;               // a reflected value at or above it needs no redraw
};

// The extent of a point: an array's size, or std::dynamic_extent for a vector.
template <typename PointType>
inline constexpr std::size_t pointExtent = std::dynamic_extent;

template <std::size_t size>
inline constexpr std::size_t pointExtent<std::array<double, size>> = size;

template <typename PointType>
ReflectionBounds<pointExtent<PointType>> reflectionBoundsOf(const PointType& lower,
                                                            const PointType& upper) {
  ReflectionBounds<pointExtent<PointType>> bounds{
      .lower = lower,
      .upper = upper,
      .twiceLower = lower,
      .twiceUpper = upper,
      .highestLower = *std::max_element(lower.begin(), lower.end())};
  for (std::size_t j = 0; j < lower.size(); ++j) {
    bounds.twiceLower[j] = 2.0 * lower[j];
    bounds.twiceUpper[j] = 2.0 * upper[j];
  }
  return bounds;
}

// What the trials of one pbest entry are built from, besides the generator.
template <Problem P>
struct TrialInputs {
  const Particles<P>& pbest;  // read live, so replacements made earlier in the call show
  int current;                // the entry the trials compete with
  int best;                   // best entry at the start of the call, read live like the rest
  DonorRecords<P> donors;     // sorted by ascending violation
  double scaleFactor;
  double crossoverRate;
  const ReflectionBounds<extentOf<P>()>& bounds;
  std::span<double> drawRoom = {};  // D + 1 draws, where the dimension is known at run time only
};

// The drawn donors' records in the order of rules::sortDonors, whose exchange
// loop decides where donors of equal violation end.
template <Problem P>
DonorRecords<P> sortedDonorRecords(const Donors& drawn, const Particles<P>& pbest) {
  DonorRecords<P> records;
  // The violations travel with their records, so the loop reads no records.
  std::array<double, donorCount> violation;
  for (int n = 0; n < donorCount; ++n) {
    records[n] = &pbest[drawn[n]];
    violation[n] = records[n]->violation;
  }
  // Already in order, as when all are feasible, the loop exchanges nothing:
  // where each violation is at most the next (a NaN is so with none), every
  // later one is at least every earlier one.
  const auto outOfOrder = [](double earlier, double later) { return !(earlier <= later); };
  if (std::adjacent_find(violation.begin(), violation.end(), outOfOrder) == violation.end()) {
    return records;
  }
  for (int a = 0; a < donorCount; ++a) {
    for (int b = a + 1; b < donorCount; ++b) {
      if (violation[b] < violation[a]) {
        std::swap(violation[a], violation[b]);
        std::swap(records[a], records[b]);
      }
    }
  }
  return records;
}

namespace detail {

// Both reflections, each as a selection between two values computed in full:
// 2 lo - v exceeds v exactly when v < lo, and 2 hi - v is below v exactly when
// v > hi. Written once for a double and for a pair of lanes.
template <typename Value>
Value reflectAtBounds(Value v, Value twiceLo, Value twiceHi) {
  const Value fromLower = twiceLo - v;
  v = v < fromLower ? fromLower : v;
  const Value fromUpper = twiceHi - v;
  return fromUpper < v ? fromUpper : v;
}

// What both reflections leave outside is replaced by a fresh uniform value.
inline double redrawIfOutside(double v, double lo, double hi, SubtractiveGenerator& generator) {
  if (v < lo || v > hi) v = lo + generator.uniform01() * (hi - lo);
  return v;
}

// Where the mutants are computed two variables at a time: pairs from 0 on, and
// for an odd dimension a last pair that overlaps the one before it, so that
// its first variable is computed twice, identically. Dimension 1 has none.
template <int dimension>
constexpr auto pairStartsOf() {
  constexpr int pairs = dimension / 2 + (dimension > 1 && dimension % 2 == 1 ? 1 : 0);
  std::array<int, pairs> starts{};
  for (int p = 0; p < dimension / 2; ++p) starts[p] = 2 * p;
  if constexpr (pairs > dimension / 2) starts[pairs - 1] = dimension - 2;
  return starts;
}

// The variables that one entry's mutants read, looked up once per entry.
struct MutantSources {
  std::array<const double*, donorCount> donor;
  const double* current;
  const double* best;
};

template <Problem P>
MutantSources sourcesOf(const TrialInputs<P>& inputs) {
  MutantSources sources{};
  for (int n = 0; n < donorCount; ++n) sources.donor[n] = inputs.donors[n]->x.data();
  sources.current = inputs.pbest[inputs.current].x.data();
  sources.best = inputs.pbest[inputs.best].x.data();
  return sources;
}

template <typename Value>
Value loadValue(const double* values) {
  if constexpr (std::is_same_v<Value, double>) {
    return *values;
  } else {
    return loadPair(values);
  }
}

// rand/2's mutant is rand/1's with a second scaled difference added.
template <typename Value>
Value withSecondDifference(Value rand1Mutant, const MutantSources& s, double f, int j) {
  return rand1Mutant + f * (loadValue<Value>(s.donor[3] + j) - loadValue<Value>(s.donor[4] + j));
}

// Mutant values of variable j (or of j and j + 1) under the strategy, before the bound repair.
template <Strategy strategy, typename Value>
Value mutant(const MutantSources& s, double f, int j) {
  const auto d = [&](int n) { return loadValue<Value>(s.donor[n] + j); };
  if constexpr (strategy == Strategy::rand1) {
    const Value t = d(1) - d(2);
    return f * t + d(0);
  } else if constexpr (strategy == Strategy::currentToBest1) {
    const Value xi = loadValue<Value>(s.current + j);
    return (f * (loadValue<Value>(s.best + j) - xi) + xi) + f * (d(0) - d(1));
  } else {
    return withSecondDifference(mutant<Strategy::rand1, Value>(s, f, j), s, f, j);
  }
}

// Reflected mutants as they are written into the trials, two variables at a
// time (one for dimension 1: Value is then a double), with the lowest value
// written so far.
//
// The first reflection leaves v >= lo and the second v <= hi (both rounded
// monotonically towards the bound), so only the second can leave v outside,
// below lo, and then v is below the highest lower bound too. With equal lower
// bounds, as in g01, the test is exact; else it may send a trial without a
// redraw down the path that tests every variable.
template <std::size_t extent,
          typename MutantValue = std::conditional_t<extent == 1, double, DoublePair>>
class ReflectedMutants {
 public:
  using Value = MutantValue;
  static constexpr bool single = std::is_same_v<Value, double>;

  ReflectedMutants(const ReflectionBounds<extent>& bounds, PointOfExtent<extent>& trial)
      : bounds_(bounds), trial_(trial) {}

  void write(Value mutantValue, int j) {
    const Value v = reflectAtBounds(mutantValue, loadValue<Value>(&bounds_.twiceLower[j]),
                                    loadValue<Value>(&bounds_.twiceUpper[j]));
    if (j == 0) {  // forEachStart begins at 0, and only there; known once expanded
      lowest_ = v;
    } else {
      lowest_ = lowest_ < v ? lowest_ : v;
    }
    if constexpr (single) {
      trial_[j] = v;
    } else {
      storePair(&trial_[j], v);
    }
  }

  // True when some value written may still be outside its bounds and so need a redraw.
  bool mayNeedRedraw() const {
    if constexpr (single) {
      return lowest_ < bounds_.highestLower;
    } else {
      return lowest_[0] < bounds_.highestLower || lowest_[1] < bounds_.highestLower;
    }
  }

  // Calls write(j) for every j where the values are computed: the starts of
  // the pairs, or variable 0 alone. Expanded at compile time for a compiled
  // dimension, so the calls follow one another with no loop index to keep;
  // a loop over the same starts, in the same order, for a run-time one.
  template <typename Write>
  void forEachStart(Write write) const {
    if constexpr (single) {
      write(0);
    } else if constexpr (extent == std::dynamic_extent) {
      const int dimension = dimensionOf(trial_);
      for (int j = 0; j + 1 < dimension; j += 2) write(j);
      if (dimension % 2 == 1) write(dimension - 2);
    } else {
      static constexpr auto starts = pairStartsOf<static_cast<int>(extent)>();
      [&]<std::size_t... p>(std::index_sequence<p...>) {
        (write(starts[p]), ...);
      }
      (std::make_index_sequence<starts.size()>{});
    }
  }

 private:
  const ReflectionBounds<extent>& bounds_;
  PointOfExtent<extent>& trial_;
  Value lowest_{};  // set by the first write, at variable 0
};

// Calls body.template operator()<Mutants>() with the ReflectedMutants type of
// the dimension: fixed by a compiled extent, chosen here for a run-time one.
template <std::size_t extent, typename Body>
decltype(auto) withMutantsOf(int dimension, Body body) {
  if constexpr (extent != std::dynamic_extent) {
    return body.template operator()<ReflectedMutants<extent>>();
  } else if (dimension == 1) {
    return body.template operator()<ReflectedMutants<extent, double>>();
  } else {
    return body.template operator()<ReflectedMutants<extent, DoublePair>>();
  }
}

// The reflected mutant of every variable, written into the trial; true when
// some of them may still be outside its bounds and so need a redraw. None of
// this draws.
template <Strategy strategy, std::size_t extent>
bool reflectedMutants(const MutantSources& sources, double scaleFactor,
                      const ReflectionBounds<extent>& bounds, PointOfExtent<extent>& reflected) {
  return withMutantsOf<extent>(dimensionOf(reflected), [&]<typename Mutants>() {
    Mutants mutants(bounds, reflected);
    mutants.forEachStart([&](int j) {
      mutants.write(mutant<strategy, typename Mutants::Value>(sources, scaleFactor, j), j);
    });
    return mutants.mayNeedRedraw();
  });
}

// The same for the three strategies at once, in one pass. rand/2's mutant is
// rand/1's with a second difference added, so it takes rand/1's value as it
// stands: the same operations on the same records, which no replacement
// changes before all three trials are built.
template <std::size_t extent>
std::array<bool, trialCount> reflectedMutantsOfEntry(
    const MutantSources sources, double scaleFactor, const ReflectionBounds<extent>& bounds,
    std::array<PointOfExtent<extent>*, trialCount> trials) {
  return withMutantsOf<extent>(dimensionOf(*trials[0]), [&]<typename Mutants>() {
    using Value = typename Mutants::Value;
    std::array<Mutants, trialCount> mutants = {
        Mutants(bounds, *trials[0]), Mutants(bounds, *trials[1]), Mutants(bounds, *trials[2])};
    mutants[0].forEachStart([&](int j) {
      const Value rand1 = mutant<Strategy::rand1, Value>(sources, scaleFactor, j);
      const Value toBest = mutant<Strategy::currentToBest1, Value>(sources, scaleFactor, j);
      const Value rand2 = withSecondDifference(rand1, sources, scaleFactor, j);
      mutants[0].write(rand1, j);
      mutants[1].write(toBest, j);
      mutants[2].write(rand2, j);
    });
    return std::array<bool, trialCount>{mutants[0].mayNeedRedraw(), mutants[1].mayNeedRedraw(),
                                        mutants[2].mayNeedRedraw()};
  });
}

// The highest of dimension draws, two at a time where the mutants are computed
// two at a time; maxima of values in [0, 1] are exact in any grouping.
template <int dimension>
double highestDraw(const double* u) {
  if constexpr (dimension == 1) {
    return u[0];
  } else {
    static constexpr auto starts = pairStartsOf<dimension>();
    const auto highest = [](DoublePair a, DoublePair b) { return a > b ? a : b; };
    const DoublePair pairs = [&]<std::size_t... p>(std::index_sequence<p...>) {
      DoublePair m = loadPair(u + starts[0]);
      ((m = highest(m, loadPair(u + starts[p]))), ...);
      return m;
    }
    (std::make_index_sequence<starts.size()>{});
    return pairs[0] > pairs[1] ? pairs[0] : pairs[1];
  }
}

// Bit j set where draw j reaches the rate, for a dimension of 2 to 64; two
// draws at a time where the mutants are computed two at a time.
template <int dimension>
std::uint64_t drawsReaching(const double* u, double rate) {
  static constexpr auto starts = pairStartsOf<dimension>();
  const DoublePair rates = {rate, rate};
  const auto bitsAt = [&](int start) {
    return std::uint64_t{laneBits(loadPair(u + start) >= rates)} << start;
  };
  return [&]<std::size_t... p>(std::index_sequence<p...>) {
    return (bitsAt(starts[p]) | ...);
  }
  (std::make_index_sequence<starts.size()>{});
}

// The same for a dimension known at run time, one draw at a time.
inline double highestDraw(std::span<const double> u) {
  double highest = u[0];
  for (const double draw : u) highest = draw > highest ? draw : highest;
  return highest;
}

// The draws of a trial whose reflected mutants are in place: the forced
// index, then one uniform per variable (and one per redraw), in their order.
// The sources come by value: a copy that the trial's stores cannot reach
// stays in registers.
template <Problem P>
[[gnu::always_inline]] inline void crossOver(const TrialInputs<P>& inputs,
                                             const MutantSources sources, bool mayRedraw,
                                             SubtractiveGenerator& generator, Particle<P>& trial) {
  constexpr bool compiled = CompiledProblem<P>;
  const int dimension = dimensionOf(trial.x);
  const double crossoverRate = inputs.crossoverRate;
  if (!mayRedraw) {
    // No redraw can occur, so the forced index and the crossover draws come in
    // a row, and as most variables take the mutant, only the inherited ones
    // are rewritten. With one variable the forced index is 0 and costs no draw.
    const int forcedIndexDraws = dimension > 1 ? 1 : 0;
    constexpr std::size_t extent = extentOf<P>();
    std::array<double, compiled ? (extent > 1 ? 1 : 0) + extent : 0> scratch;
    const std::span<double> room =
        compiled ? std::span<double>(scratch)
                 : inputs.drawRoom.first(static_cast<std::size_t>(forcedIndexDraws + dimension));
    const std::span<const double> draws = generator.viewUniform01(room);
    // The forced index is computed only where a u reaches the rate, in one trial of four.
    const auto forcedIndex = [&] {
      return forcedIndexDraws == 0 ? 0 : scaleUniformToInt(draws[0], 0, dimension - 1);
    };
    const std::span<const double> u = draws.subspan(forcedIndexDraws);
    // A trial inherits only where a u reaches the rate; where none does (about
    // three trials of four in g01), it is its reflected mutant as it stands.
    const double highest = [&] {
      if constexpr (compiled) {
        return highestDraw<P::dimension>(u.data());
      } else {
        return highestDraw(u);
      }
    }();
    if (highest < crossoverRate) return;
    if constexpr (compiled && extent >= 2 && extent <= 64) {
      // Visits the inheriting variables alone: no branch on each draw.
      std::uint64_t inheriting = drawsReaching<P::dimension>(u.data(), crossoverRate) &
                                 ~(std::uint64_t{1} << forcedIndex());
      for (; inheriting != 0; inheriting &= inheriting - 1) {
        const int j = std::countr_zero(inheriting);
        trial.x[j] = sources.current[j];
      }
    } else {
      for (int j = 0; j < dimension; ++j) {
        if (u[j] >= crossoverRate && j != forcedIndex()) trial.x[j] = sources.current[j];
      }
    }
    return;
  }
  const int forcedIndex = generator.uniformInt(0, dimension - 1);
  for (int j = 0; j < dimension; ++j) {
    const double u = generator.uniform01();
    trial.x[j] = (u >= crossoverRate && j != forcedIndex)
                     ? sources.current[j]
                     : redrawIfOutside(trial.x[j], inputs.bounds.lower[j], inputs.bounds.upper[j],
                                       generator);
  }
}

// One trial: its mutants, which draw nothing, for all variables up front, then its draws.
template <Strategy strategy, Problem P>
void buildTrialBy(const TrialInputs<P>& inputs, SubtractiveGenerator& generator,
                  Particle<P>& trial) {
  const MutantSources sources = sourcesOf(inputs);
  const bool mayRedraw =
      reflectedMutants<strategy>(sources, inputs.scaleFactor, inputs.bounds, trial.x);
  crossOver(inputs, sources, mayRedraw, generator, trial);
}

}  // namespace detail

// rules::boundedValue, the reflections written as selections.
inline double reflectIntoBounds(double v, double lo, double hi, SubtractiveGenerator& generator) {
  return detail::redrawIfOutside(detail::reflectAtBounds(v, 2.0 * lo, 2.0 * hi), lo, hi, generator);
}

// rules::buildTrial: the trial's mutants first, then its draws.
template <Problem P>
void buildTrial(Strategy strategy, const TrialInputs<P>& inputs, SubtractiveGenerator& generator,
                Particle<P>& trial) {
  switch (strategy) {
    case Strategy::rand1:
      return detail::buildTrialBy<Strategy::rand1>(inputs, generator, trial);
    case Strategy::currentToBest1:
      return detail::buildTrialBy<Strategy::currentToBest1>(inputs, generator, trial);
    case Strategy::rand2:
      return detail::buildTrialBy<Strategy::rand2>(inputs, generator, trial);
  }
}

// The three trials of an entry, trial k by strategy k, as buildTrial builds
// them one by one: the mutants of all three first, as they draw nothing, from
// records looked up once; then each trial's draws in turn.
// Inlined into the DE phase, whose loop it is the body of: called apart, it
// costs g01 more instructions (docs/performance.md: counting them).
template <Problem P>
[[gnu::always_inline]] inline void buildTrials(const TrialInputs<P>& inputs,
                                               SubtractiveGenerator& generator, Trials<P>& trials) {
  const detail::MutantSources sources = detail::sourcesOf(inputs);
  const std::array<bool, trialCount> mayRedraw = detail::reflectedMutantsOfEntry(
      sources, inputs.scaleFactor, inputs.bounds, {&trials[0].x, &trials[1].x, &trials[2].x});
  // Expanded: a loop's exit, after the trials' data-dependent branches, mispredicts.
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    (detail::crossOver(inputs, sources, mayRedraw[k], generator, trials[k]), ...);
  }
  (std::make_index_sequence<trialCount>{});
}

// rules::replaces. Unless the trial's violation is known already, it comes
// with its fitness alone, and its violation is computed here, only when the
// fitness passes.
template <bool violationKnown = false, Problem P>
bool replacesEntry(const Evaluator<P>& problem, Particle<P>& trial, const Particle<P>& entry) {
  if (!(trial.fitness < entry.fitness)) return false;
  if constexpr (!violationKnown) trial.violation = trial.constraintViolation(problem);
  return trial.violation <= entry.violation;
}

template <bool violationKnown = false, StaticProblem P>
bool replacesEntry(Particle<P>& trial, const Particle<P>& entry) {
  return replacesEntry<violationKnown>(Evaluator<P>{}, trial, entry);
}

// Offers the trials in order, each against what the entry holds by then.
template <bool violationKnown = false, Problem P>
void replaceByPassingTrials(const Evaluator<P>& problem, Particle<P>& entry, Trials<P>& trials) {
  for (Particle<P>& trial : trials) {
    if (replacesEntry<violationKnown>(problem, trial, entry)) entry = trial;
  }
}

template <bool violationKnown = false, StaticProblem P>
void replaceByPassingTrials(Particle<P>& entry, Trials<P>& trials) {
  replaceByPassingTrials<violationKnown>(Evaluator<P>{}, entry, trials);
}

}  // namespace hybrid
