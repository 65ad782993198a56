# The two commands first: `make demo` and `make check`. Plain `make` builds
# everything (programs, tools, demonstration data) without running anything.
JOBS ?= $(shell nproc)

.PHONY: all deps build demo check fuzz fuzz-long bench clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

demo: build
	@tools/run-demo.sh

check: build
	ctest --preset dev -j $(JOBS)
	$(MAKE) fuzz

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# Not part of make check: every fuzz target for FUZZ_SECONDS (default 600)
# each, FUZZ_JOBS (default 4) at a time, with a table of executions and
# findings (tools/fuzz-long.sh).
fuzz-long: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz-long.sh

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target benchmarks
	build-release/bin/benchmarks

clean:
	rm -rf build build-release build-fuzz
