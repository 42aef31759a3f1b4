#!/usr/bin/env python3
"""Rewrites the results tables of README.md and docs/suites.md from the suites' runs CSVs.

    python3 tools/suite-tables.py --classic-cec2006 A.csv --epsilon-cec2006 B.csv \\
        --classic-cec2020 C.csv --epsilon-cec2020 D.csv [--check] [--root DIR]

Each CSV is what `hybrid-sweep --runs-csv FILE` writes for one method on one suite. Only the
text between a `<!-- make-tables: NAME -->` line and the next `<!-- make-tables: end -->` line
changes. With --check nothing is written: a unified diff is printed, and the exit status is 1,
if a file would change. --root is the repository to rewrite, by default this script's own.
"""

import argparse
import csv
import difflib
import math
import os
import re
import sys
from dataclasses import dataclass

METHODS = ("classic", "epsilon")
SUCCESS_TOLERANCE = 1e-4
ANCHORS = os.path.join("tests", "data", "cec2020", "anchors.csv")
TOP_THREE = ("SASS", "COLSHADE", "sCMAgES")

# The power flows and the feed rations are the parts beyond the closed formulas.
NOT_CLOSED_FORMULAS = (range(34, 44), range(51, 58))

# SASS and sCMAgES ran a copy of RC28 without the rounding of x3; the released problem's best is
# COLSHADE's and EnMODE's.
RELEASED_PROBLEM_BEST = {"RC28": 16958.2}

RC28_NOTE_HEADLINE = (
    "RC28 is set against 16958.2, the best f on the released problem (COLSHADE's and EnMODE's): "
    "SASS's and sCMAgES's 14614.1 in `anchors.csv` comes from a copy of the code without the "
    "rounding of x3, and cannot be reached on the released problem."
)
RC28_NOTE_FULL = (
    "RC28 is set against 16958.2, the best f on the released problem, which COLSHADE and EnMODE "
    "ran. `anchors.csv` gives 14614.1, from SASS and sCMAgES, which ran a copy of the code "
    "without the rounding of x3; that figure cannot be reached on the released problem."
)
RC14_NOTE = (
    "On RC14 the top three's 53651.1 is sCMAgES's alone; SASS, COLSHADE, EnMODE and BP-MAg-ES "
    "all end at 58505.45."
)
HEADLINE_NOTES = {"RC28": ("rc28", RC28_NOTE_HEADLINE), "RC14": ("rc14", RC14_NOTE)}
FULL_NOTES = {"RC28": ("rc28full", RC28_NOTE_FULL), "RC14": ("rc14full", RC14_NOTE)}

BLOCK = re.compile(r"(<!-- make-tables: (\S+) -->\n)(.*?)(<!-- make-tables: end -->)", re.DOTALL)
BLOCKS_OF_FILE = {
    "README.md": ("cec2020-headline", "cec2006-headline"),
    os.path.join("docs", "suites.md"): ("cec2006-full", "cec2020-full"),
}


@dataclass(frozen=True)
class FinalBest:
    """A run's best at its last checkpoint."""

    fitness: float
    violation: float
    error: float

    @property
    def feasible(self):
        return self.violation == 0

    @property
    def successful(self):
        return self.feasible and self.error <= SUCCESS_TOLERANCE


@dataclass(frozen=True)
class Anchor:
    dimension: int
    feasible_rates: tuple
    best: float | None


# A run's last row is its last checkpoint, whatever order the sweep wrote the rows in.
def last_rows_of_runs(path):
    last_rows = {}
    with open(path, newline="", encoding="ascii") as runs_csv:
        for row in csv.DictReader(runs_csv):
            key = (row["problem"], int(row["run"]))
            kept = last_rows.get(key)
            if kept is None or int(row["evaluations"]) >= int(kept["evaluations"]):
                last_rows[key] = row
    return last_rows


# Each problem's final bests in run order, the problems in the CSV's order.
def read_final_bests(path):
    problems = {}
    for (problem, run), row in last_rows_of_runs(path).items():
        best = FinalBest(float(row["fitness"]), float(row["violation"]), float(row["error"]))
        problems.setdefault(problem, {})[run] = best
    return {problem: [runs[run] for run in sorted(runs)] for problem, runs in problems.items()}


def read_anchors(path):
    anchors = {}
    with open(path, newline="", encoding="ascii") as anchors_csv:
        for row in csv.DictReader(anchors_csv):
            rates = (float(row["fr_sass"]), float(row["fr_colshade"]), float(row["fr_scmages"]))
            best = float(row["best_feasible_top3"]) if row["best_feasible_top3"] else None
            best = RELEASED_PROBLEM_BEST.get(row["problem"], best)
            anchors[row["problem"]] = Anchor(int(row["dimension"]), rates, best)
    return anchors


def general(value):
    return "%g" % value


