# The two commands first: `make demo` and `make check`. Plain `make` builds
# the optimised programs, tools and demonstration data into build/ without
# running anything; `make check` builds everything with the tests under the
# sanitizers in build-check/ and runs them, then the fuzz targets
# (build-fuzz/). `make tests` builds build-check/ without running it.
JOBS ?= $(shell nproc)

.PHONY: all deps build demo tests check fuzz fuzz-long bench install clean web web-serve web-check web-bench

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

demo: build
	@tools/run-demo.sh

tests: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

check: tests
	ctest --preset dev -j $(JOBS)
	$(MAKE) web-check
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

# The browser tests: the web edition made from build-check's data set, in
# Debian's chromium headless, against build-check's native programs.
web-check: tests
	$(MAKE) web WEB_DATA=build-check/demo
	cd web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; }
	cd web && TOLVANE_NATIVE_BIN=$(abspath build-check/bin) node --test tests/

# Speed and size of the web edition, measured in the browser.
web-bench: web
	cd web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; }
	cd web && TOLVANE_NATIVE_BIN=$(abspath build/bin) node bench/measure.mjs

web-serve: web
	@echo "The web edition: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

clean:
	rm -rf build build-check build-fuzz build-release build-emscripten build-web
