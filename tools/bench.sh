#!/usr/bin/env bash
# Builds the Release benchmarks and runs them; extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DHYBRID_BUILD_BENCHMARKS=ON -DHYBRID_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc)" >/dev/null
exec ./build-bench/bench/hybrid_benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
