"""Solves a problem of its own, runs the suite's g05 with a callback, sweeps three problems
and plots the convergence of both histories:

    PYTHONPATH=build/python /usr/bin/python3 examples/python/solve.py docs/python-convergence.png
"""

import math
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt

import hybrid_pso_de as hpd


# The pressure vessel: shell and head thicknesses, inner radius and length of a cylinder.
def cost(x):
    return (0.6224 * x[0] * x[2] * x[3] + 1.7781 * x[1] * x[2] * x[2]
            + 3.1661 * x[0] * x[0] * x[3] + 19.84 * x[0] * x[0] * x[2])


def design_limits(x):
    return [-x[0] + 0.0193 * x[2],
            -x[1] + 0.00954 * x[2],
            -math.pi * x[2] * x[2] * x[3] - 4.0 / 3.0 * math.pi * x[2] ** 3 + 1296000.0,
            x[3] - 240.0]


vessel = hpd.Problem([0.0, 0.0, 10.0, 10.0], [99.0, 99.0, 200.0, 200.0], cost, design_limits,
                     name="pressure vessel", fstar=5885.332773)
own = hpd.minimize(vessel, seed=0.03, generations=1000, history=True)
print(f"pressure vessel: cost {own.fun:.4f}, violation {own.violation:g}, "
      f"x = {own.x.round(6)}, {own.nfev} evaluations ({own.message})")


def report(so_far):
    if so_far.nit % 200 == 0:
        print(f"  g05 generation {so_far.nit:4d}: f = {so_far.fun:.6f}, "
              f"violation {so_far.violation:.3g}")
    return False  # True would stop the run


g05 = hpd.cec2006("g05")
suite = hpd.minimize(g05, seed=0.22, evaluations=500_000, callback=report, history=True)
print(f"g05: f = {suite.fun:.7f} against f* = {g05.fstar}, feasible {suite.feasible}")

swept = hpd.sweep(["g04", "g06", "g08"], evaluations=50_000)  # 25 runs each, seeds K / 100
print(swept)

figure, axes = plt.subplots(1, 2, figsize=(10, 4), constrained_layout=True)
for axis, (label, result, fstar) in zip(axes, [("pressure vessel", own, vessel.fstar),
                                               ("g05", suite, g05.fstar)]):
    history = result.history
    error = history["fitness"] - fstar
    shown = (history["violation"] == 0.0) & (error > 0.0)  # feasible and above f*
    axis.semilogy(history["evaluations"][shown], error[shown], label="f - f*, feasible")
    infeasible = history["violation"] > 0.0
    axis.semilogy(history["evaluations"][infeasible], history["violation"][infeasible],
                  label="violation, while infeasible")
    axis.set(title=f"{label}, best so far", xlabel="evaluations")
    axis.legend()
figure.savefig(sys.argv[1] if len(sys.argv) > 1 else "convergence.png", dpi=100)
