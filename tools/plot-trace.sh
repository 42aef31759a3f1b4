#!/usr/bin/env bash
# Turns a hybrid-trace CSV into a PNG convergence plot: the error fitness - (-15)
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

# One line per run (line type run + 1), then the infeasible points of every run
# on top, so the legend lists the runs first and the red marker once, last.
lines=()
points=()
while read -r run seed; do
  lines+=("'$csv' using 4:(\$1 == $run ? err(\$6) : 1/0) with lines lt $((run % 8 + 1)) lw 2 title 'run $run, seed $seed'")
  points+=("'$csv' using 4:(\$1 == $run && \$7 > 0 ? err(\$6) : 1/0) with points pt 7 ps 0.6 lc rgb 'red' notitle")
done <<<"$runs"
points[0]=${points[0]/notitle/title \'infeasible best\'}
plots=("${lines[@]}" "${points[@]}")

gnuplot <<GNUPLOT
set terminal pngcairo size 900,540 font ',11'
set output '$png'
set datafile separator ','
set key top right
set logscale y
set xlabel 'evaluations'
set ylabel '|fitness - (-15)| of the best entry'
set title 'g01: convergence of the hybrid PSO/DE'
set grid
# Dark line colours, none of them red; run 8 reuses the colour of run 0.
set linetype 1 lc rgb '#1f4e9c'
set linetype 2 lc rgb '#e08000'
set linetype 3 lc rgb '#2a9d3a'
set linetype 4 lc rgb '#7b3fa0'
set linetype 5 lc rgb '#8c564b'
set linetype 6 lc rgb '#17a0b0'
set linetype 7 lc rgb '#555555'
set linetype 8 lc rgb '#b8860b'
set linetype cycle 8
set rmargin 6
set xrange [0:*]
# The smallest nonzero error at -15 is about 1.8e-15, so an error of exactly 0
# is drawn at 1e-16, the tic labelled 0, a little above the bottom border.
set yrange [3e-17:*]
set ytics ('0' 1e-16, '10^{-14}' 1e-14, '10^{-12}' 1e-12, '10^{-10}' 1e-10, '10^{-8}' 1e-8, \
           '10^{-6}' 1e-6, '10^{-4}' 1e-4, '10^{-2}' 1e-2, '10^{0}' 1, '10^{2}' 1e2, '10^{4}' 1e4)
err(f) = (abs(f + 15) > 1e-16 ? abs(f + 15) : 1e-16)
plot $(IFS=,; echo "${plots[*]}")
GNUPLOT
echo "wrote $png"
