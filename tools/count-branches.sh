#!/usr/bin/env bash
# Prints the conditional branches that one whole run (seed 0.22, initialisation and 800
# generations) executes and mispredicts, by callgrind's branch simulation: repeatable, unlike
# times, and counted over the run itself as tools/count-instructions.sh counts instructions.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DG01_BUILD_BENCHMARKS=ON -DG01_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --parallel --target g01_one_run >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --branch-sim=yes --callgrind-out-file="$out" \
  --toggle-collect='g01::performOneRun*' ./build-bench/bench/g01_one_run
callgrind_annotate "$out" 2>/dev/null | awk '
  /^Events shown:/ { for (i = 3; i <= NF; ++i) column[$i] = 2 * (i - 2) - 1 }
  /PROGRAM TOTALS/ {
    conditional = $column["Bc"]; mispredicted = $column["Bcm"]
    gsub(",", "", conditional); gsub(",", "", mispredicted)
    print "conditional branches per run: " conditional
    print "mispredicted per run: " mispredicted
  }'
