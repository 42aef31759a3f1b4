#!/bin/sh
# Installs, as Debian packages, what the build and the tests need and this
# machine lacks. Prints nothing when everything is present; without root it
# stops with the one command to run.
set -eu

missing=""
need() {  # need PACKAGE TEST...: PACKAGE is missing unless TEST succeeds
  package=$1
  shift
  "$@" >/dev/null 2>&1 || missing="$missing $package"
}

need cmake command -v cmake
need g++ command -v g++
need libgtest-dev test -f /usr/include/gtest/gtest.h
need libcli11-dev test -f /usr/include/CLI/CLI.hpp
need nlohmann-json3-dev test -f /usr/include/nlohmann/json.hpp
need libbenchmark-dev test -f /usr/include/benchmark/benchmark.h
# The Python module is built for, and tested with, Debian's interpreter.
need python3-dev test -f "$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_paths()["include"])' 2>/dev/null)/Python.h"
need pybind11-dev test -f /usr/include/pybind11/pybind11.h
need python3-numpy /usr/bin/python3 -c 'import numpy'
need python3-pytest /usr/bin/python3 -c 'import pytest'
need python3-matplotlib /usr/bin/python3 -c 'import matplotlib'
need python3-distributed /usr/bin/python3 -c 'import distributed'

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing build dependencies; as root, run: apt-get update &&" \
    "DEBIAN_FRONTEND=noninteractive apt-get install -y$missing" >&2
  exit 1
fi
apt-get update
# shellcheck disable=SC2086 # one word per package
DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
