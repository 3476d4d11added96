# Convenience front end over CMake. `make run` and `make test` install what is
# missing first, so a fresh Debian machine needs nothing else.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ifeq ($(CI),true)
CMAKE_ARGS += -DTABULA_WERROR=ON
endif

PREFIX ?= /usr/local

.PHONY: all deps configure build run test clean screenshot bench install package man format check-format \
	test-asan test-valgrind soak exhaustive fuzz

all: build

deps:
	@scripts/install-deps

# Configured once; later builds rerun CMake by themselves where a CMakeLists
# changed. `make configure` forces it, e.g. after installing a package.
configure: deps
	cmake -S . -B $(BUILD_DIR) --log-level=NOTICE $(CMAKE_ARGS)

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) --log-level=NOTICE $(CMAKE_ARGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/tabula

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# Formats every C++ file as .clang-format says; CI checks it with check-format.
format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

check-format:
	scripts/check-format

# The pictures of the README and docs/: the windows from the real program under Xvfb, the
# coloured views from the same paint lists through tabula-sheet --svg.
screenshot: build
	bash tests/e2e/test_sheet.sh $(BUILD_DIR)/app/tabula $(BUILD_DIR)/tests/e2e/cell_pixel $(BUILD_DIR)/tests/e2e/grab_screen docs/screenshot.png
	bash tests/e2e/test_calculator.sh $(BUILD_DIR)/app/tabula $(BUILD_DIR)/tests/e2e/grab_screen docs/calculator.png
	for view in sigma_abs b_coh; do \
	  $(BUILD_DIR)/cli/tabula-sheet --svg $$view | rsvg-convert >docs/view-$$view.png || exit 1; \
	done

# Start-up, memory and response figures, side by side with a bare Qt window;
# prints the table and writes BENCHMARKS.md.
bench: build
	bench/run $(BUILD_DIR)

# tabula-sheet's man page as the build made it, before it is installed
# (MAN_PAGE=tabula for the viewer's).
MAN_PAGE ?= tabula-sheet
man: build
	man -l $(BUILD_DIR)/packaging/man/$(MAN_PAGE).1

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# A .deb of the viewer and tabula-sheet.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	tests/sanitizers/run-asan

# A scripted session of the real viewer under valgrind's leak checker.
test-valgrind: build
	tests/valgrind/run $(BUILD_DIR)

# The long soak: many thousands of random pointer moves, clicks and resizes.
soak: build
	tests/soak/run $(BUILD_DIR)

# fixed(w, d) against an exact reference for all 2^32 bit patterns.
exhaustive: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target exhaustive_format
	$(BUILD_DIR)/tests/sheet/exhaustive_format

# Each libFuzzer target for a bounded time.
fuzz: deps
	fuzz/run
