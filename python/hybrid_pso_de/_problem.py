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
    _core.check_box(lower.tolist(), upper.tolist())  # and whatever else the core refuses
    return lower, upper


def _same_dimension(values, dimension, name):
    values = _bounds(values, name)
    if len(values) != dimension:
        raise ValueError(f"{len(values)} {name} bounds for a problem of dimension {dimension}: "
                         "a problem of another dimension is a new Problem")
    return values


def _function(value, name, optional):
    if value is None and optional:
        return None
    if not callable(value):
        raise TypeError(f"{name} must be callable, got {type(value).__name__}")
    return value


# What the runs CSV cannot hold in a field, which it writes as it is.
_NOT_IN_A_FIELD = {",": "a comma", '"': "a double quote", "\n": "a line break",
                   "\r": "a line break"}


def _name(value):
    if not isinstance(value, str):
        raise TypeError(f"name must be a string, got {type(value).__name__}")
    for character, what in _NOT_IN_A_FIELD.items():
        if character in value:
            raise ValueError(f"name {value!r} holds {what}, which a field of the sweep's runs "
                             "CSV cannot")
    return value


def _fstar(value):
    if value is None:
        return None
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"fstar must be a float or None, got {type(value).__name__}")
    value = float(value)
    if not math.isfinite(value):
        raise ValueError(f"fstar must be finite, got {value}")
    return value


class _Checked:
    """An attribute whose every assignment passes `check` first, held as `_<name>`."""

    def __init__(self, check):
        self._check = check

    def __set_name__(self, owner, name):
        self._held = f"_{name}"

    def __get__(self, problem, owner=None):
        return self if problem is None else getattr(problem, self._held)

    def __set__(self, problem, value):
        setattr(problem, self._held, self._check(value))


class Problem:
    """A problem written in Python: minimise ``objective(x)`` over the box
    ``lower <= x <= upper`` subject to ``inequalities(x) <= 0`` and ``equalities(x) = 0``
    (met within 1e-4, as in the CEC 2006 suite).

    ``objective(x)`` returns a float; ``inequalities(x)`` and ``equalities(x)``, when given,
    return sequences of floats, the same number at every call. ``x`` is a read-only float64
    numpy array of shape (D,); a function may keep it, and a kept ``x`` keeps the values of
    its call. A NaN makes the point infeasible. ``name`` labels the problem in sweep tables
    (no comma, double quote or line break: the runs CSV holds it as it is); ``fstar``, the
    best-known objective if there is one (finite), gives the sweep its errors and success
    figures.

    Each attribute but ``dimension`` may be assigned, with the checks of the constructor;
    the next run takes the change (``lower`` and ``upper`` keep the dimension: a problem of
    another dimension is a new ``Problem``).

    The functions run in this interpreter, one call at a time, with the GIL held. Runs of one
    problem in several threads, or a run started inside one of its functions, each see their
    own ``x``. For many runs at once, give :func:`sweep` an executor of processes or
    machines; the problem pickles when its functions do (functions defined at a module's top
    level do, lambdas and local functions do not, except through a Dask client, which uses
    cloudpickle).
    """

    def __init__(self, lower, upper, objective, inequalities=None, equalities=None,
                 name="problem", fstar=None):
        self._lower, self._upper = _box(lower, upper)
        self.objective = objective
        self.inequalities = inequalities
        self.equalities = equalities
        self.name = name
        self.fstar = fstar
        self._built = None

    @property
    def lower(self):
        """The lower bounds, a read-only array of shape (D,)."""
        return self._lower

    @lower.setter
    def lower(self, values):
        self._lower, self._upper = _box(_same_dimension(values, self.dimension, "lower"),
                                        self._upper)

    @property
    def upper(self):
        """The upper bounds, a read-only array of shape (D,)."""
        return self._upper

    @upper.setter
    def upper(self, values):
        self._lower, self._upper = _box(self._lower,
                                        _same_dimension(values, self.dimension, "upper"))

    @property
    def dimension(self):
        """D, the number of variables."""
        return len(self._lower)

    objective = _Checked(lambda value: _function(value, "objective", optional=False))
    inequalities = _Checked(lambda value: _function(value, "inequalities", optional=True))
    equalities = _Checked(lambda value: _function(value, "equalities", optional=True))
    name = _Checked(_name)
    fstar = _Checked(_fstar)

    @property
    def _core(self):
        # Built at the first run, whose first calls of inequalities and equalities, at the
        # box's midpoint, give their counts; built again at the first run after the box or a
        # function is assigned. The core is kept with what it was built from, so that an
        # assignment made while another thread builds it is not lost.
        made_of = (self._lower, self._upper, self._objective, self._inequalities,
                   self._equalities)
        built = self._built
        if built is None or any(now is not then for now, then in zip(made_of, built[0])):
            built = (made_of, _core.PythonProblem(self._lower.tolist(), self._upper.tolist(),
                                                  self._objective, self._inequalities,
                                                  self._equalities))
            self._built = built
        return built[1]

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
