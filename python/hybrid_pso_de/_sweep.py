"""Many fresh-state runs and their CEC 2006 statistics, as ``hybrid-sweep`` makes them."""

import concurrent.futures
import csv
import io
import os

import numpy as np

from . import _arguments, _core, _suite

_RUNS_COLUMNS = [("problem", "U8"), ("run", "i8"), ("seed", "f8"), ("evaluations", "i8"),
                 ("fitness", "f8"), ("violation", "f8"), ("error", "f8"), ("c1", "i8"),
                 ("c2", "i8"), ("c3", "i8"), ("mean_violation", "f8"),
                 ("success_evaluations", "f8")]
_SUMMARY_COLUMNS = [("problem", "U8"), ("evaluations", "i8"), ("best", "f8"), ("median", "f8"),
                    ("worst", "f8"), ("c1", "i8"), ("c2", "i8"), ("c3", "i8"),
                    ("mean_violation", "f8"), ("mean", "f8"), ("std", "f8"),
                    ("feasible_rate", "f8"), ("success_rate", "f8"), ("success_min", "f8"),
                    ("success_median", "f8"), ("success_max", "f8"), ("success_mean", "f8"),
                    ("success_std", "f8"), ("success_performance", "f8")]
_LARGEST_SEED_NUMBER = 99


def _table(text, columns):
    """A CSV text as a structured array; an empty cell is NaN."""
    def cell(value, kind):
        if kind.startswith("U"):
            return value
        return float(value) if value else np.nan
    rows = [tuple(cell(row[name], kind) for name, kind in columns)
            for row in csv.DictReader(io.StringIO(text))]
    return np.array(rows, dtype=columns)


class SweepResult:
    """The runs of a sweep and their summary.

    ``runs``: one row per run and checkpoint (5,000 and 50,000 evaluations where the budget
    reaches them, and the run's last evaluation), the columns of ``hybrid-sweep``'s runs CSV.
    ``summary``: one row per problem and checkpoint, the columns of its summary CSV. A figure
    that does not exist (no success, one run) is NaN. ``runs_csv()``, ``summary_csv()`` and
    ``to_csv(runs_path, summary_path=None)`` give the tool's very bytes; ``str()`` is its table.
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
        names = ", ".join(name for name, _ in self._records)
        return f"<SweepResult of {names}: {len(self.runs)} checkpoint rows>"


def _names(problems):
    if isinstance(problems, str):
        return _suite.problems() if problems == "all" else [_suite.cec2006(problems).name]
    if isinstance(problems, _suite.Cec2006Problem):
        return [problems.name]
    if isinstance(problems, _suite.Problem):
        raise TypeError(f"the sweep runs the suite's compiled problems; {problems!r} is written "
                        "in Python: run it with minimize")
    try:
        items = list(problems)
    except TypeError:
        raise TypeError("problems must be a name, a problem, a list of them or 'all', got "
                        f"{type(problems).__name__}") from None
    return [name for item in items for name in _names(item)]


def _seed_numbers(seeds):
    """The seeds as the tools number them, K for K / 100, in increasing order."""
    if seeds is None:
        return list(range(25))
    numbers = set()
    for k, seed in enumerate(_arguments.seeds(seeds)):
        number = round(seed * 100)
        if number / 100 != seed or number > _LARGEST_SEED_NUMBER:
            raise ValueError(f"seeds[{k}] = {seed!r} is not K / 100 for a whole K from 0 to 99, "
                             "which the runs CSV names a run by")
        numbers.add(number)
    return sorted(numbers)


def _run(name, run, seed_number, evaluations, cancellation=None):
    """One run of a sweep; at the module's top level, so that it pickles for an executor."""
    return _core.sweep_run(name, run, seed_number, evaluations, cancellation)


def _gathered(executor, tasks, evaluations, cancellation):
    """The runs' results in the order of the tasks; an interruption or a failure cancels the
    runs that have not started and ends, within a generation, the local ones that have."""
    args = () if cancellation is None else (cancellation,)
    futures = [executor.submit(_run, name, run, number, evaluations, *args)
               for name, run, number in tasks]
    try:
        return [future.result() for future in futures]
    except BaseException:
        for future in futures:
            future.cancel()
        if cancellation is not None:
            cancellation.cancel()
        raise


def sweep(problems, *, seeds=None, evaluations=500_000, threads=None, executor=None):
    """Independent fresh-state runs, as ``hybrid-sweep`` makes them, and their statistics.

    ``problems`` is a suite name, a compiled problem, a list of them, or ``"all"``. ``seeds``
    are K / 100 for whole K from 0 to 99, by default K = 0 to 24; the runs go in increasing K.
    ``evaluations`` is each run's budget. The runs go to ``threads`` threads (default: one
    per core) without the GIL, or, given ``executor``, to any ``concurrent.futures.Executor``
    (a ``ProcessPoolExecutor``, a Dask ``Client``), one task a run; either way the results are
    put back in seed order, so they do not depend on where the runs ran. For suite problems
    every value equals ``hybrid-sweep``'s to the last bit. Ctrl-C raises KeyboardInterrupt
    at once, and the runs on threads end within a generation.
    """
    names = _names(problems)
    numbers = _seed_numbers(seeds)
    evaluations = _arguments.whole(evaluations, "evaluations", 100)
    tasks = [(name, run, number) for name in names for run, number in enumerate(numbers)]
    if executor is None:
        workers = os.cpu_count() if threads is None else _arguments.whole(threads, "threads", 1)
        cancellation = _core.Cancellation()
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            runs = _gathered(pool, tasks, evaluations, cancellation)
    elif threads is not None:
        raise ValueError("give threads or an executor, not both")
    else:
        runs = _gathered(executor, tasks, evaluations, None)
    records = [(name, runs[p * len(numbers):(p + 1) * len(numbers)])
               for p, name in enumerate(names)]
    return SweepResult(records)
