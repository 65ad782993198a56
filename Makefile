# The two commands first: `make demo` and `make check`. Plain `make` builds
# the optimised programs, tools and demonstration data into build/ without
# running anything; `make check` builds everything with the tests under the
# sanitizers in build-check/ and runs them, then the fuzz targets
# (build-fuzz/). `make tests` builds build-check/ without running it.
JOBS ?= $(shell nproc)
# make's own "Entering directory" lines, here and in the builds it runs, say
# nothing a reader needs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build demo tests check fuzz fuzz-build fuzz-long bench install deb deb-package clean web web-serve web-tests web-check web-bench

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
# sanitizer build, the fuzz targets' short runs, the Debian package, and the
# browser tests of the web edition (the ctest tests of build-emscripten/).
check: tests fuzz-build deb-package web-tests
	@tools/run-tests.sh "--preset dev -j $(JOBS)" "--preset fuzz" "--test-dir build -R ^deb_package$$" \
		"--test-dir build-emscripten -j $(JOBS) --output-on-failure"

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

# The web edition into build-web/ (Debian's emscripten; the demonstration
# data set of the native build in WEB_DATA); make web-serve shows it on
# http://127.0.0.1:8000/ (WEB_PORT).
WEB_DATA ?= build/demo
WEB_PORT ?= 8000
# emcc's JavaScript optimiser needs Debian's node modules (acorn).
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web: deps $(if $(filter build/demo,$(WEB_DATA)),build)
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release \
		-DTOLVANE_DEMO_DATA=$(abspath $(WEB_DATA)) -DTOLVANE_WEB_SITE=$(abspath build-web)
	$(EMSCRIPTEN_ENV) cmake --build build-emscripten -j $(JOBS)

# The browser tests (web/tests/, in Debian's chromium headless): the web
# edition made from build-check's data set and compared with build-check's
# native programs, and the npm packages that drive the browser.
# make web-check runs them alone.
web-tests: tests
	$(MAKE) web WEB_DATA=build-check/demo
	cd web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; }

web-check: web-tests
	@tools/run-tests.sh "--test-dir build-emscripten -j $(JOBS) --output-on-failure"

# Speed and size of the web edition, measured in the browser.
web-bench: web
	cd web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; }
	cd web && TOLVANE_NATIVE_BIN=$(abspath build/bin) node bench/measure.mjs

web-serve: web
	@echo "The web edition: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

clean:
	rm -rf build build-check build-fuzz build-release build-emscripten build-web
