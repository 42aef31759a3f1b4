import os
import signal
import threading
import time
import traceback

import numpy as np
import pytest

import hybrid_pso_de
from hybrid_pso_de import Problem

from g01_written_out import g01_inequalities, g01_objective


def g01_in_python():
    g01 = hybrid_pso_de.cec2006("g01")
    return Problem(g01.lower, g01.upper, g01_objective, g01_inequalities, name="g01 in Python")


def through_python(compiled):
    """A Python problem that calls the compiled problem's own functions."""
    return Problem(compiled.lower, compiled.upper,
                   lambda x: compiled.evaluate(x).fun,
                   lambda x: compiled.evaluate(x).g,
                   lambda x: compiled.evaluate(x).h, name=compiled.name)


def test_g01_written_in_python_traces_as_the_compiled_one():
    seeds = [0.0, 0.22, 0.67]
    np.testing.assert_array_equal(hybrid_pso_de.trace(g01_in_python(), seeds, 800),
                                  hybrid_pso_de.trace("g01", seeds, 800))


def test_g01_written_in_python_minimizes_as_the_compiled_one():
    ours = hybrid_pso_de.minimize(g01_in_python(), seed=0.22, history=True)
    compiled = hybrid_pso_de.minimize("g01", seed=0.22, history=True)
    for field in ("x", "fun", "violation", "g", "h", "nfev", "nit", "history"):
        np.testing.assert_array_equal(ours[field], compiled[field], err_msg=field)


@pytest.mark.parametrize("name", ["g03", "g05", "g11", "g13", "g17", "g21"])
def test_a_python_problem_calling_a_compiled_one_traces_as_it(name):
    compiled = hybrid_pso_de.cec2006(name)
    seeds = [0.0, 0.41]
    np.testing.assert_array_equal(hybrid_pso_de.trace(through_python(compiled), seeds, 60),
                                  hybrid_pso_de.trace(compiled, seeds, 60))


def test_a_nan_makes_a_point_infeasible():
    result = hybrid_pso_de.minimize(
        Problem([0.0], [1.0], lambda x: float(x[0]), [lambda x: [np.nan]][0]), generations=5)
    assert not result.feasible and result.violation == np.inf


class Failure(Exception):
    pass


def failing_objective(x):
    raise Failure("from the objective")


@pytest.mark.parametrize("run", [
    lambda p: hybrid_pso_de.minimize(p, generations=3),
    lambda p: hybrid_pso_de.trace(p, [0.5], 3),
])
def test_an_exception_in_a_function_reaches_the_caller_with_its_traceback(run):
    with pytest.raises(Failure, match="from the objective") as raised:
        run(Problem([0.0, 0.0], [1.0, 1.0], failing_objective))
    frames = [frame.name for frame in traceback.extract_tb(raised.value.__traceback__)]
    assert "failing_objective" in frames
    assert hybrid_pso_de.minimize("g01", generations=1).nit == 1  # still usable


def counts_change(x):
    counts_change.calls = getattr(counts_change, "calls", 0) + 1
    return [0.0] * (1 if counts_change.calls < 10 else 2)


class HugeLength:
    """A sequence longer than an int counts, which holds nothing."""

    def __len__(self):
        return 2**32 + 1

    def __getitem__(self, index):
        return 0.0


def huge_at_first_call(x):
    huge_at_first_call.calls = getattr(huge_at_first_call, "calls", 0) + 1
    return HugeLength() if huge_at_first_call.calls == 1 else [0.0]


@pytest.mark.parametrize("problem, error, words", [
    (Problem([0.0], [1.0], lambda x: "a"), TypeError, "objective must return a float, got str"),
    (Problem([0.0], [1.0], lambda x: 0.0, lambda x: 1.0), TypeError,
     "inequalities must return a sequence of floats, got float"),
    (Problem([0.0], [1.0], lambda x: 0.0, None, lambda x: ["a"]), TypeError,
     "equalities must return a sequence of floats"),
    (Problem([0.0], [1.0], lambda x: 0.0, counts_change), ValueError,
     "inequalities returned 2 values, 1 at its first call"),
    (Problem([0.0], [1.0], lambda x: 0.0, huge_at_first_call), ValueError,
     "inequalities returned 4294967297 values, more than 2147483647"),
])
def test_a_function_that_returns_the_wrong_thing_is_named(problem, error, words):
    with pytest.raises(error) as raised:
        hybrid_pso_de.minimize(problem, generations=3)
    assert words in str(raised.value)


@pytest.mark.parametrize("arguments, error, words", [
    (([0.0, 0.0], [1.0]), ValueError, "2 lower bounds but 1 upper bounds"),
    (([0.0, 2.0], [1.0, 1.0]), ValueError, "x[1]: lower bound 2.0 is above upper bound 1.0"),
    (([0.0, -np.inf], [1.0, 1.0]), ValueError, "x[1]: lower bound -inf is not finite"),
    (([0.0], [np.nan]), ValueError, "x[0]: upper bound nan is not finite"),
    (([], []), ValueError, "no variables"),
    (([0.0], [1.0], "f"), TypeError, "objective must be callable, got str"),
    (([0.0], [1.0], abs, 3), TypeError, "inequalities must be callable, got int"),
    (([0.0], [1.0], abs, None, None, "a,b"), ValueError,
     "name 'a,b' holds a comma, which a field of the sweep's runs CSV cannot"),
    (([0.0], [1.0], abs, None, None, "a\nb"), ValueError, "name 'a\\nb' holds a line break"),
    (([0.0], [1.0], abs, None, None, "a\rb"), ValueError, "name 'a\\rb' holds a line break"),
    (([0.0], [1.0], abs, None, None, '"a"'), ValueError, "holds a double quote"),
    (([0.0], [1.0], abs, None, None, "p", np.nan), ValueError, "fstar must be finite, got nan"),
    (([0.0], [1.0], abs, None, None, "p", -np.inf), ValueError, "fstar must be finite, got -inf"),
])
def test_a_bad_problem_is_named(arguments, error, words):
    with pytest.raises(error) as raised:
        Problem(*arguments) if len(arguments) > 2 else Problem(*arguments, abs)
    assert words in str(raised.value)


def test_ctrl_c_interrupts_a_run_of_a_python_problem():
    threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.minimize(g01_in_python(), generations=1_000_000)
    assert time.monotonic() - start < 2.0


def test_x_is_a_read_only_array_of_the_dimension():
    seen = []

    def objective(x):
        seen.append((type(x), str(x.dtype), x.shape, x.flags.writeable))
        return float(x.sum())

    hybrid_pso_de.minimize(Problem([0.0] * 3, [1.0] * 3, objective), generations=1)
    assert set(seen) == {(np.ndarray, "float64", (3,), False)}
