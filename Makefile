# The two commands first: `make demo` and `make check`. Plain `make` builds
# the optimised programs, tools and demonstration data into build/ without
# running anything; `make check` builds everything with the tests under the
# sanitizers in build-check/ and runs them, then the fuzz targets
# (build-fuzz/). `make tests` builds build-check/ without running it.
JOBS ?= $(shell nproc)
# make's own "Entering directory" lines, here and in the builds it runs, say
# nothing a reader needs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build demo tests check fuzz fuzz-build fuzz-long bench install deb deb-package clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# make install [PREFIX=/usr/local] [DESTDIR=]: the programs, the tools for
# one's own maps, the demonstration data, man pages, desktop entries, icon.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# make deb: the Debian package of the release build, build/package/
# tolvane_VERSION_ARCH.deb, installing under /usr, then its test
# (tests/deb/deb_test.sh: lintian, the file list, the dependencies, the
# programs run from the unpacked package). make check builds it too and
# runs the same test among the others.
deb-package: build
	rm -f build/package/*.deb
	cd build && cpack -G DEB >/dev/null

deb: deb-package
	tests/deb/deb_test.sh build

demo: build
	@tools/run-demo.sh

tests: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# Every test in one run, each on a short line, the last line the sum of
# them all: "N passed, N failed" (tools/run-tests.sh): the tests of the
# sanitizer build, the fuzz targets' short runs and the Debian package.
check: tests fuzz-build deb-package
	@tools/run-tests.sh "--preset dev -j $(JOBS)" "--preset fuzz" "--test-dir build -R ^deb_package$$"

fuzz: fuzz-build
	@tools/run-tests.sh "--preset fuzz"

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Not part of make check: every fuzz target for FUZZ_SECONDS (default 600)
# each, FUZZ_JOBS (default 4) at a time, with a table of executions and
# findings (tools/fuzz-long.sh).
fuzz-long: fuzz-build
	tools/fuzz-long.sh

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target benchmarks
	build/bin/benchmarks

clean:
	rm -rf build build-check build-fuzz build-release
