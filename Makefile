# The two set-up commands: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
# Builds and the plain tests use every core; the sanitizers' tests run one at a time.
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
.DEFAULT_GOAL := build

.PHONY: run test build web-engine web bench package packages screenshot install clean check fuzz check-build valgrind

ifeq ($(filter run,$(MAKECMDGOALS)),run)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)),)
$(error make run needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set (without one, try: xvfb-run make run))
endif
endif

run: build
	./$(BUILD)/logic-tester

test: build web
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(WEB) && ctest --output-on-failure -j $(JOBS)
	cd web/page && node --no-experimental-fetch tests/same_grades.mjs $(CURDIR)/$(WEB)/web/logic-tester-engine.js $(CURDIR)/docs/course $(CURDIR)/$(BUILD)/logic-tester
	cd web/page && node tests/run.mjs $(CURDIR)/$(WEB)/site $(CURDIR)/$(BUILD)/logic-tester

build: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Speed figures of the formula engine (Google Benchmark), built with optimisation.
bench: packages web
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target engine_bench window_bench proof_bench sheet_bench tree_bench class_bench models_bench logic-tester
	./$(BUILD)-bench/bench/engine_bench
	./$(BUILD)-bench/bench/window_bench
	./$(BUILD)-bench/bench/proof_bench
	./$(BUILD)-bench/bench/sheet_bench
	./$(BUILD)-bench/bench/tree_bench
	./$(BUILD)-bench/bench/class_bench
	./$(BUILD)-bench/bench/models_bench
	sh scripts/bench-command-line.sh $(BUILD)-bench/logic-tester
	python3 scripts/compare-peers.py $(BUILD)-bench/logic-tester --quick
	cd web/page && node tests/bench.mjs $(CURDIR)/$(WEB)/site

packages:
	@sh scripts/ensure-packages.sh

# The engine as WebAssembly, with the pure rooms' tests to run under Node: CaDiCaL from the
# source of the version the desktop links, no GLPK. (Debian's emscripten finds its Node
# modules in /usr/share/nodejs, which a Node from elsewhere does not look in by itself.)
WEB ?= build-web
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web-engine: packages
	sh scripts/cadical-source.sh $(WEB)/cadical-src
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DCADICAL_SOURCE_DIR=$(CURDIR)/$(WEB)/cadical-src
	$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j $(JOBS)

# The page, static files only, in $(WEB)/site and $(WEB)/logic-tester-web.zip: its TypeScript
# checked and bundled (the npm packages of web/page/package-lock.json), the engine, the course.
web: web-engine
	cd web/page && npm ci --no-audit --no-fund
	cd web/page && npx tsc -p . && node build.mjs $(CURDIR)/$(WEB)/web $(CURDIR)/docs/course $(CURDIR)/$(WEB)/site
	rm -f $(WEB)/logic-tester-web.zip && cd $(WEB)/site && python3 -m zipfile -c ../logic-tester-web.zip *

# The deeper checks: every test and the fuzz targets built by clang with AddressSanitizer
# (leaks included) and UndefinedBehaviorSanitizer, in their own build folder.
CHECK        ?= build-check
FUZZ_SECONDS ?= 60
SANITIZERS   = ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
               UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
               LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/leaks.supp:print_suppressions=0

check-build:
	@sh scripts/ensure-packages.sh clang libclang-rt-14-dev libfuzzer-14-dev llvm-14
	CC=clang CXX=clang++ cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOGIC_TESTER_SANITIZE=ON -DLOGIC_TESTER_FUZZ=ON
	cmake --build $(CHECK) -j $(JOBS)

# Every test under the sanitizers, then each fuzz target for 20 seconds from its corpus.
check: check-build
	cd $(CHECK) && $(SANITIZERS) QT_QPA_PLATFORM=offscreen ctest --output-on-failure
	$(SANITIZERS) sh scripts/fuzz.sh $(CHECK) 20

# Each fuzz target for FUZZ_SECONDS (60 by default): make fuzz FUZZ_SECONDS=600
fuzz: check-build
	$(SANITIZERS) sh scripts/fuzz.sh $(CHECK) $(FUZZ_SECONDS)

# The real program under valgrind's memcheck in Xvfb, driven by keys from start to close.
valgrind: build
	@sh scripts/ensure-packages.sh valgrind libc6-dbg
	sh scripts/valgrind-window.sh $(BUILD)/logic-tester

screenshot: build
	sh scripts/screenshot.sh $(BUILD) docs

# A .deb in build/, checked by lintian.
package: build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/logic-tester_*.deb

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(CHECK) $(WEB)
