/*
 * Finds the implementation compiled for a problem's type from its name at run time.
 */
#include "compiled_problem.h"

#include "problems/suites.h"

namespace hybrid::python {

std::unique_ptr<CompiledProblem> compiledProblem(std::string_view name) {
  std::unique_ptr<CompiledProblem> problem;
  // An unknown name leaves problem null.
  visitProblem(name, [&]<Problem P>() { problem = makeCompiledProblem<P>(); });
  return problem;
}

}  // namespace hybrid::python
