#!/usr/bin/env bash
# Turns a hybrid-sweep convergence CSV into a PNG: one panel per problem, the median run's
# |error| = |f - f*| against evaluations, with the band between the runs at the first and third
# quartile positions, both axes logarithmic; grey marks the stretches where no run is feasible.
# Needs gnuplot: apt-get install -y gnuplot-nox
# Usage: tools/plot-sweep.sh convergence.csv [plot.png]
set -euo pipefail
csv=${1:?usage: tools/plot-sweep.sh convergence.csv [plot.png]}
png=${2:-${csv%.csv}.png}
command -v gnuplot >/dev/null || { echo "plot-sweep: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 1; }
[ -r "$csv" ] || { echo "plot-sweep: cannot read $csv" >&2; exit 1; }

# An error of exactly 0 is drawn at this, on the bottom line, labelled 0: the smallest nonzero
# errors of the suite are about 3e-17.
zero=1e-18

# "problem lowest highest" per problem in file order: the range of its |errors|, zeros at $zero.
ranges=$(awk -F, -v zero="$zero" '
  NR > 1 {
    if (!($1 in low)) { order[++n] = $1; low[$1] = 1e300; high[$1] = zero }
    for (i = 3; i <= 5; ++i) {
      v = $i < 0 ? -$i : $i + 0
      if (v < zero) v = zero
      if (v < low[$1]) low[$1] = v
      if (v > high[$1]) high[$1] = v
    }
  }
  END { for (i = 1; i <= n; ++i) print order[i], low[order[i]], high[order[i]] }' "$csv")
[ -n "$ranges" ] || { echo "plot-sweep: no rows in $csv" >&2; exit 1; }
count=$(wc -l <<<"$ranges")
columns=$((count < 4 ? count : 4))
rows=$(((count + columns - 1) / columns))

# The legend once, in the first panel. A sample's grey box reaches back to the sample before.
panels=""
key="set key bottom left opaque font ',9' samplen 2"
while read -r problem low high; do
  panels+="
$key
set title '$problem'
set yrange [$low / 4.0 : $high * 4.0]
plot '$csv' using 2:(strcol(1) eq '$problem' && \$6 == 0 ? 1 : 1/0):(before(\$2)):(\$2):($low / 4.0):($high * 4.0) \\
       with boxxyerror fs solid 1.0 border lc rgb '#dddddd' lc rgb '#dddddd' title 'no run feasible', \\
     '' using 2:(strcol(1) eq '$problem' ? shown(\$3) : 1/0):(shown(\$5)) \\
       with filledcurves fs transparent solid 0.3 noborder lc rgb '#1f4e9c' title 'quartile runs', \\
     '' using 2:(strcol(1) eq '$problem' ? shown(\$4) : 1/0) with lines lw 2 lc rgb '#1f4e9c' title 'median run'"
  key="unset key"
done <<<"$ranges"

gnuplot <<GNUPLOT
set terminal pngcairo size $((columns * 420)),$((rows * 330)) font ',11'
set output '$png'
set datafile separator ','
set multiplot layout $rows,$columns title 'hybrid PSO/DE: |f - f*| of the best so far, median and quartile runs by the feasibility rule'
set logscale xy
set format x '10^{%T}'
set format y '10^{%T}'
set xrange [100:*]
set xlabel 'evaluations'
set ylabel '|f - f*|'
set ytics add ('0' $zero)
set grid
shown(e) = abs(e) > $zero ? abs(e) : $zero
before(evaluations) = evaluations > 449 ? evaluations - 349 : 100
$panels
unset multiplot
GNUPLOT
echo "wrote $png"
