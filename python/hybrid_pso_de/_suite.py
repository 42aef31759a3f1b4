"""The CEC 2006 suite's problems, compiled."""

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


def problems():
    """The names of the suite's problems, ``["g01", ..., "g24"]``."""
    return _core.problems()


def cec2006(name):
    """The suite's problem called ``name`` (``"g01"`` to ``"g24"``), compiled."""
    if not isinstance(name, str):
        raise TypeError(f"the problem's name must be a string, got {type(name).__name__}")
    return Cec2006Problem(name)


@functools.cache
def _best_known_points():
    path = os.path.join(os.path.dirname(__file__), "best-known.csv")
    with open(path, newline="") as table:
        return {row["problem"]: [float(v) for v in row["x"].split(";")]
                for row in csv.DictReader(table)}


def _read_only(values):
    array = np.array(values, dtype=np.float64)
    array.flags.writeable = False
    return array


class Cec2006Problem:
    """A problem of the CEC 2006 suite, compiled: minimise ``fun`` over the box
    ``lower <= x <= upper`` subject to ``g(x) <= 0`` and ``h(x) = 0`` (within 1e-4).

    Attributes: ``name``, ``dimension`` (D), ``inequality_count``, ``equality_count``,
    ``lower`` and ``upper`` (arrays of shape (D,)), ``fstar`` (the best-known objective) and
    ``best_known`` (the best-known point). It pickles as its name.
    """

    def __init__(self, name):
        self._core = _core.cec2006(name)
        self.name = self._core.name
        self.dimension = self._core.dimension
        self.inequality_count = self._core.inequality_count
        self.equality_count = self._core.equality_count
        self.fstar = self._core.fstar
        self.lower = _read_only(self._core.lower)
        self.upper = _read_only(self._core.upper)

    @property
    def best_known(self):
        """The best-known point, shape (D,)."""
        return np.array(_best_known_points()[self.name])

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

    def __reduce__(self):
        return cec2006, (self.name,)

    def __repr__(self):
        return f"cec2006({self.name!r})"


def as_problem(problem):
    """A problem object, from itself or from a suite name."""
    if isinstance(problem, str):
        return cec2006(problem)
    if isinstance(problem, (Cec2006Problem, Problem)):
        return problem
    raise TypeError(f"expected a problem or a suite name, got {type(problem).__name__}")
