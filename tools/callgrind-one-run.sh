# Sourced by the count-*.sh scripts: builds the benchmark of one whole run (seed 0.22,
# initialisation and 800 generations) and runs it under callgrind, collecting over the run
# itself. Usage: callgrind_one_run OUT [VALGRIND_OPTION...]; OUT gets callgrind's profile.
callgrind_one_run() {
  local out=$1
  shift
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DHYBRID_BUILD_BENCHMARKS=ON -DHYBRID_BUILD_TESTS=OFF >/dev/null
  cmake --build build-bench --parallel "$(nproc)" --target g01_one_run >/dev/null
  valgrind --tool=callgrind "$@" --callgrind-out-file="$out" \
    --toggle-collect='hybrid::performOneRun*' ./build-bench/bench/g01_one_run
}
