"""The Python module's speed: minimize on a compiled problem against the same run in C++,
the module's own cost per evaluation of a Python problem, and scipy's differential evolution
side by side on the same Python g01 and the same budget.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_speed.py build-bench/bench/hybrid_benchmarks
"""

import json
import os
import subprocess
import sys
import time

import numpy as np
import scipy.optimize

import hybrid_pso_de

# The tests' g01 written out in Python, the same function the exactness tests run.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python", "tests"))
from g01_written_out import g01_inequalities, g01_objective  # noqa: E402

RUN_EVALUATIONS = 100 + 800 * 349  # the experiment's run


def best_time(call, repeats):
    """The least wall-clock time of `repeats` calls, in seconds."""
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def cpp_run_seconds(benchmarks, name):
    """Google Benchmark's least real time of one run, in seconds."""
    output = subprocess.run(
        [benchmarks, f"--benchmark_filter=^{name}$", "--benchmark_repetitions=5",
         "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(output)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}
    return min(b["real_time"] * scale[b["time_unit"]] for b in runs)


class Counted:
    """A function that counts its calls."""

    def __init__(self, function):
        self.function, self.calls = function, 0

    def __call__(self, x):
        self.calls += 1
        return self.function(x)


def compiled_against_cpp(benchmarks, rounds=5):
    """The least time of each, measured in turns, so that a change of the machine's load
    falls on both."""
    python, cpp = [], []
    for _ in range(rounds):
        python.append(best_time(lambda: hybrid_pso_de.minimize("g01", seed=0.22), 5))
        cpp.append(cpp_run_seconds(benchmarks, "BM_minimize"))
    print(f"minimize('g01'), 800 generations: {min(python) * 1e3:.2f} ms from Python, "
          f"{min(cpp) * 1e3:.2f} ms in C++, ratio {min(python) / min(cpp):.3f}")


def overhead_per_evaluation(label, objective, inequalities):
    """The run's time less the functions' own, over the same calls in a plain loop."""
    g01 = hybrid_pso_de.cec2006("g01")
    counted_f, counted_g = Counted(objective), Counted(inequalities)
    problem = hybrid_pso_de.Problem(g01.lower, g01.upper, counted_f, counted_g)
    run = best_time(lambda: hybrid_pso_de.minimize(problem, seed=0.22), 3)
    f_calls, g_calls = counted_f.calls // 3, counted_g.calls // 3
    x = np.random.default_rng(1).uniform(g01.lower, g01.upper)
    x.flags.writeable = False

    def plain_loop():
        for _ in range(f_calls):
            objective(x)
        for _ in range(g_calls):
            inequalities(x)

    functions = best_time(plain_loop, 3)
    print(f"{label}: run {run:.3f} s, the functions alone {functions:.3f} s "
          f"({f_calls} objective and {g_calls} inequality calls): the module's own cost "
          f"{(run - functions) / RUN_EVALUATIONS * 1e6:.3f} us per evaluation")


def side_by_side_with_scipy(seeds):
    g01 = hybrid_pso_de.cec2006("g01")
    problem = hybrid_pso_de.Problem(g01.lower, g01.upper, g01_objective, g01_inequalities)
    popsize = 15  # scipy's default: 15 D members, 195 evaluations a generation
    maxiter = RUN_EVALUATIONS // (popsize * g01.dimension) - 1
    constraint = scipy.optimize.NonlinearConstraint(
        lambda x: np.array(g01_inequalities(x)), -np.inf, 0.0)
    for k in seeds:
        start = time.perf_counter()
        ours = hybrid_pso_de.minimize(problem, seed=k / 100)
        ours_time = time.perf_counter() - start
        start = time.perf_counter()
        theirs = scipy.optimize.differential_evolution(
            g01_objective, list(zip(g01.lower, g01.upper)), constraints=constraint,
            maxiter=maxiter, popsize=popsize, seed=k, polish=False, tol=0.0)
        theirs_time = time.perf_counter() - start
        # scipy evaluates the constraints at every trial and the objective where they hold.
        points = popsize * g01.dimension * (theirs.nit + 1)
        print(f"seed {k}: hybrid f = {ours.fun:.6f} (violation {ours.violation:g}), "
              f"{ours.nfev} points, {ours_time / ours.nfev * 1e6:.2f} us each; "
              f"scipy f = {theirs.fun:.6f} (violation {theirs.constr_violation:g}), "
              f"{points} points ({theirs.nfev} objective calls), "
              f"{theirs_time / points * 1e6:.2f} us each")


if __name__ == "__main__":
    compiled_against_cpp(sys.argv[1])
    overhead_per_evaluation("g01 in Python", g01_objective, g01_inequalities)
    overhead_per_evaluation("a function that does nothing", lambda x: 0.0, lambda x: [0.0] * 9)
    side_by_side_with_scipy([0, 22, 67])
