"""What the compiled core refuses before a run, or keeps through one, as Python sees it."""

import re

import pytest

import hybrid_pso_de


def linear(x):
    return float(x[0] + x[1])


def test_a_box_whose_arithmetic_overflows_is_refused_naming_the_variable():
    message = ("x[1]: the box [-1e+308, 1e+308] is too wide for the swarm's moves, which stay "
               "finite up to a width of 5.61779e+306")
    with pytest.raises(ValueError, match=re.escape(message)):
        hybrid_pso_de.Problem([0.0, -1e308], [1.0, 1e308], linear)
    problem = hybrid_pso_de.Problem([0.0, 0.0], [1.0, 1.0], linear)
    with pytest.raises(ValueError, match=r"x\[1\]: the box .* is too wide for the swarm's moves"):
        problem.upper = [1.0, 1e308]


def test_a_history_under_a_budget_far_beyond_memory_is_kept_as_the_run_goes():
    problem = hybrid_pso_de.Problem([0.0, 0.0], [1.0, 1.0], linear)
    result = hybrid_pso_de.minimize(problem, evaluations=10**12, target=1e-3, history=True)
    assert result.message == "target reached"
    assert len(result.history) == result.nit + 1
