# Thin wrapper around CMake; the build itself lives in CMakeLists.txt.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=

.PHONY: all dependencies build run test clean

all: build

# Installs what the build and the tests lack (as root), or names the command that does; silent
# when nothing is missing.
dependencies:
	@tools/install-build-dependencies.sh

# One compile job a core: an unbounded make -j can run out of memory on the sweep's generated files.
build: dependencies
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) --parallel $$(nproc)

# Runs in the repository root, so answer.txt is appended to here.
run: build
	./$(BUILD_DIR)/g01-experiment

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $$(nproc)

clean:
	rm -rf $(BUILD_DIR)
