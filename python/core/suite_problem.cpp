/*
 * Turns a problem name known only at run time into an object free of template parameters, by
 * storing the addresses of the functions instantiated for the matching type P.
 */
#include "suite_problem.h"

#include "problems/suites.h"
#include "suite_runs/suite_runs.h"

namespace hybrid::python {

std::unique_ptr<SuiteProblem> suiteProblem(std::string_view name) {
  std::unique_ptr<SuiteProblem> problem;
  visitProblem(name, [&]<StaticProblem P>() {
    // SuiteProblem keeps a pointer to this info and spans over the bounds, not copies, so both
    // must outlive it.
    problem = std::make_unique<SuiteProblem>(*findProblem(P::name),
                                             SuiteFunctions{.lower = P::lowerBound,
                                                            .upper = P::upperBound,
                                                            .evaluate = &evaluatePoints<P>,
                                                            .trace = &traceSuiteRuns<P>,
                                                            .minimize = &minimize<P>,
                                                            .performRun = &performRun<P>});
  });
  return problem;
}

}  // namespace hybrid::python
