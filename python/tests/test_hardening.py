import concurrent.futures
import gc
import math
import sys

import numpy as np
import pytest

import hybrid_pso_de
from hybrid_pso_de import Problem

SEEDS = [k / 100 for k in range(6)]


# The pressure vessel of the script in docs/python.md.
def cost(x):
    return (0.6224 * x[0] * x[2] * x[3] + 1.7781 * x[1] * x[2] * x[2]
            + 3.1661 * x[0] * x[0] * x[3] + 19.84 * x[0] * x[0] * x[2])


def design_limits(x):
    return [-x[0] + 0.0193 * x[2],
            -x[1] + 0.00954 * x[2],
            -math.pi * x[2] * x[2] * x[3] - 4.0 / 3.0 * math.pi * x[2] ** 3 + 1296000.0,
            x[3] - 240.0]


def vessel(objective=cost):
    return Problem([0.0, 0.0, 10.0, 10.0], [99.0, 99.0, 200.0, 200.0], objective, design_limits,
                   name="pressure vessel", fstar=5885.332773)


@pytest.fixture
def thread_switches_often():
    """The interpreter switches threads every microsecond, inside the objective too."""
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    yield
    sys.setswitchinterval(interval)


@pytest.mark.parametrize("keep", [lambda x: x, lambda x: x[1:], memoryview],
                         ids=["x", "a view of x", "a memoryview of x"])
def test_a_kept_x_keeps_the_values_of_its_call_after_its_problem_is_gone(keep):
    kept, values = [], []

    def objective(x):
        kept.append(keep(x))
        values.append(np.array(kept[-1]))
        return float(x[0])

    hybrid_pso_de.minimize(Problem([0.0] * 1000, [1.0] * 1000, objective), generations=2)
    gc.collect()
    others = [np.full(1000, -1.0) for _ in range(100)]  # would take the freed memory
    assert len(kept) == 100 + 2 * 349 and others
    for held, at_its_call in zip(kept, values):
        np.testing.assert_array_equal(np.asarray(held), at_its_call)


def test_runs_of_one_problem_in_threads_each_see_their_own_x(thread_switches_often):
    problem = vessel()
    alone = hybrid_pso_de.sweep(problem, seeds=SEEDS, evaluations=10_000)
    with concurrent.futures.ThreadPoolExecutor(4) as executor:
        threaded = hybrid_pso_de.sweep(problem, seeds=SEEDS, evaluations=10_000,
                                       executor=executor)
        results = list(executor.map(
            lambda seed: hybrid_pso_de.minimize(problem, seed=seed, generations=20), SEEDS))
    assert threaded.runs_csv() == alone.runs_csv()
    for seed, result in zip(SEEDS, results):
        one = hybrid_pso_de.minimize(problem, seed=seed, generations=20)
        assert (result.fun, result.violation) == (one.fun, one.violation) == (cost(one.x),
                                                                              one.violation)
        np.testing.assert_array_equal(result.x, one.x)
        np.testing.assert_array_equal(result.g, design_limits(result.x))


def test_a_run_started_inside_the_objective_leaves_its_x_alone():
    calls, inside = 0, False

    def starts_a_run(x):
        nonlocal calls, inside
        calls += 1
        if calls % 100 == 0 and not inside:  # the inner run's calls start nothing
            inside = True
            hybrid_pso_de.minimize(problem, seed=0.5, generations=1)
            inside = False
        return cost(x)

    problem = vessel(starts_a_run)
    outer = hybrid_pso_de.minimize(problem, seed=0.22, generations=20)
    plain = hybrid_pso_de.minimize(vessel(), seed=0.22, generations=20)
    assert calls > 100 + 20 * 349
    assert (outer.fun, outer.violation, outer.nfev) == (plain.fun, plain.violation, plain.nfev)
    np.testing.assert_array_equal(outer.x, plain.x)


def doubled(x):
    return 2.0 * x[0] + x[1]


def one_limit(x):
    return [0.5 - x[0] - x[1]]


def one_equality(x):
    return [x[0] - x[1]]


@pytest.mark.parametrize("attribute, value", [
    ("objective", doubled),
    ("inequalities", one_limit),
    ("equalities", one_equality),
    ("lower", [0.25, 0.0]),
    ("upper", [1.0, 0.5]),
])
def test_an_assigned_function_or_bound_is_taken_at_the_next_run(attribute, value):
    problem = Problem([0.0, 0.0], [1.0, 1.0], lambda x: x[0] + x[1])
    hybrid_pso_de.trace(problem, [0.1], 3)
    setattr(problem, attribute, value)
    fresh = Problem(problem.lower, problem.upper, problem.objective, problem.inequalities,
                    problem.equalities)
    np.testing.assert_array_equal(hybrid_pso_de.trace(problem, [0.1], 30),
                                  hybrid_pso_de.trace(fresh, [0.1], 30))
    assert (problem.inequality_count, problem.equality_count) == (fresh.inequality_count,
                                                                  fresh.equality_count)


@pytest.mark.parametrize("attribute, value, error, words", [
    ("lower", [2.0, 0.0], ValueError, "x[0]: lower bound 2.0 is above upper bound 1.0"),
    ("upper", [1.0, np.inf], ValueError, "x[1]: upper bound inf is not finite"),
    ("lower", [0.0], ValueError, "1 lower bounds for a problem of dimension 2"),
    ("objective", 3, TypeError, "objective must be callable, got int"),
    ("equalities", "h", TypeError, "equalities must be callable, got str"),
    ("name", "a,b", ValueError, "name 'a,b' holds a comma"),
    ("name", "two\nlines", ValueError, "holds a line break"),
    ("fstar", np.nan, ValueError, "fstar must be finite, got nan"),
    ("fstar", "0", TypeError, "fstar must be a float or None, got str"),
])
def test_a_bad_assignment_is_refused_and_changes_nothing(attribute, value, error, words):
    problem = Problem([0.0, 0.0], [1.0, 1.0], lambda x: x[0] + x[1], name="p", fstar=0.0)
    before = hybrid_pso_de.trace(problem, [0.1], 5)
    with pytest.raises(error) as raised:
        setattr(problem, attribute, value)
    assert words in str(raised.value)
    assert (problem.name, problem.fstar, problem.dimension) == ("p", 0.0, 2)
    np.testing.assert_array_equal(hybrid_pso_de.trace(problem, [0.1], 5), before)


def test_a_name_that_a_csv_field_holds_as_it_is_stays_as_it_is():
    name = "vessel; 2 × 2 | a\tb 'é'"
    problem = Problem([0.0], [1.0], lambda x: float(x[0]), name=name)
    swept = hybrid_pso_de.sweep(problem, seeds=[0.0, 0.01], evaluations=449)
    assert set(swept.runs["problem"]) == set(swept.summary["problem"]) == {name}
