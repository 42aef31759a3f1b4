"""Many fresh-state runs and their statistics, as ``hybrid-sweep`` makes them."""

import concurrent.futures
import csv
import io
import os
import pickle

import numpy as np

from . import _arguments, _core, _runs, _suite
from ._problem import Problem

_RUNS_COLUMNS = [("problem", "U"), ("run", "i8"), ("seed", "f8"), ("evaluations", "i8"),
                 ("fitness", "f8"), ("violation", "f8"), ("error", "f8"), ("c1", "i8"),
                 ("c2", "i8"), ("c3", "i8"), ("mean_violation", "f8"),
                 ("success_evaluations", "f8")]
_SUMMARY_COLUMNS = [("problem", "U"), ("evaluations", "i8"), ("best", "f8"), ("median", "f8"),
                    ("worst", "f8"), ("c1", "i8"), ("c2", "i8"), ("c3", "i8"),
                    ("mean_violation", "f8"), ("mean", "f8"), ("std", "f8"),
                    ("feasible_rate", "f8"), ("success_rate", "f8"), ("success_min", "f8"),
                    ("success_median", "f8"), ("success_max", "f8"), ("success_mean", "f8"),
                    ("success_std", "f8"), ("success_performance", "f8")]
_LARGEST_SEED_NUMBER = 99


def _table(text, columns):
    """The blocks of a CSV text, each under its own header and a blank line between them, as
    one structured array; a cell that is empty or that a block does not have is NaN."""
    def cell(row, name, kind):
        value = row.get(name)
        if kind == "U":
            return value
        return float(value) if value else np.nan
    rows = [tuple(cell(row, name, kind) for name, kind in columns)
            for block in text.split("\n\n") if block.strip()
            for row in csv.DictReader(io.StringIO(block))]
    width = max((len(row[0]) for row in rows), default=1)
    dtype = [(name, f"U{width}" if kind == "U" else kind) for name, kind in columns]
    return np.array(rows, dtype=dtype)


class SweepResult:
    """The runs of a sweep and their summary.

    ``runs``: one row per run and checkpoint, the columns of ``hybrid-sweep``'s runs CSV. The
    checkpoints are CEC 2006's (5,000 and 50,000 evaluations where the budget reaches them,
    and the run's last evaluation) or, for the CEC 2020 problems, every tenth of the budget.
    ``summary``: one row per problem and checkpoint, the columns of the CEC 2006 summary CSV,
    CEC 2006 problems first. The CEC 2020 problems, and problems without a known optimum,
    have the figures of f and no success figures (NaN), as in the tool's second block. A
    figure that does not exist (no success, one run) is NaN. ``runs_csv()``,
    ``summary_csv()`` and ``to_csv(runs_path, summary_path=None)`` give the tool's very
    bytes; ``str()`` is its table.
    """

    def __init__(self, records):
        self._records = records
        self.runs = _table(self.runs_csv(), _RUNS_COLUMNS)
        self.summary = _table(self.summary_csv(), _SUMMARY_COLUMNS)

    def runs_csv(self):
        return _core.runs_csv(self._records)

    def summary_csv(self):
        return _core.summary(self._records, "csv")

    def to_csv(self, runs_path, summary_path=None):
        """Writes the runs CSV, and the summary CSV if a path is given."""
        for path, text in ((runs_path, self.runs_csv()), (summary_path, self.summary_csv())):
            if path is not None:
                with open(path, "w", newline="") as file:
                    file.write(text)

    def __str__(self):
        return _core.summary(self._records, "table")

    def __repr__(self):
        names = ", ".join(name for name, _, _ in self._records)
        return f"<SweepResult of {names}: {len(self.runs)} checkpoint rows>"


def _problem_list(problems):
    """The problem objects that ``problems`` names."""
    if isinstance(problems, str):
        if problems == "all":
            problems = "cec2006"
        if problems in _suite.SUITES:
            return [_suite.as_problem(name) for name in _suite.problems(problems)]
        return [_suite.as_problem(problems)]
    if isinstance(problems, (_suite.SuiteProblem, Problem)):
        return [problems]
    try:
        items = list(problems)
    except TypeError:
        raise TypeError("problems must be a name, a problem, a list of them, 'all', 'cec2006' "
                        f"or 'cec2020', got {type(problems).__name__}") from None
    return [problem for item in items for problem in _problem_list(item)]


def _distinct(problems):
    """The problems, refused if two have one name: the tables tell problems by name."""
    seen = set()
    for problem in problems:
        if problem.name in seen:
            raise ValueError(f"two problems are named {problem.name!r}; the sweep's tables "
                             "tell problems by name: give each its own")
        seen.add(problem.name)
    return problems


