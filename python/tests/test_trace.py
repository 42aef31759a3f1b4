import os
import signal
import threading
import time

import numpy as np
import pytest

import hybrid_pso_de
from conftest import assert_rows_equal, tool_trace


@pytest.mark.parametrize("problem, hundredths, generations", [
    ("g01", [0, 22, 67], 800),   # the experiment's runs, whole, one generator
    ("g05", [0, 22], 200),       # equalities
    ("g13", [5, 5], 100),        # the same seed twice: the generator is not fresh the second time
    ("g24", [99], 0),            # the initialisation alone
    ("RC11", [3, 40], 60),       # CEC 2020: mean violation, equalities, integer-coded variables
    ("RC31", [7], 60),           # CEC 2020: a declared count apart from the constraints
])
def test_the_trace_equals_the_tools(problem, hundredths, generations):
    traced = hybrid_pso_de.trace(problem, [k / 100 for k in hundredths], generations)
    assert traced.dtype.names == (
        "run", "seed", "generation", "evaluations", "draws", "fitness", "violation")
    assert_rows_equal(traced, tool_trace(problem, hundredths, generations))


def test_a_problem_object_and_one_seed_are_taken_as_given():
    by_name = hybrid_pso_de.trace("g06", [0.3], 10)
    np.testing.assert_array_equal(hybrid_pso_de.trace(hybrid_pso_de.cec2006("g06"), 0.3, 10),
                                  by_name)


@pytest.mark.parametrize("seeds, generations, error, words", [
    ([1.0], 10, ValueError, "seeds[0] must be in [0, 1), got 1.0"),
    ([0.1, -0.5], 10, ValueError, "seeds[1] must be in [0, 1), got -0.5"),
    (["0.1"], 10, TypeError, "seeds[0] must be a float in [0, 1), got str"),
    (None, 10, TypeError, "seeds must be a float in [0, 1) or a sequence"),
    ([0.1], -1, ValueError, "generations must be at least 0, got -1"),
    ([0.1], 2.5, TypeError, "generations must be a whole number, got float"),
    ([0.1], 2**31 - 1, ValueError, "generations must be from 0 to 2147483646, got 2147483647"),
])
def test_bad_arguments_are_named(seeds, generations, error, words):
    with pytest.raises(error) as raised:
        hybrid_pso_de.trace("g01", seeds, generations)
    assert words in str(raised.value)


def test_ctrl_c_interrupts_a_trace_within_a_generation():
    threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.trace("g02", [0.0], 1_000_000)
    assert time.monotonic() - start < 2.0
    assert len(hybrid_pso_de.trace("g01", [0.0], 1)) == 2  # the interpreter is still usable
