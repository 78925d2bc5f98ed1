# Quick start: `make run` opens the window, `make test` runs every test headless.
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build test run bench pictures clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

run: build
	$(BUILD_DIR)/frontend/spanlet

bench: build
	$(BUILD_DIR)/bench/engine_bench

pictures: build
	cmake --build --preset $(PRESET) --target pictures

clean:
	rm -rf build
