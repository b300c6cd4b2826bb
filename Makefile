# The two set-up commands: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
JOBS  ?= 2
.DEFAULT_GOAL := build

.PHONY: run test build bench package packages screenshot install clean

ifeq ($(filter run,$(MAKECMDGOALS)),run)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)),)
$(error make run needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set (without one, try: xvfb-run make run))
endif
endif

run: build
	./$(BUILD)/logic-tester

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

build: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Speed figures of the formula engine (Google Benchmark), built with optimisation.
bench: packages
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target engine_bench logic-tester
	./$(BUILD)-bench/bench/engine_bench
	sh scripts/bench-command-line.sh $(BUILD)-bench/logic-tester

packages:
	@sh scripts/ensure-packages.sh

screenshot: build
	sh scripts/screenshot.sh $(BUILD)/logic-tester docs/window.png

# A .deb in build/, checked by lintian.
package: build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/logic-tester_*.deb

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
