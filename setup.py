"""Builds the Python module hybrid_pso_de through the project's CMake.

CMake compiles the core `_core` and assembles the whole package in <build>/python/hybrid_pso_de,
as it does for PYTHONPATH=build/python; the wheel takes that folder as it is. CMAKE_ARGS adds
arguments to the configure step (a compiler launcher, say); CMAKE_BUILD_PARALLEL_LEVEL sets the
number of compile jobs (default: one per core).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The version that CMake's project() declares, so that it is written in one place."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as lists:
        found = re.search(r"project\(\s*HybridPsoDe\s+VERSION\s+([0-9.]+)", lists.read())
    if not found:
        sys.exit("setup.py: no project(HybridPsoDe VERSION ...) in CMakeLists.txt")
    return found.group(1)


class CMakePackage(Extension):
    """The package that CMake assembles; setuptools compiles no source of it."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class BuildThroughCMake(build_ext):
    def build_extension(self, ext):
        build_dir = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = [
            "cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
            # The module is built for the interpreter that runs pip, a venv's included.
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DHYBRID_BUILD_TESTS=OFF", "-DHYBRID_BUILD_BENCHMARKS=OFF", "-DHYBRID_BUILD_FUZZERS=OFF",
        ] + shlex.split(os.environ.get("CMAKE_ARGS", ""))
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", build_dir, "--target", ext.target, "--parallel", jobs],
                       check=True)
        assembled = os.path.join(build_dir, "python", "hybrid_pso_de")
        package_dir = os.path.dirname(self.get_ext_fullpath(ext.name))
        shutil.rmtree(package_dir, ignore_errors=True)
        shutil.copytree(assembled, package_dir, ignore=shutil.ignore_patterns("__pycache__"))


setup(
    version=project_version(),
    packages=[],  # the package is CMake's, copied whole by build_ext
    ext_modules=[CMakePackage("hybrid_pso_de._core", target="hybrid_python_core")],
    cmdclass={"build_ext": BuildThroughCMake},
    # Apart from the CMake build tree under build/, which `make` uses.
    options={"build": {"build_base": "build-pip"}},
)