def percent(fraction):
    return "%.4g%%" % (100.0 * fraction)


def markdown_table(header, rows):
    lines = ["| " + " | ".join(header) + " |"]
    lines.append("| --- |" + " --: |" * (len(header) - 1))
    lines.extend("| " + " | ".join(row) + " |" for row in rows)
    return lines


# The sweep's median: the 13th of 25, the 1st of 2.
def median_index(count):
    return (2 * count + 3) // 4 - 1


# The feasibility rule, with a NaN last, as the sweep orders its runs.
def rank_key(best):
    value = best.fitness if best.feasible else best.violation
    return (not best.feasible, math.isnan(value), value)


@dataclass(frozen=True)
class Cec2020Outcome:
    runs: int
    feasible: int
    best: FinalBest
    median: FinalBest

    @classmethod
    def of(cls, bests):
        ordered = sorted(bests, key=rank_key)
        feasible = sum(best.feasible for best in bests)
        return cls(len(bests), feasible, ordered[0], ordered[median_index(len(ordered))])

    def best_cell(self):
        if self.best.feasible:
            return general(self.best.fitness)
        return "none feasible (ν %.2g)" % self.best.violation

    def median_cell(self):
        text = general(self.median.fitness)
        return text if self.median.feasible else text + " (infeasible)"

    def feasible_cell(self):
        return percent(self.feasible / self.runs)

    # As good as the top three's best, or worse by at most the tolerance relative to it; against
    # a best of 0 (RC31), where nothing is relative, by at most the tolerance itself.
    def reaches(self, top_best):
        if not self.best.feasible or top_best is None:
            return False
        slack = SUCCESS_TOLERANCE * (abs(top_best) if top_best != 0 else 1.0)
        return self.best.fitness <= top_best + slack


def top_best_cell(problem, anchor, notes):
    text = "none feasible" if anchor.best is None else general(anchor.best)
    return text + (" [^%s]" % notes[problem][0] if problem in notes else "")


def footnote_lines(notes):
    lines = []
    for label, text in notes.values():
        lines += ["", "[^%s]: %s" % (label, text)]
    return lines


def is_closed_formula(problem):
    number = int(problem.removeprefix("RC"))
    return not any(number in part for part in NOT_CLOSED_FORMULAS)


def cec2020_outcomes(runs):
    return {
        method: {problem: Cec2020Outcome.of(bests) for problem, bests in runs[method].items()}
        for method in METHODS
    }


def cec2020_headline(runs, anchors):
    outcomes = cec2020_outcomes(runs)
    problems = [problem for problem in runs["classic"] if is_closed_formula(problem)]
    header = ["problem"]
    for method in METHODS:
        header += [method + " feasible", method + " best f"]
    header += ["epsilon median f", "top three feasible", "top three best f"]
    rows = []
    for problem in problems:
        classic, epsilon = (outcomes[method][problem] for method in METHODS)
        anchor = anchors[problem]
        rows.append([
            problem,
            classic.feasible_cell(), classic.best_cell(),
            epsilon.feasible_cell(), epsilon.best_cell(), epsilon.median_cell(),
            " / ".join(percent(rate) for rate in anchor.feasible_rates),
            top_best_cell(problem, anchor, HEADLINE_NOTES),
        ])
    tallies = "; ".join(
        cec2020_tally(method, {problem: outcomes[method][problem] for problem in problems}, anchors)
        for method in METHODS
    )
    summary = "Of these %d problems, %s." % (len(problems), tallies)
    return markdown_table(header, rows) + ["", summary] + footnote_lines(HEADLINE_NOTES)


def cec2020_tally(method, outcomes, anchors):
    runs = next(iter(outcomes.values())).runs
    some = sum(outcome.feasible > 0 for outcome in outcomes.values())
    nearly_all = sum(outcome.feasible >= runs - 1 for outcome in outcomes.values())
    reached = sum(outcome.reaches(anchors[problem].best) for problem, outcome in outcomes.items())
    return (
        f"{method} is feasible in at least one run on {some}, in at least {runs - 1} of {runs} "
        f"on {nearly_all}, best f within 1e-4 of the top three's on {reached}"
    )


def cec2020_full(runs, anchors):
    outcomes = cec2020_outcomes(runs)
    header = ["problem", "D"]
    for method in METHODS:
        header += [method + " feasible", method + " best f", method + " median f"]
    header += [name + " feasible" for name in TOP_THREE] + ["top three best f"]
    rows = []
    for problem in runs["classic"]:
        anchor = anchors[problem]
        row = [problem, str(anchor.dimension)]
        for method in METHODS:
            outcome = outcomes[method][problem]
            row += [outcome.feasible_cell(), outcome.best_cell(), outcome.median_cell()]
        row += [percent(rate) for rate in anchor.feasible_rates]
        rows.append(row + [top_best_cell(problem, anchor, FULL_NOTES)])
    return markdown_table(header, rows) + footnote_lines(FULL_NOTES)


