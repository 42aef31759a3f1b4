"""What the compiled core refuses before a run, or keeps through one, as Python sees it."""

import math
import re

import pytest

import hybrid_pso_de


def linear(x):
    return float(x[0] + x[1])


def test_a_box_whose_arithmetic_overflows_is_refused_naming_the_variable():
    problem = hybrid_pso_de.Problem([0.0, -1e308], [1.0, 1e308], linear)
    message = ("x[1]: the box [-1e+308, 1e+308] is too wide for the swarm's moves, which stay "
               "finite up to a width of 5.61779e+306")
    with pytest.raises(ValueError, match=re.escape(message)):
        hybrid_pso_de.minimize(problem, evaluations=1_000)
    with pytest.raises(ValueError, match=re.escape(message)):
        hybrid_pso_de.trace(problem, 0.5, generations=1)


def test_a_history_under_a_budget_far_beyond_memory_is_kept_as_the_run_goes():
    problem = hybrid_pso_de.Problem([0.0, 0.0], [1.0, 1.0], linear)
    result = hybrid_pso_de.minimize(problem, evaluations=10**12, target=1e-3, history=True)
    assert result.message == "target reached"
    assert len(result.history) == result.nit + 1


@pytest.mark.parametrize("fstar", [math.nan, math.inf])
def test_a_known_optimum_that_is_not_finite_is_refused(fstar):
    problem = hybrid_pso_de.Problem([0.0, 0.0], [1.0, 1.0], linear, name="p", fstar=fstar)
    with pytest.raises(ValueError, match=f"fstar {fstar} is not finite"):
        hybrid_pso_de.sweep(problem, seeds=[0.0], evaluations=1_000)


def test_a_sweep_of_no_runs_is_refused_by_its_summary():
    with pytest.raises(ValueError, match="g01: no runs to summarise"):
        hybrid_pso_de.sweep("g01", seeds=[], evaluations=1_000)
