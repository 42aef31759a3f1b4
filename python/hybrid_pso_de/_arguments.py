"""Checks of the arguments, each failing with one clear TypeError or ValueError."""

import numbers
import operator

import numpy as np

# The largest budget of a run, within what the core's 64-bit counts of evaluations hold, a
# tenth of it included (CEC 2020's checkpoints).
MOST_EVALUATIONS = 10**18


def seed(value, name="seed"):
    """A generator seed: a real number in [0, 1), as a float."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a float in [0, 1), got {type(value).__name__}")
    value = float(value)
    if not 0.0 <= value < 1.0:
        raise ValueError(f"{name} must be in [0, 1), got {value!r}")
    return value


def real(value, name):
    """A real number, as a float."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a float, got {type(value).__name__}")
    return float(value)


def seeds(values):
    """One seed or a sequence of them, as a list of floats."""
    if isinstance(values, numbers.Real) and not isinstance(values, bool):
        return [seed(values)]
    try:
        items = list(values)
    except TypeError:
        raise TypeError(
            f"seeds must be a float in [0, 1) or a sequence of them, got {type(values).__name__}"
        ) from None
    return [seed(item, f"seeds[{k}]") for k, item in enumerate(items)]


def whole(value, name, least, most=None):
    """A whole number at least `least`, and at most `most` if given (what the core's integers
    hold), as an int."""
    if isinstance(value, bool):
        raise TypeError(f"{name} must be a whole number, got bool")
    try:
        value = operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be a whole number, got {type(value).__name__}") from None
    if value < least:
        raise ValueError(f"{name} must be at least {least}, got {value}")
    if most is not None and value > most:
        raise ValueError(f"{name} must be from {least} to {most}, got {value}")
    return value


def flag(value, name):
    """A flag: True or False, not any value that has a truth value."""
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name} must be True or False, got {type(value).__name__}")
    return bool(value)


def points(x, dimension, what):
    """x as a float64 array of shape (D,) or (n, D), and whether it was one point."""
    try:
        array = np.asarray(x, dtype=np.float64)
    except (TypeError, ValueError) as error:
        raise TypeError(f"{what}: x must be an array of floats ({error})") from None
    if array.ndim not in (1, 2) or array.shape[-1] != dimension:
        raise ValueError(
            f"{what}: x must have shape ({dimension},) or (n, {dimension}), got {array.shape}"
        )
    return np.ascontiguousarray(array.reshape(-1, dimension)), array.ndim == 1
