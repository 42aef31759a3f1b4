#!/usr/bin/env python3
"""Writes one C++ header per CEC 2020 data table, the table compiled in.

    python3 tools/cec2020-table-headers.py OUTDIR CSV...

FunctionPS1_G.csv becomes OUTDIR/ps1_g.h with the constants ps1GRows, ps1GColumns and
ps1G, an inline constexpr std::array<double, rows * columns> of the entries row by row.
Each entry is the file's decimal text unchanged: the compiler reads it as the nearest
double, as strtod does, so the header holds the very values the organisers' file gives.
"""

import os
import re
import sys


def names_of(path):
    """The header's file name and the C++ name of a table: ps1_g.h and ps1G."""
    stem = os.path.splitext(os.path.basename(path))[0].removeprefix("Function")
    snake = stem.lower()
    first, *rest = snake.split("_")
    return snake + ".h", first + "".join(word.capitalize() for word in rest)


# A decimal number that C++ reads as the same number, the text kept as it is: a whole number
# with a leading 0 would be octal.
DECIMAL = re.compile(r"-?([0-9]+\.[0-9]*([eE][-+]?[0-9]+)?|[0-9]+[eE][-+]?[0-9]+|0|[1-9][0-9]*)")


def read_table(path):
    with open(path, encoding="ascii") as table:
        rows = [line.split(",") for line in table.read().splitlines() if line]
    if not rows or any(len(row) != len(rows[0]) for row in rows):
        sys.exit(f"cec2020-table-headers.py: {path}: the rows are not all of one length")
    for row in rows:
        for entry in row:
            if not DECIMAL.fullmatch(entry):
                sys.exit(f"cec2020-table-headers.py: {path}: {entry!r} is not a decimal number")
    return rows


def header_text(path):
    _, name = names_of(path)
    rows = read_table(path)
    lines = [
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "",
        f"// {os.path.basename(path)}, the organisers' decimal text, row by row.",
        "// Written by tools/cec2020-table-headers.py; do not edit.",
        "namespace hybrid::cec2020::tables {",
        "",
        f"inline constexpr std::size_t {name}Rows = {len(rows)};",
        f"inline constexpr std::size_t {name}Columns = {len(rows[0])};",
        "// One line a table row, as in the file.",
        "// clang-format off",
        f"inline constexpr std::array<double, {name}Rows * {name}Columns> {name} = {{",
        *("    " + ", ".join(row) + "," for row in rows),
        "};",
        "// clang-format on",
        "",
        "}  // namespace hybrid::cec2020::tables",
    ]
    return "\n".join(lines) + "\n"


def main(arguments):
    if len(arguments) < 2:
        sys.exit("usage: cec2020-table-headers.py OUTDIR CSV...")
    out_dir, *paths = arguments
    for path in paths:
        header, _ = names_of(path)
        try:
            text = header_text(path)
            with open(os.path.join(out_dir, header), "w", encoding="ascii") as out:
                out.write(text)
        except OSError as error:
            sys.exit(f"cec2020-table-headers.py: {error.filename}: {error.strerror}")


if __name__ == "__main__":
    main(sys.argv[1:])