def count_runs(bests, attribute):
    return sum(getattr(best, attribute) for best in bests)


def cec2006_full(runs):
    header = ["problem"]
    for method in METHODS:
        header += [method + " feasible", method + " successful"]
    rows = []
    totals = [0] * len(header[1:])
    for problem in runs["classic"]:
        counts = [
            count_runs(runs[method][problem], attribute)
            for method in METHODS
            for attribute in ("feasible", "successful")
        ]
        totals = [total + count for total, count in zip(totals, counts)]
        rows.append([problem] + [str(count) for count in counts])
    rows.append(["all"] + [str(total) for total in totals])
    return markdown_table(header, rows)


def cec2006_headline(runs):
    problems = list(runs["classic"])
    total_runs = sum(len(bests) for bests in runs["classic"].values())

    def successes(method, problem):
        return count_runs(runs[method][problem], "successful")

    def misses_some(problem):
        return any(successes(method, problem) < len(runs[method][problem]) for method in METHODS)

    rows = [
        [problem] + [str(successes(method, problem)) for method in METHODS]
        for problem in problems
        if misses_some(problem)
    ]
    totals = [sum(successes(method, problem) for problem in problems) for method in METHODS]
    rows.append(["all %d" % len(problems)] + ["%d of %d" % (total, total_runs) for total in totals])
    others = [problem for problem in problems if not misses_some(problem)]
    runs_each = len(runs["classic"][problems[0]])
    feasible = ", ".join(
        "%s %d" % (method, sum(count_runs(bests, "feasible") for bests in runs[method].values()))
        for method in METHODS
    )
    summary = (
        f"Both methods succeed in all {runs_each} runs on the other {len(others)} problems "
        f"({', '.join(others)}). Feasible runs: {feasible} of {total_runs}."
    )
    header = ["problem"] + [method + " successful" for method in METHODS]
    return markdown_table(header, rows) + ["", summary]


def all_blocks(cec2006_runs, cec2020_runs, anchors):
    blocks = {
        "cec2020-headline": cec2020_headline(cec2020_runs, anchors),
        "cec2006-headline": cec2006_headline(cec2006_runs),
        "cec2006-full": cec2006_full(cec2006_runs),
        "cec2020-full": cec2020_full(cec2020_runs, anchors),
    }
    return {name: "\n".join(lines) + "\n" for name, lines in blocks.items()}


def rewritten(text, path, names, blocks):
    found = []

    def replace(match):
        opening, name, _, closing = match.groups()
        if name not in names:
            sys.exit(f"suite-tables.py: {path}: no table is named {name}")
        found.append(name)
        return opening + blocks[name] + closing

    new_text = BLOCK.sub(replace, text)
    missing = sorted(set(names) - set(found))
    if missing:
        sys.exit(f"suite-tables.py: {path}: no block {', '.join(missing)}")
    return new_text


def parse_arguments(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for suite in ("cec2006", "cec2020"):
        for method in METHODS:
            parser.add_argument(f"--{method}-{suite}", required=True, metavar="CSV")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 on a change")
    parser.add_argument(
        "--root",
        metavar="DIR",
        default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
        help="the repository whose README.md and docs/suites.md to rewrite",
    )
    return parser.parse_args(arguments)


# Whether the file changes; with check, the change is printed instead of written.
def update_file(root, relative, names, blocks, check):
    path = os.path.join(root, relative)
    with open(path, encoding="utf-8") as document:
        text = document.read()
    new_text = rewritten(text, relative, names, blocks)
    if new_text == text:
        return False
    if check:
        old_lines, new_lines = text.splitlines(keepends=True), new_text.splitlines(keepends=True)
        sys.stdout.writelines(
            difflib.unified_diff(old_lines, new_lines, "a/" + relative, "b/" + relative)
        )
    else:
        with open(path, "w", encoding="utf-8") as document:
            document.write(new_text)
    return True


def main(arguments):
    options = parse_arguments(arguments)
    try:
        cec2006_runs = {m: read_final_bests(getattr(options, f"{m}_cec2006")) for m in METHODS}
        cec2020_runs = {m: read_final_bests(getattr(options, f"{m}_cec2020")) for m in METHODS}
        anchors = read_anchors(os.path.join(options.root, ANCHORS))
        blocks = all_blocks(cec2006_runs, cec2020_runs, anchors)
        changed = [
            update_file(options.root, relative, names, blocks, options.check)
            for relative, names in BLOCKS_OF_FILE.items()
        ]
    except OSError as error:
        sys.exit(f"suite-tables.py: {error.filename}: {error.strerror}")
    return 1 if options.check and any(changed) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
