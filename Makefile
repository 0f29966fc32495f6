# Thin wrappers over CMake and CTest.
BUILD_DIR ?= build/release
TEST_DIR ?= build/test
FUZZ_DIR ?= build/fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: build test deps bench fuzz demo format clean

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	bash scripts/install-deps

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/*/*_bench; do $$b; done

# clang 16: clang 14 cannot compile std::source_location against libstdc++ 12.
fuzz: deps
	CXX=clang++-16 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELVO_SANITIZE=ON -DKELVO_FUZZ=ON -DKELVO_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	for f in $$(find $(FUZZ_DIR) -maxdepth 2 -type f -name '*_fuzz'); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) $(FUZZ_DIR)/corpus/$$(basename $$f) || exit 1; \
	done

demo: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvo
	/usr/bin/python3 scripts/demo.py $(BUILD_DIR)/kelvo/kelvo

format:
	find platform kelvo_lib kelvo -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
