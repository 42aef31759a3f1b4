# Thin wrapper around CMake; the build itself lives in CMakeLists.txt.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=

.PHONY: all dependencies configure build run test clean

all: build

# Installs what the build and the tests lack (as root), or names the command that does; silent
# when nothing is missing.
dependencies:
	@tools/install-build-dependencies.sh

# One compile job a core, and no more than one per 2 GB of free memory: the files that
# instantiate every problem take up to 3 GB each under the sanitizers.
JOBS ?= $(shell n=$$(nproc); m=$$(awk '/MemAvailable/ { print int($$2 / 2097152) }' /proc/meminfo); \
	[ "$$m" -ge 1 ] 2>/dev/null || m=1; [ "$$n" -le "$$m" ] && echo "$$n" || echo "$$m")

configure: dependencies
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Builds the experiment and the library parts it uses, nothing else, and runs it in the
# repository root, so answer.txt is appended to here.
run: configure
	cmake --build $(BUILD_DIR) --target g01-experiment --parallel $(JOBS)
	./$(BUILD_DIR)/g01-experiment

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $$(nproc)

clean:
	rm -rf $(BUILD_DIR)
