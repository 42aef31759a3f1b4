"""The suites' problems, compiled: CEC 2006 and the CEC 2020 real-world problems."""

import collections
import csv
import functools
import os

import numpy as np

from . import _arguments, _core
from ._problem import Problem

Evaluation = collections.namedtuple("Evaluation", "fun g h violation")
Evaluation.__doc__ = """The values at a point: the objective, the inequality values g (met when
<= 0), the equality values h (met when |h| <= 1e-4) and the total violation (0 when feasible)."""


SUITES = ("cec2006", "cec2020")


def _naming_the_problems(function):
    """Writes the names of the problems this build holds, as runs, into function's docstring."""
    function.__doc__ = function.__doc__.format(**{suite: _core.problem_ranges(suite)
                                                  for suite in SUITES})
    return function


@_naming_the_problems
def problems(suite=None):
    """The names of the suites' problems: CEC 2006's {cec2006}, then CEC 2020's {cec2020}.
    ``suite="cec2006"`` or ``"cec2020"`` gives one suite's."""
    if suite is not None and suite not in SUITES:
        raise ValueError(f"suite must be 'cec2006', 'cec2020' or None, got {suite!r}")
    return [name for name, of in _core.problems() if suite in (None, of)]


def _suite_problem(name, suite=None):
    """The problem called ``name`` of the given suite, or of either."""
    if not isinstance(name, str):
        raise TypeError(f"the problem's name must be a string, got {type(name).__name__}")
    of = dict(_core.problems()).get(name)
    if of is None:
        raise ValueError(f"unknown problem {name!r}; the problems are "
                         + ", ".join(problems(suite)))
    if suite is not None and of != suite:
        raise ValueError(f"{name!r} is a problem of the CEC {of[3:]} suite: {of}({name!r}) "
                         "gives it")
    return Cec2006Problem(name) if of == "cec2006" else Cec2020Problem(name)


@_naming_the_problems
def cec2006(name):
    """The CEC 2006 problem called ``name`` ({cec2006}), compiled."""
    return _suite_problem(name, "cec2006")


@_naming_the_problems
def cec2020(name):
    """The CEC 2020 real-world problem called ``name`` ({cec2020}), compiled."""
    return _suite_problem(name, "cec2020")


@functools.cache
def _best_known_points():
    points = {}
    for table_name in ("best-known.csv", "best-known-cec2020-A.csv", "best-known-cec2020-B.csv"):
        with open(os.path.join(os.path.dirname(__file__), table_name), newline="") as table:
            points.update({row["problem"]: [float(v) for v in row["x"].split(";")]
                           for row in csv.DictReader(table)})
    return points


def _read_only(values):
    array = np.array(values, dtype=np.float64)
    array.flags.writeable = False
    return array


class SuiteProblem:
    """A problem of a suite, compiled: minimise ``fun`` over the box ``lower <= x <= upper``
    subject to ``g(x) <= 0`` and ``h(x) = 0`` (within 1e-4).

    Attributes: ``name``, ``suite`` (``"cec2006"`` or ``"cec2020"``), ``dimension`` (D),
    ``inequality_count``, ``equality_count``, ``lower`` and ``upper`` (arrays of shape (D,)),
    ``fstar`` (the best-known objective) and ``best_known`` (the best-known point). It
    pickles as its name.
    """

    def __init__(self, name):
        self._core = _core.compiled_problem(name)
        self.name = self._core.name
        self.suite = self._core.suite
        self.dimension = self._core.dimension
        self.inequality_count = self._core.inequality_count
        self.equality_count = self._core.equality_count
        self.fstar = self._core.fstar
        self.lower = _read_only(self._core.lower)
        self.upper = _read_only(self._core.upper)

    @property
    def best_known(self):
        """The best-known point, shape (D,); None for the CEC 2020 problems whose pages give
        no coordinates (RC34 to RC57)."""
        point = _best_known_points().get(self.name)
        return None if point is None else np.array(point)

    def evaluate(self, x):
        """The objective, g, h and violation at x, as an :class:`Evaluation`.

        For one point (shape (D,)) they are a float, two arrays and a float; for points
        one a row (shape (n, D)), arrays with one row per point, computed in C++ without
        the GIL. A NaN objective makes the violation infinite, as in the optimizer.
        """
        rows, single = _arguments.points(x, self.dimension, f"{self.name}.evaluate")
        fun, g, h, violation = self._core.evaluate(rows)
        if single:
            return Evaluation(float(fun[0]), g[0], h[0], float(violation[0]))
        return Evaluation(fun, g, h, violation)

    def _sweep_plan(self, evaluations):
        """The competition whose figures summarise a sweep's runs, and a run's budget: the
        protocol's unless given."""
        return self.suite, self._core.protocol_evaluations if evaluations is None else evaluations

    def _sweep_run(self, run, seed_number, evaluations, method, cancellation):
        return self._core.sweep_run(run, seed_number, evaluations, method, cancellation)

    def __reduce__(self):
        return (cec2006 if self.suite == "cec2006" else cec2020), (self.name,)

    def __repr__(self):
        return f"{self.suite}({self.name!r})"


class Cec2006Problem(SuiteProblem):
    """A problem of the CEC 2006 suite, compiled (see :class:`SuiteProblem`)."""


class Cec2020Problem(SuiteProblem):
    """A real-world problem of the CEC 2020 suite, compiled (see :class:`SuiteProblem`). Its
    violation is the mean over its constraints, as that competition counts it, and its
    integer-coded variables are rounded to the nearest whole number inside its functions."""


def as_problem(problem):
    """A problem object, from itself or from a suite name."""
    if isinstance(problem, str):
        return _suite_problem(problem)
    if isinstance(problem, (SuiteProblem, Problem)):
        return problem
    raise TypeError(f"expected a problem or a suite name, got {type(problem).__name__}")
