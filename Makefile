# Short cuts over CMake. `make example` and `make test` are all that a new user needs.
BUILD ?= build
CASE ?= flowing
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

MAKEFLAGS += --no-print-directory
.PHONY: all example test bench clean

all:
	@tools/require cmake g++
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target nuva2

example: all
	@test -f examples/$(CASE)/NUVA2_inputfile.dat || \
	  { echo "There is no example '$(CASE)'. Choose from:" $$(ls examples); exit 1; }
	rm -rf $(BUILD)/examples/$(CASE)
	mkdir -p $(BUILD)/examples
	cp -r examples/$(CASE) $(BUILD)/examples/
	cd $(BUILD)/examples/$(CASE) && ../../nuva2 </dev/null
	@echo "The results are in $(BUILD)/examples/$(CASE)/"

test:
	@tools/require cmake g++ libgtest-dev libgmock-dev
	cmake -S . -B $(BUILD) -DNUVA2_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

bench:
	@tools/require cmake g++ libbenchmark-dev
	cmake -S . -B $(BUILD) -DNUVA2_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target nuva2_bench
	$(BUILD)/bench/nuva2_bench

clean:
	rm -rf $(BUILD)
