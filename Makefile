# The two commands of the README:
#   make run    install what is missing, build, and start Sumbreeze
#   make test   install what is missing, build, and run every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build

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
