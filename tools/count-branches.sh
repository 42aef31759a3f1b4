#!/usr/bin/env bash
# Prints the conditional branches that one whole run (seed 0.22, initialisation and 800
# generations) executes and mispredicts, by callgrind's branch simulation: repeatable, unlike
# times, and counted over the run itself as tools/count-instructions.sh counts instructions.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-one-run.sh
out=$(mktemp)
trap 'rm -f "$out"' EXIT
callgrind_one_run "$out" --branch-sim=yes
callgrind_annotate "$out" 2>/dev/null | awk '
  /^Events shown:/ { for (i = 3; i <= NF; ++i) column[$i] = 2 * (i - 2) - 1 }
  /PROGRAM TOTALS/ {
    conditional = $column["Bc"]; mispredicted = $column["Bcm"]
    gsub(",", "", conditional); gsub(",", "", mispredicted)
    print "conditional branches per run: " conditional
    print "mispredicted per run: " mispredicted
  }'
