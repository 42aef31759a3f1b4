#!/usr/bin/env python3
"""Writes each of the CEC 2020 organisers' data tables as a C++ header of constants.

Usage: tools/cec2020-table-headers.py OUTDIR CSV...

FunctionRM_feed.csv becomes OUTDIR/rm_feed.h, holding the table row-major as
`inline constexpr std::array<double, N> rmFeed` with its shape as rmFeedRows and rmFeedColumns.
Every entry is the CSV's decimal text unchanged, so that the compiler reads the same double as
strtod does. The output is as clang-format leaves it.
"""

import os
import re
import sys

ENTRIES_PER_LINE = 6  # 13-character entries, indented by 4, stay within 100 columns


def table_name(csv_path):
    """'FunctionRM_feed.csv' -> 'rm_feed'."""
    stem = os.path.splitext(os.path.basename(csv_path))[0]
    return stem.removeprefix("Function").lower()


def camel_case(snake):
    """'rm_feed' -> 'rmFeed'."""
    first, *rest = snake.split("_")
    return first + "".join(part[:1].upper() + part[1:] for part in rest)


def read_rows(csv_path):
    with open(csv_path, newline="") as table:
        rows = [line.rstrip("\n").split(",") for line in table if line.strip()]
    number = re.compile(r"[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")
    for r, row in enumerate(rows, 1):
        if len(row) != len(rows[0]):
            sys.exit(f"{csv_path}: row {r} has {len(row)} entries, row 1 has {len(rows[0])}")
        for entry in row:
            if not number.fullmatch(entry):
                sys.exit(f"{csv_path}: row {r}: not a decimal number: {entry!r}")
    return rows


def header_text(csv_path, rows):
    name = camel_case(table_name(csv_path))
    entries = [entry for row in rows for entry in row]
    lines = [", ".join(entries[i:i + ENTRIES_PER_LINE]) + ","
             for i in range(0, len(entries), ENTRIES_PER_LINE)]
    body = "\n".join("    " + line for line in lines)
    return f"""#pragma once

// {os.path.basename(csv_path)}, the organisers' table, row-major, each entry its decimal text.
// Written by tools/cec2020-table-headers.py; not to be edited by hand.
#include <array>
#include <cstddef>

namespace hybrid::cec2020::tables {{

inline constexpr std::size_t {name}Rows = {len(rows)};
inline constexpr std::size_t {name}Columns = {len(rows[0])};
inline constexpr std::array<double, {len(entries)}> {name} = {{
{body}
}};

}}  // namespace hybrid::cec2020::tables
"""


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: tools/cec2020-table-headers.py OUTDIR CSV...")
    out_dir, csv_paths = sys.argv[1], sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    for csv_path in csv_paths:
        try:
            text = header_text(csv_path, read_rows(csv_path))
            with open(os.path.join(out_dir, table_name(csv_path) + ".h"), "w") as header:
                header.write(text)
        except OSError as error:
            sys.exit(f"tools/cec2020-table-headers.py: {error}")


if __name__ == "__main__":
    main()
