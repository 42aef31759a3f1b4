"""The hybrid PSO/DE optimizer for constrained problems, from Python.

The compiled core (``_core``) does the work; this package gives it keyword
defaults, result objects and documentation.
"""

from ._problem import Problem
from ._result import OptimizeResult
from ._runs import minimize, trace
from ._suite import Cec2006Problem, Evaluation, cec2006, problems
from ._sweep import SweepResult, sweep

__all__ = ["Cec2006Problem", "Evaluation", "OptimizeResult", "Problem", "SweepResult", "cec2006",
           "minimize", "problems", "sweep", "trace"]
