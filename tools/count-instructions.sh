#!/usr/bin/env bash
# Prints the instructions that one whole run (seed 0.22, initialisation and 800
# generations) executes, counted by callgrind: exact and repeatable, unlike times.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-one-run.sh
out=$(mktemp)
trap 'rm -f "$out"' EXIT
callgrind_one_run "$out"
callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print "instructions per run: " $1 }'
