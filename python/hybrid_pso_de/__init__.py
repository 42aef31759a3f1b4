"""The hybrid PSO/DE optimizer for constrained problems, from Python.

The compiled core (``_core``) does the work; this package gives it keyword
defaults, result objects and documentation.
"""

from ._problem import Problem
from ._result import OptimizeResult
from ._runs import minimize, trace
from ._suite import Cec2006Problem, Cec2020Problem, Evaluation, SuiteProblem, cec2006, cec2020, problems
from ._sweep import SweepResult, sweep

__all__ = ["Cec2006Problem", "Cec2020Problem", "Evaluation", "OptimizeResult", "Problem",
           "SuiteProblem", "SweepResult", "cec2006", "cec2020", "minimize", "problems", "sweep",
           "trace"]
