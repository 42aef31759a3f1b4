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


def tool_sweep(tmp_path, problem, evaluations=EVALUATIONS):
    """hybrid-sweep's runs CSV and summary CSV for one problem; evaluations=None for its
    protocol's budget."""
    runs_csv = tmp_path / f"{problem}.csv"
    budget = [] if evaluations is None else ["--evaluations", str(evaluations)]
    summary = subprocess.run(
        [os.environ["HYBRID_SWEEP_PATH"], "--problem", problem, "--first-seed", str(FIRST),
         "--runs", str(RUNS), *budget, "--runs-csv", str(runs_csv), "--format", "csv"],
        check=True, capture_output=True, text=True).stdout
    return runs_csv.read_text(), summary


def without_header(text):
    return text.split("\n", 1)[1]


SEEDS = [k / 100 for k in range(FIRST, FIRST + RUNS)]


@pytest.fixture(scope="module")
def swept():
    return hybrid_pso_de.sweep(PROBLEMS, seeds=SEEDS, evaluations=EVALUATIONS)


class ThroughCompiled:
    """A function of a Python problem that calls a compiled problem's: it pickles."""

    def __init__(self, compiled, field):
        self.compiled, self.field = compiled, field

    def __call__(self, x):
        return getattr(self.compiled.evaluate(x), self.field)


def g05_in_python(fstar, name="g05"):
    g05 = hybrid_pso_de.cec2006("g05")
    return hybrid_pso_de.Problem(g05.lower, g05.upper, ThroughCompiled(g05, "fun"),
                                 ThroughCompiled(g05, "g"), ThroughCompiled(g05, "h"),
                                 name=name, fstar=fstar)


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
    one_thread = hybrid_pso_de.sweep(PROBLEMS, seeds=reversed(SEEDS), evaluations=EVALUATIONS,
                                     threads=1)
    with concurrent.futures.ProcessPoolExecutor(2) as executor:
        processes = hybrid_pso_de.sweep(PROBLEMS, seeds=SEEDS, evaluations=EVALUATIONS,
                                        executor=executor)
    for other in (one_thread, processes):
        assert other.runs_csv() == swept.runs_csv()
        assert other.summary_csv() == swept.summary_csv()


def test_a_python_problem_sweeps_as_the_compiled_one_here_and_on_processes(tmp_path):
    runs, summary = tool_sweep(tmp_path, "g05")
    problem = g05_in_python(hybrid_pso_de.cec2006("g05").fstar)
    with concurrent.futures.ProcessPoolExecutor(2) as executor:
        for where in ({}, {"executor": executor}):
            ours = hybrid_pso_de.sweep(problem, seeds=SEEDS, evaluations=EVALUATIONS, **where)
            assert (ours.runs_csv(), ours.summary_csv()) == (runs, summary)


def test_without_fstar_a_python_problems_figures_are_those_of_f(swept):
    ours = hybrid_pso_de.sweep(g05_in_python(None, "own"), seeds=SEEDS, evaluations=EVALUATIONS)
    compiled = swept.runs[swept.runs["problem"] == "g05"]
    np.testing.assert_array_equal(ours.runs["fitness"], compiled["fitness"])
    np.testing.assert_array_equal(ours.runs["error"], compiled["fitness"])
    assert np.all(np.isnan(ours.runs["success_evaluations"]))
    assert ours.summary_csv().startswith("problem,evaluations,best,median,mean,worst,std,")
    assert np.all(np.isnan(ours.summary["success_rate"]))
    for row in ours.summary:
        at = compiled[compiled["evaluations"] == row["evaluations"]]
        feasible = at["fitness"][at["violation"] == 0]
        best = feasible.min() if len(feasible) else at["fitness"][at["violation"].argmin()]
        assert row["best"] == best  # by the feasibility rule


def test_a_cec2020_problem_sweeps_by_its_protocol_beside_a_cec2006_one(tmp_path, swept):
    runs, summary = tool_sweep(tmp_path, "RC15", evaluations=None)
    ours = hybrid_pso_de.sweep(["RC15"], seeds=SEEDS)
    assert (ours.runs_csv(), ours.summary_csv()) == (runs, summary)
    both = hybrid_pso_de.sweep(["RC15", "g01"], seeds=SEEDS, evaluations=EVALUATIONS)
    assert list(both.summary["problem"]) == ["g01"] * 3 + ["RC15"] * 10
    assert both.summary_csv().split("\n")[:4] == swept.summary_csv().split("\n")[:4]
    assert np.all(np.isnan(both.summary["success_rate"][3:]))


