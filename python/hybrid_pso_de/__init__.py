"""The hybrid PSO/DE optimizer for constrained problems, from Python.

The compiled core (``_core``) does the work; this package gives it keyword
defaults, result objects and documentation.
"""

from . import _core

__all__ = ["problems"]


def problems():
    """The names of the CEC 2006 suite's problems, ``["g01", ..., "g24"]``."""
    return _core.problems()
