# The two commands first: `make demo` and `make check`. Plain `make` builds
# everything (programs, tools, demonstration data) without running anything.
JOBS ?= $(shell nproc)

.PHONY: all deps build demo check fuzz bench clean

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

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target benchmarks
	build-release/bin/benchmarks

clean:
	rm -rf build build-release build-fuzz
