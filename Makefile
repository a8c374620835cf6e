# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README:
#   make run    install what is missing, build, and start Sumbreeze
#   make test   install what is missing, build, and run every test
# And for the checks (.ci/run runs all three):
#   make sanitize   every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz       the text rules' fuzzer for FUZZ_SECONDS (60)
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: run test build sanitize fuzz

run:
	scripts/install-deps run
	$(MAKE) --no-print-directory build
	$(BUILD_DIR)/sumbreeze

test:
	scripts/install-deps test
	$(MAKE) --no-print-directory build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

sanitize:
	scripts/install-deps test
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSUMBREEZE_SANITIZE=ON -DSUMBREEZE_BENCH=OFF
	cmake --build build-sanitize --parallel $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --parallel $(JOBS)

fuzz:
	scripts/install-deps test
	CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz --parallel $(JOBS)
	corpus=$$(mktemp -d) && trap 'rm -rf "$$corpus"' EXIT && \
	  build-fuzz/text_rules_fuzzer "$$corpus" fuzz/corpus -max_total_time=$(FUZZ_SECONDS) -timeout=5 \
	    -artifact_prefix=build-fuzz/
