#!/usr/bin/env bash
# Turns a g01-trace CSV into a PNG convergence plot: the error fitness - (-15)
# of the best entry against evaluations, log scale, one line per run, with the
# infeasible stretches (violation > 0) marked.
# Needs gnuplot: apt-get install -y gnuplot-nox
# Usage: tools/plot-trace.sh trace.csv [plot.png]
set -euo pipefail
csv=${1:?usage: tools/plot-trace.sh trace.csv [plot.png]}
png=${2:-${csv%.csv}.png}
command -v gnuplot >/dev/null || { echo "plot-trace: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 1; }

# "run seed" for each run in the file, in order.
runs=$(awk -F, 'NR > 1 && !seen[$1]++ { printf "%s %s\n", $1, $2 }' "$csv")
[ -n "$runs" ] || { echo "plot-trace: no rows in $csv" >&2; exit 1; }

plots=()
while read -r run seed; do
  plots+=("'$csv' using 4:(\$1 == $run ? err(\$6) : 1/0) with lines lw 2 title 'run $run, seed $seed'")
  plots+=("'$csv' using 4:(\$1 == $run && \$7 > 0 ? err(\$6) : 1/0) with points pt 7 ps 0.5 lc rgb 'red' notitle")
done <<<"$runs"
legend="title 'infeasible best'"
plots[1]=${plots[1]/notitle/$legend}

gnuplot <<GNUPLOT
set terminal pngcairo size 900,540 font ',11'
set output '$png'
set datafile separator ','
set key top right
set logscale y
set format y '10^{%L}'
set xlabel 'evaluations'
set ylabel '|fitness - (-15)| of the best entry'
set title 'g01: convergence of the hybrid PSO/DE'
set grid
err(f) = (abs(f + 15) > 1e-16 ? abs(f + 15) : 1e-16)
plot $(IFS=,; echo "${plots[*]}")
GNUPLOT
echo "wrote $png"
