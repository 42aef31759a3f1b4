#!/usr/bin/env bash
# Times whole executions of g01-experiment (10 runs each) in a scratch directory,
# with no terminal, and prints every wall time and the median. Usage: tools/time-experiment.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-9}
make build >/dev/null
program=$PWD/build/g01-experiment
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for _ in $(seq "$count"); do
  start=$(date +%s.%N)
  "$program" </dev/null >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
done | sort -n | awk '{ t[NR] = $1; printf "%.3f s\n", $1 } END { printf "median %.3f s of %d\n", t[int((NR + 1) / 2)], NR }'
