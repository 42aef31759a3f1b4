import concurrent.futures
import os
import signal
import subprocess
import threading
import time

import numpy as np
import pytest

import hybrid_pso_de

PROBLEMS = ["g01", "g05", "g13"]
FIRST, RUNS, EVALUATIONS = 3, 5, 60_000


def tool_sweep(tmp_path, problem):
    """hybrid-sweep's runs CSV and summary CSV for one problem."""
    runs_csv = tmp_path / f"{problem}.csv"
    summary = subprocess.run(
        [os.environ["HYBRID_SWEEP_PATH"], "--problem", problem, "--first-seed", str(FIRST),
         "--runs", str(RUNS), "--evaluations", str(EVALUATIONS), "--runs-csv", str(runs_csv),
         "--format", "csv"], check=True, capture_output=True, text=True).stdout
    return runs_csv.read_text(), summary


def without_header(text):
    return text.split("\n", 1)[1]


@pytest.fixture(scope="module")
def swept():
    seeds = [k / 100 for k in range(FIRST, FIRST + RUNS)]
    return hybrid_pso_de.sweep(PROBLEMS, seeds=seeds, evaluations=EVALUATIONS)


def test_a_sweep_writes_the_tools_files_byte_for_byte(swept, tmp_path):
    tools = [tool_sweep(tmp_path, problem) for problem in PROBLEMS]
    runs = tools[0][0] + "".join(without_header(r) for r, _ in tools[1:])
    summary = tools[0][1] + "".join(without_header(s) for _, s in tools[1:])
    assert swept.runs_csv() == runs and swept.summary_csv() == summary
    swept.to_csv(tmp_path / "runs.csv", tmp_path / "summary.csv")
    assert (tmp_path / "runs.csv").read_text() == runs
    assert (tmp_path / "summary.csv").read_text() == summary


def test_the_tables_hold_the_files_values(swept):
    runs, summary = swept.runs, swept.summary
    assert len(runs) == len(PROBLEMS) * RUNS * 3 and len(summary) == len(PROBLEMS) * 3
    assert list(np.unique(runs["problem"])) == PROBLEMS
    last = runs[runs["evaluations"] == 100 + 171 * 349]
    for row in last[last["problem"] == "g05"]:
        result = hybrid_pso_de.minimize("g05", seed=row["seed"], evaluations=EVALUATIONS)
        assert (result.fun, result.violation) == (row["fitness"], row["violation"])
    np.testing.assert_array_equal(runs["error"], runs["fitness"] - np.array(
        [hybrid_pso_de.cec2006(name).fstar for name in runs["problem"]]))
    assert "| g13     |" in str(swept)


def test_the_result_does_not_depend_on_where_the_runs_ran(swept):
    seeds = [k / 100 for k in range(FIRST, FIRST + RUNS)]
    one_thread = hybrid_pso_de.sweep(PROBLEMS, seeds=reversed(seeds), evaluations=EVALUATIONS,
                                     threads=1)
    with concurrent.futures.ProcessPoolExecutor(2) as executor:
        processes = hybrid_pso_de.sweep(PROBLEMS, seeds=seeds, evaluations=EVALUATIONS,
                                        executor=executor)
    for other in (one_thread, processes):
        assert other.runs_csv() == swept.runs_csv()
        assert other.summary_csv() == swept.summary_csv()


def test_a_local_dask_cluster_runs_it_too(swept):
    distributed = pytest.importorskip("distributed")
    seeds = [k / 100 for k in range(FIRST, FIRST + RUNS)]
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            on_dask = hybrid_pso_de.sweep(PROBLEMS, seeds=seeds, evaluations=EVALUATIONS,
                                          executor=client)
    assert on_dask.runs_csv() == swept.runs_csv()


def test_all_and_the_default_seeds():
    swept = hybrid_pso_de.sweep("all", evaluations=449)
    assert len(swept.summary) == 24 and list(swept.summary["problem"]) == hybrid_pso_de.problems()
    assert sorted(set(swept.runs["run"])) == list(range(25))


def test_ctrl_c_interrupts_a_sweep():
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.sweep("all", evaluations=50_000_000, threads=2)
    assert time.monotonic() - start < 2.0


@pytest.mark.parametrize("problems, keywords, error, words", [
    ("g99", {}, ValueError, "unknown problem 'g99'"),
    (3, {}, TypeError, "problems must be a name, a problem, a list of them or 'all', got int"),
    ("g01", {"seeds": [0.01, 0.015]}, ValueError,
     "seeds[1] = 0.015 is not K / 100 for a whole K from 0 to 99"),
    ("g01", {"threads": 0}, ValueError, "threads must be at least 1, got 0"),
    ("g01", {"evaluations": 99}, ValueError, "evaluations must be at least 100, got 99"),
    ("g01", {"threads": 2, "executor": concurrent.futures.ThreadPoolExecutor(1)}, ValueError,
     "give threads or an executor, not both"),
])
def test_bad_arguments_are_named(problems, keywords, error, words):
    with pytest.raises(error) as raised:
        hybrid_pso_de.sweep(problems, **keywords)
    assert words in str(raised.value)


def test_a_python_problem_is_sent_to_minimize():
    problem = hybrid_pso_de.Problem([0.0], [1.0], lambda x: float(x[0]))
    with pytest.raises(TypeError, match="written in Python: run it with minimize"):
        hybrid_pso_de.sweep(problem)
