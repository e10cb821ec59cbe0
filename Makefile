# Entry points: make build | make test | make run | make bench | make fuzz | make dist
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1

.PHONY: all build test run bench fuzz dist setup configure

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@scripts/test.sh $(BUILD)

run: build
	@scripts/run.sh $(BUILD)

bench: build
	@scripts/bench.sh $(BUILD)

fuzz: configure
	@cmake --build $(BUILD) --target fuzz -j $(JOBS)
	@scripts/fuzz.sh $(BUILD) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

dist: build
	@scripts/dist.sh $(BUILD)/win32/bin dist
