import csv
import os
import signal
import subprocess
import threading
import time

import numpy as np
import pytest

import hybrid_pso_de


def sweep_last_checkpoints(tmp_path, problem, first, runs, evaluations):
    """hybrid-sweep's best so far at each run's last evaluation, by seed K."""
    runs_csv = tmp_path / "runs.csv"
    subprocess.run([os.environ["HYBRID_SWEEP_PATH"], "--problem", problem, "--first-seed",
                    str(first), "--runs", str(runs), "--evaluations", str(evaluations),
                    "--runs-csv", str(runs_csv), "--threads", "2"],
                   check=True, capture_output=True)
    with open(runs_csv, newline="") as table:
        rows = list(csv.DictReader(table))
    return {round(float(row["seed"]) * 100): row for row in rows}  # the last row of each run


@pytest.mark.parametrize("problem", ["g01", "g05", "g13", "g17", "RC15", "RC22"])
def test_a_run_ends_where_the_sweeps_run_of_its_seed_ends(tmp_path, problem):
    evaluations = 60_000
    for k, row in sweep_last_checkpoints(tmp_path, problem, 20, 3, evaluations).items():
        result = hybrid_pso_de.minimize(problem, seed=k / 100, evaluations=evaluations)
        assert (result.fun, result.violation) == (float(row["fitness"]), float(row["violation"]))
        assert result.nfev == int(row["evaluations"]) == 100 + 171 * 349
        assert result.message == "budget exhausted"


def test_the_result_describes_its_best_point():
    result = hybrid_pso_de.minimize("g05", seed=0.22, generations=300)
    g05 = hybrid_pso_de.cec2006("g05")
    at_x = g05.evaluate(result.x)
    assert (result.fun, result.violation) == (at_x.fun, at_x.violation)
    np.testing.assert_array_equal(result.g, at_x.g)
    np.testing.assert_array_equal(result.h, at_x.h)
    assert (result.nit, result.nfev, result.seed) == (300, 100 + 300 * 349, 0.22)
    assert result.feasible == result.success == (result.violation == 0.0)


def test_the_default_run_is_the_experiments_and_its_history_its_trace():
    result = hybrid_pso_de.minimize("g01", history=True)
    assert result.nit == 800 and result.fun == -15.0 and result.success
    history = result.history
    assert history.dtype.names == ("generation", "evaluations", "fitness", "violation")
    np.testing.assert_array_equal(history["generation"], np.arange(801))
    np.testing.assert_array_equal(history["evaluations"], 100 + 349 * np.arange(801))
    assert (history["fitness"][-1], history["violation"][-1]) == (result.fun, result.violation)
    assert "history" not in hybrid_pso_de.minimize("g01", generations=1)


def test_the_core_gives_the_algorithms_constants():
    core = hybrid_pso_de._core
    assert (core.swarm_size, core.kept_count, core.moved_count) == (100, 51, 49)
    assert (core.donor_count, core.trial_count) == (5, 3)
    assert core.scale_factor_range == (0.9, 1.0) and core.crossover_rate_range == (0.95, 1.0)
    assert (core.initial_evaluations, core.generation_evaluations) == (100, 349)
    assert core.experiment_generations == 800


def test_the_callback_sees_every_generation_and_can_stop_the_run():
    seen = []

    def callback(so_far):
        seen.append((so_far.nit, so_far.nfev, so_far.fun, so_far.violation, so_far.x.copy()))
        return so_far.nit == 7

    result = hybrid_pso_de.minimize("g07", seed=0.5, callback=callback, history=True)
    assert [row[0] for row in seen] == list(range(8))
    assert result.nit == 7 and result.message == "stopped by the callback"
    assert seen[-1][1:4] == (result.nfev, result.fun, result.violation)
    np.testing.assert_array_equal(seen[-1][4], result.x)
    np.testing.assert_array_equal(result.history["fitness"], [row[2] for row in seen])


def test_a_target_stops_the_run_once_reached_and_decides_success():
    reached = hybrid_pso_de.minimize("g01", seed=0.22, target=-14.0)
    assert reached.message == "target reached" and reached.success and reached.fun <= -14.0
    assert reached.nit < 800
    missed = hybrid_pso_de.minimize("g01", seed=0.22, generations=2, target=-15.5)
    assert missed.message == "budget exhausted" and missed.feasible and not missed.success


def test_an_exception_in_the_callback_reaches_the_caller():
    def callback(so_far):
        raise LookupError(f"at generation {so_far.nit}")

    with pytest.raises(LookupError, match="at generation 0"):
        hybrid_pso_de.minimize("g02", callback=callback)


def test_ctrl_c_interrupts_a_compiled_run_within_a_generation():
    threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.minimize("g02", generations=10_000_000)
    assert time.monotonic() - start < 2.0


@pytest.mark.parametrize("arguments, error, words", [
    ({"seed": 1.0}, ValueError, "seed must be in [0, 1), got 1.0"),
    ({"seed": "0"}, TypeError, "seed must be a float in [0, 1), got str"),
    ({"generations": 0}, ValueError, "generations must be at least 1, got 0"),
    ({"evaluations": 448}, ValueError, "evaluations must be at least 449, got 448"),
    ({"evaluations": 1000, "generations": 2}, ValueError, "not both"),
    ({"target": "low"}, TypeError, "target must be a float, got str"),
    ({"callback": 3}, TypeError, "callback must be callable, got int"),
    ({"callback": lambda so_far: "stop"}, TypeError,
     "callback must return True (stop), False or None, got str"),
    ({"callback": lambda so_far: [True]}, TypeError,
     "callback must return True (stop), False or None, got list"),
    ({"callback": lambda so_far: np.array([False, True])}, TypeError,
     "callback must return True (stop), False or None, got ndarray"),
    ({"history": "no"}, TypeError, "history must be True or False, got str"),
    ({"evaluations": 2**63}, ValueError,
     "evaluations must be from 449 to 1000000000000000000, got 9223372036854775808"),
    ({"generations": 2**63}, ValueError,
     "generations must be from 1 to 10000000000000000, got 9223372036854775808"),
])
def test_bad_arguments_are_named(arguments, error, words):
    with pytest.raises(error) as raised:
        hybrid_pso_de.minimize("g01", **arguments)
    assert words in str(raised.value)


def test_an_unknown_problem_is_named():
    with pytest.raises(ValueError, match="unknown problem 'g99'"):
        hybrid_pso_de.minimize("g99")
    with pytest.raises(TypeError, match="expected a problem or a suite name, got int"):
        hybrid_pso_de.minimize(7)
