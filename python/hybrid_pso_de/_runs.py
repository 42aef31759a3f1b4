"""Runs of the optimizer."""

import numbers

import numpy as np

from . import _arguments, _core, _suite
from ._result import OptimizeResult

_EXPERIMENT_GENERATIONS = _core.experiment_generations
# The evaluations of the initialisation and one generation.
_ONE_GENERATION = _core.initial_evaluations + _core.generation_evaluations
_MOST_GENERATIONS = 10**16  # 349 evaluations each, within the core's 64-bit counts
_MOST_TRACE_GENERATIONS = 2**31 - 2  # a trace counts its rows, generations + 1, in an int
_METHODS = ("classic", "epsilon")


def _method(method):
    """The method's name, checked: "classic" (the hybrid) or "epsilon"."""
    if not isinstance(method, str) or method not in _METHODS:
        raise ValueError(f"method must be 'classic' or 'epsilon', got {method!r}")
    return method


def trace(problem, seeds, generations=_EXPERIMENT_GENERATIONS, *, method="classic"):
    """Runs from each seed in turn on one generator, as ``hybrid-trace`` does, and where each
    stands after its initialisation and after every generation.

    ``problem`` is a problem or a suite name, ``seeds`` one float in [0, 1) or a sequence of
    them (the tools' seed K is ``K / 100``). Returns a numpy structured array with the columns
    of the trace CSV, ``run``, ``seed``, ``generation``, ``evaluations``, ``draws``,
    ``fitness`` and ``violation``: one row per run and generation, generation 0 the
    initialisation. For a suite problem its values equal the tool's to the last bit.
    ``method="epsilon"`` traces the epsilon method, given the evaluations of ``generations``
    classic generations, as ``hybrid-trace --method epsilon`` does.
    Ctrl-C raises KeyboardInterrupt within a generation.
    """
    problem = _suite.as_problem(problem)
    seeds = _arguments.seeds(seeds)
    generations = _arguments.whole(generations, "generations", 0, _MOST_TRACE_GENERATIONS)
    return problem._core.trace(seeds, generations, _method(method))


def _budget(evaluations, generations):
    """The budget as the core takes it: its unit and amount, at least one generation."""
    if evaluations is not None and generations is not None:
        raise ValueError("give the budget as evaluations or as generations, not both")
    if evaluations is not None:
        return "evaluations", _arguments.whole(evaluations, "evaluations", _ONE_GENERATION,
                                               _arguments.MOST_EVALUATIONS)
    if generations is not None:
        return "generations", _arguments.whole(generations, "generations", 1, _MOST_GENERATIONS)
    return "generations", _EXPERIMENT_GENERATIONS


def _progress(callback):
    """The core's callback, which shows the user's the result so far."""
    if callback is None:
        return None
    if not callable(callback):
        raise TypeError(f"callback must be callable, got {type(callback).__name__}")

    def shown(generation, evaluations, x, fitness, violation):
        reply = callback(OptimizeResult(x=x, fun=fitness, violation=violation,
                                        feasible=violation == 0.0, nfev=evaluations,
                                        nit=generation))
        if reply is not None and not isinstance(reply, (bool, np.bool_, numbers.Real)):
            raise TypeError("callback must return True (stop), False or None, got "
                            f"{type(reply).__name__}")
        return bool(reply)
    return shown


def minimize(problem, *, seed=0.0, evaluations=None, generations=None, target=None,
             callback=None, history=False, method="classic"):
    """One run of the hybrid from a fresh generator and a fresh swarm.

    ``problem`` is a suite name, :func:`cec2006`'s problem or a :class:`Problem`. ``seed`` is
    the generator's seed, a float in [0, 1): the tools' seed K is ``K / 100``. The budget is
    ``evaluations`` (the initialisation's 100, then whole generations of 349 while they fit)
    or ``generations``, not both; by default 800 generations, the experiment's run.
    ``target`` stops the run after the first generation whose best so far is feasible with
    ``fun <= target``. ``callback(result)`` is called after the initialisation and after every
    generation with the result so far (``x``, ``fun``, ``violation``, ``feasible``, ``nfev``,
    ``nit``); it returns None, a bool or a number, and a true one stops the run.
    ``history=True`` keeps one row per generation (a bool, not any value with a truth value).
    ``method`` is ``"classic"`` (the hybrid) or ``"epsilon"``: the epsilon-level comparison
    with gradient repair, which spends the budget's evaluations to the last one, every
    finite difference counted in ``nfev``.

    Returns an :class:`OptimizeResult`. A compiled problem runs without the GIL; Ctrl-C
    raises KeyboardInterrupt within a generation, and an exception raised by a callback or a
    problem's function stops the run and reaches the caller as it was raised.
    """
    problem = _suite.as_problem(problem)
    seed = _arguments.seed(seed)
    unit, amount = _budget(evaluations, generations)
    if target is not None:
        target = _arguments.real(target, "target")
    history = _arguments.flag(history, "history")
    fields = problem._core.minimize(seed, unit, amount, target, _progress(callback), history,
                                    _method(method))
    reached = target is None or fields["fun"] <= target
    return OptimizeResult(fields, success=fields["feasible"] and reached, seed=seed)