def _seed_numbers(seeds):
    """The seeds as the tools number them, K for K / 100, in increasing order; each names a run
    in the runs CSV, so that one given twice is refused."""
    if seeds is None:
        return list(range(25))
    numbers = {}
    for k, seed in enumerate(_arguments.seeds(seeds)):
        number = round(seed * 100)
        if number / 100 != seed or number > _LARGEST_SEED_NUMBER:
            raise ValueError(f"seeds[{k}] = {seed!r} is not K / 100 for a whole K from 0 to 99, "
                             "which the runs CSV names a run by")
        if number in numbers:
            raise ValueError(f"seeds[{k}] = {seed!r} repeats seeds[{numbers[number]}]: the runs "
                             "CSV names a run by its seed, so each seed runs once")
        numbers[number] = k
    if not numbers:
        raise ValueError("seeds is empty: a sweep needs at least one seed")
    return sorted(numbers)


def _run(problem, run, seed_number, evaluations, method, cancellation=None):
    """One run of a sweep; at the module's top level, so that it pickles for an executor."""
    return problem._sweep_run(run, seed_number, evaluations, method, cancellation)


def _check_pickles(problem, executor):
    """Refuses a problem that cannot go to the executor: by pickle, or, for an executor other
    than a process pool (a Dask client), by cloudpickle, which pickles lambdas too."""
    try:
        pickle.dumps(problem)
    except Exception as error:
        if isinstance(executor, concurrent.futures.ProcessPoolExecutor):
            raise TypeError(_unpicklable(problem, error)) from error
        try:
            import cloudpickle
            cloudpickle.dumps(problem)
        except Exception:
            raise TypeError(_unpicklable(problem, error)) from error


def _unpicklable(problem, error):
    return (f"the problem {problem.name!r} must pickle to run on an executor, and it does not "
            f"({error}): define its functions at a module's top level, not as lambdas or "
            "local functions")


def _cancelled(futures, cancellation):
    for future in futures:
        future.cancel()
    if cancellation is not None:
        cancellation.cancel()


def _performed(tasks, local, executor, cancellation):
    """The runs' results in the order of the tasks. The tasks that `local` picks run here,
    one after another, while the executor takes the others; an interruption or a failure
    cancels the runs that have not started and ends, within a generation, the running ones
    that look at `cancellation`."""
    args = () if cancellation is None else (cancellation,)
    futures = {index: executor.submit(_run, *task, *args)
               for index, task in enumerate(tasks) if not local(task[0])}
    try:
        here = {index: _run(*task) for index, task in enumerate(tasks) if local(task[0])}
        return [here[index] if index in here else futures[index].result()
                for index in range(len(tasks))]
    except BaseException:
        _cancelled(futures.values(), cancellation)
        raise


def sweep(problems, *, seeds=None, evaluations=None, threads=None, executor=None,
          method="classic"):
    """Independent fresh-state runs, as ``hybrid-sweep`` makes them, and their statistics.

    ``problems`` is a suite problem's name, a problem (compiled or a :class:`Problem`), a
    list of them, ``"all"`` or ``"cec2006"`` (the CEC 2006 suite), or ``"cec2020"``.
    ``seeds`` are K / 100 for whole K from 0 to 99, by default K = 0 to 24, at least one and
    none twice (a run is named by K); the runs go in increasing K. ``evaluations`` is each
    run's budget, by default its protocol's: 500,000 for CEC 2006 and for a :class:`Problem`,
    by D for CEC 2020, as in the tool; at most 10**18. A :class:`Problem` with ``fstar``
    gets the CEC 2006 figures (errors, success); one without gets the figures of f.
    ``method`` is ``"classic"`` or ``"epsilon"``, as the tool's ``--method``.

    Compiled problems run on ``threads`` threads (default: one per core) without the GIL, and
    problems written in Python in this thread meanwhile, one run after another. Given
    ``executor``, any ``concurrent.futures.Executor`` (a ``ProcessPoolExecutor``, a Dask
    ``Client``), every run goes to it as a task; a :class:`Problem` must then pickle. Either
    way the results are put back in seed order, so they do not depend on where the runs ran.
    For suite problems every value equals ``hybrid-sweep``'s to the last bit. Ctrl-C raises
    KeyboardInterrupt at once, and the runs here and on threads end within a generation.
    """
    chosen = _distinct(_problem_list(problems))
    numbers = _seed_numbers(seeds)
    if evaluations is not None:
        evaluations = _arguments.whole(evaluations, "evaluations", 100,
                                       _arguments.MOST_EVALUATIONS)
    method = _runs._method(method)
    plans = [problem._sweep_plan(evaluations) for problem in chosen]
    tasks = [(problem, run, number, budget, method) for problem, (_, budget) in zip(chosen, plans)
             for run, number in enumerate(numbers)]
    if executor is None:
        workers = os.cpu_count() if threads is None else _arguments.whole(threads, "threads", 1)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            runs = _performed(tasks, lambda problem: isinstance(problem, Problem), pool,
                              _core.Cancellation())
    elif threads is not None:
        raise ValueError("give threads or an executor, not both")
    else:
        for problem in chosen:
            if isinstance(problem, Problem):
                _check_pickles(problem, executor)
        runs = _performed(tasks, lambda problem: False, executor, None)
    records = [(problem.name, competition, runs[p * len(numbers):(p + 1) * len(numbers)])
               for p, (problem, (competition, _)) in enumerate(zip(chosen, plans))]
    return SweepResult(records)
