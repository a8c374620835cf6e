# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README:
#   make run    install what is missing, build, and start Sumbreeze
#   make test   install what is missing, build, and run every test but the
#               desktop-tools ones
# And for the checks and the rest (.ci/run runs make test and the first five):
#   make test-desktop-tools  the checks that need Debian's package tools or a
#                      Wayland compositor (the Debian package with lintian,
#                      the windows' places under weston), and the long watch
#                      that the keys stay with another program
#   make format-check  the sources against .clang-format
#   make sanitize      the tests of make test again, built with AddressSanitizer and
#                      UndefinedBehaviorSanitizer
#   make fuzz          the text rules' fuzzer for FUZZ_SECONDS (60)
#   make test-debian13 .ci/run again in a Debian 13 root, made with debootstrap
#                      and kept in /var/cache/sumbreeze/debian13 (needs root)
#   make build         only build the program, into build/
#   make bench         build the benchmarks, the screenshot and text-contrast tools (bench/, tools/)
#   make package       the Debian package, checked with lintian
#   make format        format the sources in place
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Tests run two to a core: most of their time they wait on a display server,
# a window manager, a timer or a child process.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
FUZZ_SECONDS ?= 60
# A new build folder is made for Ninja where it is installed: it starts a
# step with less work than make, which counts for the tests' many programs.
# A folder made before keeps the generator it was made with.
# Decided when the command runs, after install-deps.
# $(call generator,FOLDER) for any build folder (build-sanitize too).
generator = $$(test -f $(1)/CMakeCache.txt || ! command -v ninja >/dev/null || echo -G Ninja)
GENERATOR = $(call generator,$(BUILD_DIR))
CONFIGURE = cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
SOURCES = git ls-files '*.cpp' '*.h'

.PHONY: run test test-desktop-tools test-debian13 build sanitize fuzz bench package format \
        format-check

run:
	scripts/install-deps run
	$(MAKE) --no-print-directory build
	$(BUILD_DIR)/sumbreeze

build:
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target sumbreeze

test:
	scripts/install-deps test
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) --parallel $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(TEST_JOBS) --label-exclude desktop-tools

test-desktop-tools:
	scripts/install-deps test package desktop-checks
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) --parallel $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS) --label-regex desktop-tools

# Qt 6.8's X11 platform asks the desktop portal at start which screenshot
# version it has, and keeps that call's watcher for ever where no answer
# comes (the tests run without a session bus): LeakSanitizer would find Qt's
# 344 bytes in every X11 test. The tests use no portal, so Qt is told not to
# ask (QT_NO_XDG_DESKTOP_PORTAL).
sanitize:
	scripts/install-deps test
	cmake -S . -B build-sanitize $(call generator,build-sanitize) -DCMAKE_BUILD_TYPE=Debug \
	  -DSUMBREEZE_SANITIZE=ON
	cmake --build build-sanitize --parallel $(JOBS)
	cd build-sanitize && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  QT_NO_XDG_DESKTOP_PORTAL=1 ctest --output-on-failure --parallel $(JOBS) --label-exclude desktop-tools

fuzz:
	scripts/install-deps fuzz
	CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz --parallel $(JOBS)
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	  build-fuzz/text_rules_fuzzer "$$corpus" fuzz/corpus -max_total_time=$(FUZZ_SECONDS) -timeout=5 \
	    -artifact_prefix=build-fuzz/

test-debian13:
	scripts/install-deps debian13
	scripts/debian13-check

bench:
	scripts/install-deps run bench
	$(CONFIGURE) -DSUMBREEZE_BENCH=ON
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

package:
	scripts/install-deps run package
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) --parallel $(JOBS)
	cd $(BUILD_DIR) && cpack

format-check:
	scripts/install-deps format
	$(SOURCES) | xargs clang-format --dry-run -Werror

format:
	scripts/install-deps format
	$(SOURCES) | xargs clang-format -i
