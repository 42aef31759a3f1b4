#!/usr/bin/env bash
# Turns a hybrid-trace CSV into a PNG convergence plot: the error |fitness - f*| of the best entry
# against evaluations, log scale, one line per run, with the infeasible stretches
# (violation > 0) marked. The trace does not say which problem it is of: name it as it was
# given to hybrid-trace (the default is g01), so that the error is taken against its f*.
# Needs gnuplot: apt-get install -y gnuplot-nox
# Usage: tools/plot-trace.sh [--problem NAME] trace.csv [plot.png]
#
# The file is data, never code: every row is checked before anything is drawn, and the values
# and the file names reach gnuplot as the arguments of a fixed script.
set -euo pipefail
usage="usage: tools/plot-trace.sh [--problem NAME] trace.csv [plot.png]"
problem=g01
if [ "${1:-}" = --problem ]; then
  problem=${2:?$usage}
  shift 2
fi
csv=${1:?$usage}
png=${2:-${csv%.csv}.png}

# The f* of each CEC 2006 and CEC 2020 problem, as hybrid-sweep takes its errors against.
fstar=$(awk -v name="$problem" '$1 == name { print $2 }' <<'FSTAR'
g01 -15
g02 -0.80361910412559001
g03 -1.00050010001
g04 -30665.538671783321
g05 5126.4967140071003
g06 -6961.8138755801501
g07 24.306209068179999
g08 -0.095825041418035897
g09 680.63005737440199
g10 7049.2480205286702
g11 0.74990000000000001
g12 -1
g13 0.053941514041898002
g14 -47.764888459491502
g15 961.71502228996098
g16 -1.90515525853479
g17 8853.5396748064795
g18 -0.86602540378443904
g19 32.655592950246302
g20 0.20497940019999999
g21 193.724510070035
g22 236.430975504001
g23 -400.05509999999958
g24 -5.5080132715953596
RC01 189.31162965999999
RC02 7049.0369540000002
RC03 -4529.1197394999999
RC04 -0.38826043623000001
RC05 -400.00560000000002
RC06 1.8638304087999999
RC07 1.5670451000000001
RC08 2
RC09 2.5576545739999998
RC10 1.0765430833
RC11 99.238463652999997
RC12 2.9248305537000001
RC13 26887
RC14 53638.942722
RC15 2994.4244657999998
RC16 0.032213000813999998
RC17 0.012665232788000001
RC18 6059.7143350484357
RC19 1.6702177263
RC20 263.89584337999997
RC21 0.23524245790000001
RC22 0.52576870748000004
RC23 16.069868724999999
RC25 1616.1197651
RC26 35.359231973
RC28 14614.135715
RC29 2964895.4172999999
RC30 2.6138840583
RC31 0
RC32 -30665.538671999999
RC34 0
RC35 0.079963854000000001
RC36 0.047733528999999997
RC37 0.018593563
RC38 2.7139365999999998
RC39 2.7515909000000001
RC40 0
RC41 0
RC42 0.077027102
RC43 0.079835970000000006
RC44 -6273.1715000000004
RC45 0.03073936
RC46 0.020240335000000002
RC47 0.012783068
RC48 0.016787535765999999
RC49 0.0093118741800000005
RC50 0.015051470000000001
RC51 4550.8511497
RC52 3348.9821492999999
RC53 4997.6069289999996
RC54 4240.5482537999997
RC55 6696.4145128
RC56 14746.58
RC57 3213.2917019000001
FSTAR
)
[ -n "$fstar" ] || { echo "plot-trace: unknown problem '$problem'; the problems are g01 to g24, RC01 to RC23, RC25, RC26, RC28 to RC32, RC34 to RC57" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "plot-trace: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 1; }
[ -f "$csv" ] && [ -r "$csv" ] || { echo "plot-trace: cannot read $csv" >&2; exit 1; }

# "run seed" for each run in the file, in order; or one line on standard error and status 1
# for a file that hybrid-trace does not write.
runs=$(awk -F, '
  function refuse(what) {
    printf "plot-trace: %s:%d: %s\n", FILENAME, FNR, what > "/dev/stderr"
    refused = 1
    exit 1
  }
  { sub(/\r$/, "") }
  NR == 1 {
    header = "run,seed,generation,evaluations,draws,fitness,violation"
    if ($0 != header) refuse("expected the header " header)
    next
  }
  {
    number = "^-?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$"
    if (NF != 7) refuse("expected 7 columns, got " NF)
    for (i = 1; i <= 5; ++i) if (i != 2 && $i !~ /^[0-9]+$/) refuse("column " i " must be a whole number")
    if ($2 !~ /^0[.][0-9][0-9]$/) refuse("the seed must be one of 0.00 to 0.99")
    for (i = 6; i <= 7; ++i) if ($i !~ number) refuse("column " i " must be a finite number")
    if (!seen[$1]++) order = order $1 " " $2 " "
  }
  END { if (!refused) print order }' "$csv")
[ -n "$runs" ] || { echo "plot-trace: no rows in $csv" >&2; exit 1; }

# ARG1 the CSV, ARG2 the PNG, ARG3 the problem, ARG4 its f*, ARG5 "run seed run seed ...".
# One line per run (line type run + 1), then the infeasible points of every run on top, so
# that the legend lists the runs first and the red marker once, last.
gnuplot -c /dev/stdin "$csv" "$png" "$problem" "$fstar" "$runs" <<'GNUPLOT'
csv = ARG1
fstar = ARG4 + 0
runs = words(ARG5) / 2
run(i) = word(ARG5, 2 * i - 1) + 0
seed(i) = word(ARG5, 2 * i)
set terminal pngcairo size 900,540 font ',11'
set output ARG2
set datafile separator ','
set key top right
set logscale y
set xlabel 'evaluations'
set ylabel sprintf('|fitness - (%.15g)| of the best entry', fstar) noenhanced
set title ARG3 . ': convergence of the hybrid PSO/DE' noenhanced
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
# An error of exactly 0 is drawn at 1e-16, the tic labelled 0, a little above the bottom
# border: the smallest nonzero error at -15 is about 1.8e-15.
set yrange [3e-17:*]
set ytics ('0' 1e-16, '10^{-14}' 1e-14, '10^{-12}' 1e-12, '10^{-10}' 1e-10, '10^{-8}' 1e-8, \
           '10^{-6}' 1e-6, '10^{-4}' 1e-4, '10^{-2}' 1e-2, '10^{0}' 1, '10^{2}' 1e2, '10^{4}' 1e4, \
           '10^{6}' 1e6)
err(f) = (abs(f - fstar) > 1e-16 ? abs(f - fstar) : 1e-16)
plot for [i = 1:runs] csv using 4:($1 == run(i) ? err($6) : 1/0) with lines lt (run(i) % 8 + 1) lw 2 \
       title sprintf('run %d, seed %s', run(i), seed(i)), \
     for [i = 1:runs] csv using 4:($1 == run(i) && $7 > 0 ? err($6) : 1/0) with points pt 7 ps 0.6 \
       lc rgb 'red' title (i == 1 ? 'infeasible best' : '')
GNUPLOT
echo "wrote $png: $problem, the error against f* = $fstar"
