# Thin wrappers over CMake and CTest.
BUILD_DIR ?= build/release
TEST_DIR ?= build/test
FUZZ_DIR ?= build/fuzz
WINDOWS_DIR ?= build/windows
WINDOWS_TEST_DIR ?= build/windows-test
RELEASE_CHECK_DIR ?= build/release-check
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: build install test check-release windows build-windows-test test-windows deps windows-deps bench bench-compare fuzz demo format clean

WINDOWS_CMAKE = -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-posix.cmake

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

# kelvo into $(PREFIX)/bin, the query-language document into $(PREFIX)/share/doc/kelvo.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

deps:
	bash scripts/install-deps

windows-deps: deps
	JOBS=$(JOBS) bash scripts/build-windows-deps

# kelvo.exe for Windows x86-64, cross-compiled and linked statically.
windows: windows-deps
	cmake -S . -B $(WINDOWS_DIR) $(WINDOWS_CMAKE) -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The unit tests and the end-to-end suite of kelvo.exe, run under Wine in a fresh prefix. -Og
# instead of -O0 -g: assertions stay on, and the static test programs are a few tens of MB instead
# of some 200 MB, which they would take long to link.
build-windows-test: windows-deps
	cmake -S . -B $(WINDOWS_TEST_DIR) $(WINDOWS_CMAKE) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG=-Og -DKELVO_WERROR=ON
	cmake --build $(WINDOWS_TEST_DIR) -j $(JOBS)

test-windows: build-windows-test
	bash scripts/with-wine-prefix $(WINDOWS_TEST_DIR)/wine-prefix \
	  ctest --test-dir $(WINDOWS_TEST_DIR) --output-on-failure -j $(JOBS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# Every target, tests and benchmarks included, built optimised with warnings as errors: some
# warnings come only from the optimiser's analyses, which the test build does not run. Then what
# only the optimised program shows: its hardening, and a few commands under valgrind.
check-release: deps
	cmake -S . -B $(RELEASE_CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_WERROR=ON
	cmake --build $(RELEASE_CHECK_DIR) -j $(JOBS)
	ctest --test-dir $(RELEASE_CHECK_DIR) --output-on-failure -L release-check -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/*/*_bench; do $$b; done

bench-compare: deps
	/usr/bin/python3 scripts/bench/compare.py --build-dir build/bench --jobs $(JOBS)

# clang 16: clang 14 cannot compile std::source_location against libstdc++ 12.
# tests/fuzz may hold, under a target's name, a dictionary (<name>.dict), seed inputs (<name>/)
# and inputs too large to fuzz from that once failed (<name>.regressions/), which run first.
fuzz: deps
	CXX=clang++-16 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELVO_SANITIZE=ON -DKELVO_FUZZ=ON -DKELVO_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	for f in $$(find $(FUZZ_DIR) -maxdepth 2 -type f -name '*_fuzz'); do \
	  name=$$(basename $$f); inputs=tests/fuzz/$$name; options=""; seeds=""; \
	  if [ -d $$inputs.regressions ]; then $$f $$inputs.regressions/* || exit 1; fi; \
	  if [ -f $$inputs.dict ]; then options=-dict=$$inputs.dict; fi; \
	  if [ -d $$inputs ]; then seeds=$$inputs; fi; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) $$options $(FUZZ_DIR)/corpus/$$name $$seeds || exit 1; \
	done

demo: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvo
	/usr/bin/python3 scripts/demo.py $(BUILD_DIR)/kelvo/kelvo

format:
	find platform kelvo_lib kelvo -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
