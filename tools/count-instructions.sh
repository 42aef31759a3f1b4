#!/usr/bin/env bash
# Prints the instructions that one whole run (seed 0.22, initialisation and 800
# generations) executes, counted by callgrind: exact and repeatable, unlike times.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DG01_BUILD_BENCHMARKS=ON -DG01_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target g01_one_run >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='g01::performOneRun*' \
  ./build-bench/bench/g01_one_run
callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print "instructions per run: " $1 }'
