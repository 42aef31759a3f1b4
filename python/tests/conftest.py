import csv
import io
import os
import subprocess

import numpy as np
import pytest

import hybrid_pso_de

DATA = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data")


def read_csv(path):
    with open(os.path.join(DATA, path), newline="") as table:
        return list(csv.DictReader(table))


def tool_trace(problem, hundredths, generations):
    """hybrid-trace's output for seeds K / 100, as rows of text."""
    command = [os.environ["HYBRID_TRACE_PATH"], "--problem", problem,
               "--generations", str(generations)] + [str(k) for k in hundredths]
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(output)))


def assert_rows_equal(array, rows):
    """Every column of a structured array equals the CSV rows' values exactly."""
    assert len(array) == len(rows)
    for name in array.dtype.names:
        expected = np.array([float(row[name]) for row in rows])
        np.testing.assert_array_equal(array[name].astype(np.float64), expected, err_msg=name)


@pytest.fixture(params=hybrid_pso_de.problems("cec2006"))
def suite_problem(request):
    return hybrid_pso_de.cec2006(request.param)


@pytest.fixture(params=hybrid_pso_de.problems("cec2020"))
def cec2020_problem(request):
    return hybrid_pso_de.cec2020(request.param)
