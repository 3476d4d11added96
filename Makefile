# Convenience front end over CMake. `make run` and `make test` install what is
# missing first, so a fresh Debian machine needs nothing else.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ifeq ($(CI),true)
CMAKE_ARGS += -DTABULA_WERROR=ON
endif

.PHONY: all deps configure build run test clean screenshot

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/ui/tabula

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# The README's picture, taken from the real program under Xvfb.
screenshot: build
	bash tests/e2e/test_sheet.sh $(BUILD_DIR)/ui/tabula $(BUILD_DIR)/tests/e2e/grab_screen docs/screenshot.png
