import csv
import io
import os
import subprocess

import numpy as np
import pytest

import hybrid_pso_de
from conftest import assert_rows_equal


def tool(program, *arguments):
    command = [os.environ[program]] + [str(a) for a in arguments]
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


@pytest.mark.parametrize("problem", ["g05", "RC01", "RC11"])
def test_the_epsilon_method_gives_the_tools_bits_and_spends_its_budget(tmp_path, problem):
    evaluations = 30_001
    runs_csv = tmp_path / "runs.csv"
    tool("HYBRID_SWEEP_PATH", "--problem", problem, "--first-seed", 4, "--runs", 2,
         "--evaluations", evaluations, "--method", "epsilon", "--runs-csv", runs_csv,
         "--threads", 2)
    with open(runs_csv, newline="") as table:
        last = {round(float(row["seed"]) * 100): row for row in csv.DictReader(table)}
    swept = hybrid_pso_de.sweep(problem, seeds=[0.04, 0.05], evaluations=evaluations,
                                method="epsilon", threads=2)
    for k, row in last.items():
        result = hybrid_pso_de.minimize(problem, seed=k / 100, evaluations=evaluations,
                                        method="epsilon")
        assert (result.fun, result.violation) == (float(row["fitness"]), float(row["violation"]))
        assert result.nfev == int(row["evaluations"]) == evaluations
    assert swept.runs_csv() == runs_csv.read_text()
    traced = hybrid_pso_de.trace(problem, [0.04], 90, method="epsilon")
    rows = list(csv.DictReader(io.StringIO(
        tool("HYBRID_TRACE_PATH", "--problem", problem, "--generations", 90, "--method",
             "epsilon", 4))))
    assert_rows_equal(traced, rows)
    assert traced["evaluations"][-1] == 100 + 90 * 349


def test_every_call_of_a_python_problem_is_an_evaluation():
    calls = []

    def objective(x):
        calls.append(1)
        return float(x[0] + x[1])

    circle = hybrid_pso_de.Problem([-2.0, -2.0], [2.0, 2.0], objective,
                                   equalities=lambda x: [x[0] ** 2 + x[1] ** 2 - 1.0])
    result = hybrid_pso_de.minimize(circle, seed=0.1, evaluations=20_000, method="epsilon")
    assert result.nfev == len(calls) == 20_000
    assert result.feasible
    assert result.fun == pytest.approx(-np.sqrt(2.0), abs=1e-4)


@pytest.mark.parametrize("call", [
    lambda m: hybrid_pso_de.minimize("g06", generations=2, method=m),
    lambda m: hybrid_pso_de.trace("g06", 0.1, 2, method=m),
    lambda m: hybrid_pso_de.sweep("g06", seeds=[0.1], evaluations=1000, method=m),
])
def test_a_method_other_than_classic_or_epsilon_is_refused(call):
    for method in ["Epsilon", "", None, 1]:
        with pytest.raises(ValueError, match="method must be 'classic' or 'epsilon'"):
            call(method)
