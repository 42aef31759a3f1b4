import os
import subprocess
import sys

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "python", "solve.py")


def test_the_readmes_script_solves_its_problems_and_plots_them(tmp_path):
    plot = tmp_path / "convergence.png"
    output = subprocess.run([sys.executable, EXAMPLE, str(plot)], check=True,
                            capture_output=True, text=True).stdout
    assert "pressure vessel: cost 5885.3328, violation 0," in output
    assert "feasible True" in next(line for line in output.splitlines() if line.startswith("g05:"))
    assert "| g08     |     100% |       100% |" in output
    assert plot.stat().st_size > 10_000
