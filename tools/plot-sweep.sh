#!/usr/bin/env bash
# Turns a hybrid-sweep convergence CSV into a PNG: one panel per problem, the median run's
# |error| = |f - f*| against evaluations, with the band between the runs at the first and third
# quartile positions, both axes logarithmic; grey marks the stretches where no run is feasible.
# Needs gnuplot: apt-get install -y gnuplot-nox
# Usage: tools/plot-sweep.sh convergence.csv [plot.png]
#
# The file is data, never code: every row is checked before anything is drawn (a problem's name
# is letters, digits and underscores; every other field a finite number), and the names, the
# numbers and the file names reach gnuplot as the arguments of a fixed script.
set -euo pipefail
csv=${1:?usage: tools/plot-sweep.sh convergence.csv [plot.png]}
png=${2:-${csv%.csv}.png}
command -v gnuplot >/dev/null || { echo "plot-sweep: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 1; }
[ -f "$csv" ] && [ -r "$csv" ] || { echo "plot-sweep: cannot read $csv" >&2; exit 1; }

# An error of exactly 0 is drawn at this, on the bottom line, labelled 0: the smallest nonzero
# errors of the suite are about 3e-17.
zero=1.0e-18

# "problem lowest highest" per problem in file order: the range of its |errors|, zeros at $zero;
# or one line on standard error and status 1 for a file that no sweep writes.
ranges=$(awk -F, -v zero="$zero" '
  function refuse(what) {
    printf "plot-sweep: %s:%d: %s\n", FILENAME, FNR, what > "/dev/stderr"
    refused = 1
    exit 1
  }
  { sub(/\r$/, "") }
  NR == 1 {
    header = "problem,evaluations,error_q1,error_median,error_q3,feasible_rate"
    if ($0 != header) refuse("expected the header " header)
    next
  }
  {
    number = "^-?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$"
    if (NF != 6) refuse("expected 6 columns, got " NF)
    if ($1 !~ /^[A-Za-z0-9_]+$/) refuse("a problem name is letters, digits and underscores")
    if ($2 !~ /^[0-9]+$/) refuse("evaluations must be a whole number")
    for (i = 3; i <= 6; ++i) if ($i !~ number) refuse("column " i " must be a finite number")
    if (!($1 in low)) { order[++n] = $1; low[$1] = 1e300; high[$1] = zero }
    for (i = 3; i <= 5; ++i) {
      v = $i < 0 ? -$i : $i + 0
      if (v < zero) v = zero
      if (v < low[$1]) low[$1] = v
      if (v > high[$1]) high[$1] = v
    }
  }
  END {
    if (refused) exit 1
    for (i = 1; i <= n; ++i) printf "%s %.6e %.6e\n", order[i], low[order[i]], high[order[i]]
  }' "$csv")
[ -n "$ranges" ] || { echo "plot-sweep: no rows in $csv" >&2; exit 1; }
count=$(wc -l <<<"$ranges")
columns=$((count < 4 ? count : 4))
rows=$(((count + columns - 1) / columns))
# At least two panels wide, so that the title fits above a single panel.
width=$((columns < 2 ? 840 : columns * 420))
names=$(cut -d' ' -f1 <<<"$ranges" | tr '\n' ' ')
lows=$(cut -d' ' -f2 <<<"$ranges" | tr '\n' ' ')
highs=$(cut -d' ' -f3 <<<"$ranges" | tr '\n' ' ')

# ARG1 the CSV, ARG2 the PNG, ARG3 "width height rows columns zero", ARG4 the problems' names,
# ARG5 and ARG6 their lowest and highest |errors|; a word is made a number by adding 0.
gnuplot -c /dev/stdin "$csv" "$png" "$width $((rows * 330)) $rows $columns $zero" \
  "$names" "$lows" "$highs" <<'GNUPLOT'
csv = ARG1
layout(k) = word(ARG3, k) + 0
zero = layout(5)
set terminal pngcairo size layout(1),layout(2) font ',11'
set output ARG2
set datafile separator ','
set multiplot layout layout(3),layout(4) title 'hybrid PSO/DE: |f - f*| of the best so far, median and quartile runs by the feasibility rule'
set logscale xy
set format x '10^{%T}'
set format y '10^{%T}'
set xrange [100:*]
set xlabel 'evaluations'
set ylabel '|f - f*|'
set ytics add ('0' zero)
set grid
shown(e) = abs(e) > zero ? abs(e) : zero
before(evaluations) = evaluations > 449 ? evaluations - 349 : 100
# The legend once, in the first panel. A sample's grey box reaches back to the sample before.
do for [i = 1:words(ARG4)] {
  problem = word(ARG4, i)
  bottom = (word(ARG5, i) + 0) / 4.0
  top = (word(ARG6, i) + 0) * 4.0
  if (i == 1) { set key bottom left opaque font ',9' samplen 2 } else { unset key }
  set title problem noenhanced
  set yrange [bottom : top]
  plot csv using 2:(strcol(1) eq problem && $6 == 0 ? 1 : 1/0):(before($2)):($2):(bottom):(top) \
         with boxxyerror fs solid 1.0 border lc rgb '#dddddd' lc rgb '#dddddd' title 'no run feasible', \
       '' using 2:(strcol(1) eq problem ? shown($3) : 1/0):(shown($5)) \
         with filledcurves fs transparent solid 0.3 noborder lc rgb '#1f4e9c' title 'quartile runs', \
       '' using 2:(strcol(1) eq problem ? shown($4) : 1/0) with lines lw 2 lc rgb '#1f4e9c' title 'median run'
}
unset multiplot
GNUPLOT
echo "wrote $png"
