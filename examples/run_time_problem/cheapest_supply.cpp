// A family of problems whose size is a command-line argument: buy at least `demand` units from
// n suppliers, supplier j selling up to `capacity` units at price[j], at the least cost. The
// problem carries its prices; the optimum fills the cheapest suppliers first, so the run is
// given it as a target and stops once it is met to a part in ten thousand.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "run/minimize.h"

struct CheapestSupply {
  int dimension;  // n suppliers, one variable each: the units bought
  int inequalityCount = 1;
  int equalityCount = 0;
  std::vector<double> lowerBound;
  std::vector<double> upperBound;
  std::vector<double> price;
  double demand;

  static CheapestSupply withSuppliers(int n, double capacity) {
    CheapestSupply problem{.dimension = n,
                           .lowerBound = std::vector<double>(n, 0.0),
                           .upperBound = std::vector<double>(n, capacity),
                           .price = {},
                           .demand = n * capacity / 2.0};
    // Prices 1, 2, .., n, in a shuffled order, so that the cheap ones are not simply the first.
    for (int j = 0; j < n; ++j) problem.price.push_back(1.0 + (j * 7) % n);
    return problem;
  }

  double objective(std::span<const double> x) const {
    return std::inner_product(x.begin(), x.end(), price.begin(), 0.0);
  }

  // demand - units bought <= 0.
  void inequalities(std::span<const double> x, std::span<double> g) const {
    g[0] = demand - std::accumulate(x.begin(), x.end(), 0.0);
  }

  void equalities(std::span<const double>, std::span<double>) const {}

  // The cheapest suppliers filled first, the last of them in part.
  double leastCost() const {
    std::vector<double> sorted = price;
    std::sort(sorted.begin(), sorted.end());
    double cost = 0.0;
    double left = demand;
    for (const double p : sorted) {
      const double units = std::min(left, upperBound[0]);
      cost += units * p;
      left -= units;
    }
    return cost;
  }
};

int main(int argc, char** argv) {
  int suppliers = 20;
  if (argc > 1) {
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), suppliers);
    if (error != std::errc() || end != text.data() + text.size() || suppliers < 1) {
      std::fprintf(stderr,
                   "cheapest_supply: the number of suppliers must be a whole number >= 1\n");
      return 2;
    }
  }
  const CheapestSupply problem = CheapestSupply::withSuppliers(suppliers, 2.0);
  const double optimum = problem.leastCost();
  const hybrid::RunResult result = hybrid::minimize(
      problem, {.seed = 0.42,
                .budget = hybrid::Budget::evaluations(1'000'000),
                .target = optimum * (1.0 + 1e-4),
                .callback = [](const hybrid::RunProgress& progress) {
                  if (progress.generation % 200 == 0) {
                    std::printf("generation %5lld: %8lld evaluations, cost %.6f, violation %g\n",
                                static_cast<long long>(progress.generation),
                                static_cast<long long>(progress.evaluations), progress.fitness,
                                progress.violation);
                  }
                  return hybrid::CallbackReply::proceed;
                }});
  std::printf("%d suppliers: cost %.6f (least %.6f), %s, %s after %lld evaluations\n", suppliers,
              result.fitness, optimum, result.feasible ? "feasible" : "infeasible",
              std::string(hybrid::describe(result.stopReason)).c_str(),
              static_cast<long long>(result.evaluations));
  return 0;
}
