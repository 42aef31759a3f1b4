"""Runs of the optimizer."""

from . import _arguments, _suite

_EXPERIMENT_GENERATIONS = 800


def trace(problem, seeds, generations=_EXPERIMENT_GENERATIONS):
    """Runs from each seed in turn on one generator, as ``hybrid-trace`` does, and where each
    stands after its initialisation and after every generation.

    ``problem`` is a problem or a suite name, ``seeds`` one float in [0, 1) or a sequence of
    them (the tools' seed K is ``K / 100``). Returns a numpy structured array with the columns
    of the trace CSV, ``run``, ``seed``, ``generation``, ``evaluations``, ``draws``,
    ``fitness`` and ``violation``: one row per run and generation, generation 0 the
    initialisation. For a suite problem its values equal the tool's to the last bit.
    Ctrl-C raises KeyboardInterrupt within a generation.
    """
    problem = _suite.as_problem(problem)
    seeds = _arguments.seeds(seeds)
    generations = _arguments.whole(generations, "generations", 0)
    return problem._core.trace(seeds, generations)
