import glob
import os
import pickle

import numpy as np
import pytest

import hybrid_pso_de
from conftest import DATA, read_csv

BEST_KNOWN = {row["problem"]: row for row in read_csv("cec2006/best-known.csv")}
VALUES_AT_BEST_KNOWN = {row["problem"]: row for row in read_csv("cec2006/values-at-best-known.csv")}


# Every part's table; the problems are those the tables hold, in the suite's order.
REFERENCE_VALUES = [row for table in sorted(glob.glob(os.path.join(DATA, "cec2020",
                                                                   "reference-values*.csv")))
                    for row in read_csv(table)]
CEC2020_NAMES = sorted({row["problem"] for row in REFERENCE_VALUES})
# With w = 0, at the lower corner of RC40, RC42 and RC43, Octave multiplied the real admittance
# matrix in an order of its own: h holds there to 1e-11 only.
REAL_ADMITTANCE_POINTS = {("RC40", "21"), ("RC42", "21"), ("RC43", "21")}


def test_problems_are_the_suites_in_order():
    cec2006_names = [f"g{k:02d}" for k in range(1, 25)]
    assert hybrid_pso_de.problems("cec2006") == cec2006_names
    assert hybrid_pso_de.problems("cec2020") == CEC2020_NAMES
    assert hybrid_pso_de.problems() == cec2006_names + CEC2020_NAMES


def test_the_documentation_names_the_problems_the_build_holds():
    assert hybrid_pso_de.problems.__doc__.startswith(
        "The names of the suites' problems: CEC 2006's g01 to g24, then CEC 2020's RC01 to RC23, "
        "RC25, RC26, RC28 to RC32, ")
    for suite in ("cec2006", "cec2020"):
        ranges = hybrid_pso_de._core.problem_ranges(suite)
        assert f"({ranges})" in getattr(hybrid_pso_de, suite).__doc__
        assert ranges in hybrid_pso_de.problems.__doc__


def numbers(cell):
    return [float(v) for v in cell.split(";") if v]


def test_a_cec2020_problem_has_the_reference_values_at_every_point(cec2020_problem):
    p = cec2020_problem
    rows = [row for row in REFERENCE_VALUES if row["problem"] == p.name]
    values = p.evaluate(np.array([numbers(row["x"]) for row in rows]))
    np.testing.assert_array_equal(values.fun, [float(row["f"]) for row in rows])
    np.testing.assert_array_equal(values.g.ravel(), [v for row in rows for v in numbers(row["g"])])
    for h, row in zip(values.h, rows):
        tolerance = 1e-11 if (p.name, row["point"]) in REAL_ADMITTANCE_POINTS else 0.0
        np.testing.assert_allclose(h, numbers(row["h"]), rtol=0.0, atol=tolerance)
    assert p.suite == "cec2020" and repr(p) == f"cec2020({p.name!r})"
    assert pickle.loads(pickle.dumps(p)).name == p.name
    if p.best_known is not None:
        assert p.best_known.shape == (p.dimension,)


def test_a_problem_describes_itself_as_the_reference_table_does(suite_problem):
    p = suite_problem
    row = BEST_KNOWN[p.name]
    assert (p.dimension, p.inequality_count, p.equality_count) == (
        int(row["dimension"]), int(row["inequalities"]), int(row["equalities"]))
    assert p.lower.shape == p.upper.shape == p.best_known.shape == (p.dimension,)
    assert np.all(p.lower <= p.best_known) and np.all(p.best_known <= p.upper)
    assert p.fstar == float(row["fstar"])


def test_the_values_at_the_best_known_point_are_the_recorded_ones(suite_problem):
    p = suite_problem
    fun, g, h, violation = p.evaluate(p.best_known)
    expected = VALUES_AT_BEST_KNOWN[p.name]
    assert (fun, violation) == (float(expected["f_at_x"]), float(expected["violation_at_x"]))
    assert g.shape == (p.inequality_count,) and h.shape == (p.equality_count,)


def test_many_points_at_once_equal_one_point_at_a_time(suite_problem):
    p = suite_problem
    rng = np.random.default_rng(7)
    x = p.lower + rng.random((50, p.dimension)) * (p.upper - p.lower)
    together = p.evaluate(x)
    assert together.fun.shape == together.violation.shape == (50,)
    assert together.g.shape == (50, p.inequality_count)
    assert together.h.shape == (50, p.equality_count)
    for i, point in enumerate(x):
        alone = p.evaluate(point)
        assert (alone.fun, alone.violation) == (together.fun[i], together.violation[i])
        np.testing.assert_array_equal(alone.g, together.g[i])
        np.testing.assert_array_equal(alone.h, together.h[i])


def test_a_nan_objective_makes_the_point_infeasible():
    g01 = hybrid_pso_de.cec2006("g01")
    x = g01.best_known
    x[0] = np.nan
    fun, _, _, violation = g01.evaluate(x)
    assert np.isnan(fun) and violation == np.inf


def test_a_problem_pickles_as_its_name():
    g05 = pickle.loads(pickle.dumps(hybrid_pso_de.cec2006("g05")))
    assert g05.name == "g05" and g05.evaluate(g05.best_known).violation == 0.0


def test_the_bounds_cannot_be_changed():
    with pytest.raises(ValueError):
        hybrid_pso_de.cec2006("g01").lower[0] = 1.0


@pytest.mark.parametrize("call, error, words", [
    (lambda: hybrid_pso_de.cec2006("g25"), ValueError, "unknown problem 'g25'; the problems are g01"),
    (lambda: hybrid_pso_de.cec2006(1), TypeError, "must be a string"),
    (lambda: hybrid_pso_de.cec2006("RC15"), ValueError,
     "'RC15' is a problem of the CEC 2020 suite: cec2020('RC15') gives it"),
    (lambda: hybrid_pso_de.cec2020("g01"), ValueError, "'g01' is a problem of the CEC 2006 suite"),
    (lambda: hybrid_pso_de.cec2020("RC24"), ValueError, "unknown problem 'RC24'; the problems are RC01"),
    (lambda: hybrid_pso_de.problems("cec2017"), ValueError, "suite must be 'cec2006', 'cec2020'"),
    (lambda: hybrid_pso_de.cec2006("g01").evaluate(np.zeros(12)), ValueError,
     "g01.evaluate: x must have shape (13,) or (n, 13), got (12,)"),
    (lambda: hybrid_pso_de.cec2006("g01").evaluate(np.zeros((2, 2, 13))), ValueError,
     "got (2, 2, 13)"),
    (lambda: hybrid_pso_de.cec2006("g01").evaluate(["a"] * 13), TypeError, "array of floats"),
])
def test_bad_arguments_are_named(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)
