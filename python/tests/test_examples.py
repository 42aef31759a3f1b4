import json
import os
import subprocess
import sys

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "python")
EXAMPLE = os.path.join(EXAMPLES, "solve.py")


def test_the_readmes_script_solves_its_problems_and_plots_them(tmp_path):
    plot = tmp_path / "convergence.png"
    output = subprocess.run([sys.executable, EXAMPLE, str(plot)], check=True,
                            capture_output=True, text=True).stdout
    assert "pressure vessel: cost 5885.3328, violation 0," in output
    assert "feasible True" in next(line for line in output.splitlines() if line.startswith("g05:"))
    assert "| g08     |     100% |       100% |" in output
    assert plot.stat().st_size > 10_000


def test_the_notebook_is_stored_without_outputs():
    # CI executes it; outputs kept in the repository would go stale and bloat every diff.
    with open(os.path.join(EXAMPLES, "tour.ipynb"), encoding="utf-8") as notebook:
        cells = json.load(notebook)["cells"]
    code = [cell for cell in cells if cell["cell_type"] == "code"]
    assert code
    stored = [k for k, cell in enumerate(code) if cell["outputs"] or cell["execution_count"]]
    assert not stored, f"code cells {stored} of tour.ipynb keep outputs: clear them"
