"""A problem written in Python."""

import math
import numbers

import numpy as np

from . import _core


def _bounds(values, name):
    try:
        array = np.array(values, dtype=np.float64)
    except (TypeError, ValueError) as error:
        raise TypeError(f"{name} must be a sequence of floats ({error})") from None
    if array.ndim != 1:
        raise ValueError(f"{name} must be one-dimensional, got shape {array.shape}")
    array.flags.writeable = False
    return array


def _box(lower, upper):
    lower, upper = _bounds(lower, "lower"), _bounds(upper, "upper")
    if len(lower) != len(upper):
        raise ValueError(f"{len(lower)} lower bounds but {len(upper)} upper bounds")
    if len(lower) == 0:
        raise ValueError("the box has no variables: lower and upper are empty")
    for j, (low, high) in enumerate(zip(lower, upper)):
        for bound, value in (("lower", low), ("upper", high)):
            if not math.isfinite(value):
                raise ValueError(f"x[{j}]: {bound} bound {value} is not finite")
        if low > high:
            raise ValueError(f"x[{j}]: lower bound {low} is above upper bound {high}")
    return lower, upper


def _function(value, name, optional):
    if value is None and optional:
        return None
    if not callable(value):
        raise TypeError(f"{name} must be callable, got {type(value).__name__}")
    return value


class Problem:
    """A problem written in Python: minimise ``objective(x)`` over the box
    ``lower <= x <= upper`` subject to ``inequalities(x) <= 0`` and ``equalities(x) = 0``
    (met within 1e-4, as in the CEC 2006 suite).

    ``objective(x)`` returns a float; ``inequalities(x)`` and ``equalities(x)``, when given,
    return sequences of floats, the same number at every call. ``x`` is a float64 numpy
    array of shape (D,), read-only and valid during the call only: copy it to keep it. A NaN
    makes the point infeasible. ``name`` labels the problem in sweep tables; ``fstar``, the
    best-known objective if there is one, gives the sweep its errors and success figures.

    The functions run in this interpreter, one call at a time, with the GIL held. For many
    runs at once, give :func:`sweep` an executor of processes or machines; the problem
    pickles when its functions do (functions defined at a module's top level do, lambdas
    and local functions do not, except through a Dask client, which uses cloudpickle).
    """

    def __init__(self, lower, upper, objective, inequalities=None, equalities=None,
                 name="problem", fstar=None):
        self.lower, self.upper = _box(lower, upper)
        self.dimension = len(self.lower)
        self.objective = _function(objective, "objective", optional=False)
        self.inequalities = _function(inequalities, "inequalities", optional=True)
        self.equalities = _function(equalities, "equalities", optional=True)
        if not isinstance(name, str):
            raise TypeError(f"name must be a string, got {type(name).__name__}")
        self.name = name
        if fstar is not None:
            if isinstance(fstar, bool) or not isinstance(fstar, numbers.Real):
                raise TypeError(f"fstar must be a float or None, got {type(fstar).__name__}")
            fstar = float(fstar)
        self.fstar = fstar
        self._built = None

    @property
    def _core(self):
        # Built at the first run, whose first calls of inequalities and equalities, at the
        # box's midpoint, give their counts.
        if self._built is None:
            self._built = _core.PythonProblem(self.lower.tolist(), self.upper.tolist(),
                                              self.objective, self.inequalities,
                                              self.equalities)
        return self._built

    @property
    def inequality_count(self):
        """q, from a first call of ``inequalities``."""
        return self._core.inequality_count

    @property
    def equality_count(self):
        """m, from a first call of ``equalities``."""
        return self._core.equality_count

    def _sweep_plan(self, evaluations):
        """The figures that summarise a sweep's runs, CEC 2006's with a known optimum and the
        figures of f without one, and a run's budget: 500,000 evaluations unless given."""
        competition = "cec2006" if self.fstar is not None else "cec2020"
        return competition, _core.cec2006_budget if evaluations is None else evaluations

    def _sweep_run(self, run, seed_number, evaluations, method, cancellation):
        # The run holds the GIL, so Ctrl-C ends it and a cancellation has nothing to end.
        del cancellation
        return self._core.sweep_run(self.fstar, run, seed_number, evaluations, method)

    def __getstate__(self):
        state = dict(self.__dict__)
        state["_built"] = None
        return state

    def __repr__(self):
        return f"Problem(name={self.name!r}, dimension={self.dimension})"
