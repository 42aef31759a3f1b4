"""The outcome of a run, with scipy's field names."""


class OptimizeResult(dict):
    """The outcome of :func:`minimize`, a dict whose keys are also attributes, as scipy's:

    ``x`` the best point over every evaluation by the feasibility rule (feasible beats
    infeasible, then lower ``fun``, or lower ``violation`` among infeasible points),
    ``fun`` its objective, ``violation`` its total constraint violation (0 when feasible),
    ``g`` and ``h`` its inequality and equality values, ``feasible``, ``success`` (feasible,
    and the target reached if one was given), ``nfev`` the evaluations, ``nit`` the
    generations after the initialisation, ``message`` why the run stopped, ``seed``; and
    with ``history=True``, ``history``: one row per generation (0 is the initialisation),
    a numpy structured array of ``generation``, ``evaluations``, ``fitness``, ``violation``.
    """

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None

    __setattr__ = dict.__setitem__
    __delattr__ = dict.__delitem__

    def __repr__(self):
        width = max(map(len, self)) + 1
        return "\n".join(f"{key.rjust(width)}: {value!r}" for key, value in self.items())

    def __dir__(self):
        return list(self)