def test_a_local_dask_cluster_runs_it_too(swept):
    distributed = pytest.importorskip("distributed")
    lambda_problem = hybrid_pso_de.Problem([0.0, 0.0], [1.0, 1.0], lambda x: float(x[0] + x[1]),
                                           lambda x: [0.25 - x[0] * x[1]], name="lambdas")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            on_dask = hybrid_pso_de.sweep([*PROBLEMS, lambda_problem], seeds=SEEDS,
                                          evaluations=EVALUATIONS, executor=client)
    here = hybrid_pso_de.sweep(lambda_problem, seeds=SEEDS, evaluations=EVALUATIONS)
    assert on_dask.runs_csv() == swept.runs_csv() + without_header(here.runs_csv())


def test_a_problem_that_does_not_pickle_is_refused_by_a_process_pool():
    problem = hybrid_pso_de.Problem([0.0], [1.0], lambda x: float(x[0]), name="lambda")
    with concurrent.futures.ProcessPoolExecutor(1) as executor:
        with pytest.raises(TypeError, match="the problem 'lambda' must pickle to run on an "
                                            "executor, and it does not"):
            hybrid_pso_de.sweep(problem, executor=executor)


def test_all_the_suites_and_the_default_seeds():
    swept = hybrid_pso_de.sweep("all", evaluations=449)
    assert list(swept.summary["problem"]) == hybrid_pso_de.problems("cec2006")
    assert sorted(set(swept.runs["run"])) == list(range(25))
    rc = hybrid_pso_de.sweep("cec2020", seeds=[0.0], evaluations=449)
    assert list(np.unique(rc.runs["problem"])) == hybrid_pso_de.problems("cec2020")


def test_an_exception_in_a_python_problem_reaches_the_caller_of_sweep():
    def failing(x):
        raise ArithmeticError("from the objective")
    with pytest.raises(ArithmeticError, match="from the objective"):
        hybrid_pso_de.sweep(["g01", hybrid_pso_de.Problem([0.0], [1.0], failing)], seeds=[0.0])


def test_ctrl_c_interrupts_a_sweep_of_a_python_problem():
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.sweep(g05_in_python(None), evaluations=50_000_000)
    assert time.monotonic() - start < 2.0


def test_ctrl_c_interrupts_a_sweep():
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        hybrid_pso_de.sweep("all", evaluations=50_000_000, threads=2)
    assert time.monotonic() - start < 2.0


@pytest.mark.parametrize("problems, keywords, error, words", [
    ("g99", {}, ValueError, "unknown problem 'g99'"),
    (3, {}, TypeError, "problems must be a name, a problem, a list of them, 'all', 'cec2006' "
     "or 'cec2020', got int"),
    (["g01", "g01"], {}, ValueError, "two problems are named 'g01'"),
    ("g01", {"seeds": [0.01, 0.015]}, ValueError,
     "seeds[1] = 0.015 is not K / 100 for a whole K from 0 to 99"),
    ("g01", {"threads": 0}, ValueError, "threads must be at least 1, got 0"),
    ("g01", {"evaluations": 99}, ValueError, "evaluations must be at least 100, got 99"),
    ("g01", {"evaluations": 2**63}, ValueError,
     "evaluations must be from 100 to 1000000000000000000, got 9223372036854775808"),
    ("g01", {"seeds": []}, ValueError, "seeds is empty: a sweep needs at least one seed"),
    ("g01", {"seeds": [0.03, 0.01, 0.03]}, ValueError, "seeds[2] = 0.03 repeats seeds[0]"),
    ("g01", {"threads": 2, "executor": concurrent.futures.ThreadPoolExecutor(1)}, ValueError,
     "give threads or an executor, not both"),
])
def test_bad_arguments_are_named(problems, keywords, error, words):
    with pytest.raises(error) as raised:
        hybrid_pso_de.sweep(problems, **keywords)
    assert words in str(raised.value)
