# Quick start: `make run` opens the window, `make test` runs every test headless.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
# Length of each fuzz target's run in `make fuzz`, in seconds.
FUZZ_SECONDS ?= 300
FUZZERS := number_parse_fuzzer engine_fuzzer report_lines_fuzzer beam_fuzzer casefile_fuzzer batch_fuzzer

.PHONY: all deps configure build test test-sanitize fuzz-build fuzz-smoke fuzz run bench pictures package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# The suite, then a short run of every fuzz target on its checked-in seeds.
test: build
	ctest --preset $(PRESET)
	$(MAKE) --no-print-directory fuzz-smoke

# The whole suite built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer; any finding ends the test program with a failure.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz-smoke: fuzz-build
	ctest --preset fuzz

# A long run of each fuzz target, all at once; new inputs stay in build/fuzz.
fuzz: fuzz-build
	@pids=""; for f in $(FUZZERS); do \
	    mkdir -p build/fuzz/fuzz/corpus/$$f; \
	    build/fuzz/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	        -artifact_prefix=build/fuzz/fuzz/$$f- build/fuzz/fuzz/corpus/$$f fuzz/corpus/$$f \
	        > build/fuzz/fuzz/$$f.log 2>&1 & pids="$$pids $$!"; \
	done; status=0; for p in $$pids; do wait $$p || status=1; done; \
	for f in $(FUZZERS); do echo "$$f: $$(grep -h 'stat::number_of_executed_units' build/fuzz/fuzz/$$f.log)"; done; \
	exit $$status

# Builds the window alone, not the tests and benchmarks, then opens it.
run: configure
	cmake --build --preset $(PRESET) --target spanlet
	$(BUILD_DIR)/frontend/spanlet

bench: build
	$(BUILD_DIR)/bench/engine_bench

# The Debian package, build/default/spanlet_<version>_amd64.deb.
package: build
	cmake --build --preset $(PRESET) --target package
	@ls $(BUILD_DIR)/spanlet_*_amd64.deb

pictures: build
	cmake --build --preset $(PRESET) --target pictures

clean:
	rm -rf build
