# The two commands of the README: `make play` and `make test`.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
JOBS     ?= $(shell nproc)
ARGS     ?=
CMAKEFLAGS ?=
# Warnings stay warnings locally; CI builds with WERROR=ON.
WERROR   ?= OFF

.PHONY: all setup configure build test play bench sanitize sanitize-thread clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DWERROR=$(WERROR) $(CMAKEFLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The game beside the loopback back-end (scripts/play), building only the two and their libraries;
# ARGS="--offline" plays without the back-end.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target game_app devserver_app
	@scripts/play $(BUILD) $(ARGS)

# Five repetitions of every benchmark: the tables show their aggregates and each program's closing
# summary their medians.
BENCHFLAGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b $(BENCHFLAGS); done

# The whole suite under address and undefined-behaviour sanitizers.
sanitize:
	@$(MAKE) test BUILD=build-sanitize TYPE=Debug CMAKEFLAGS=-DSANITIZE=ON

# The suite under the thread sanitizer, for the code that shares state between threads.
sanitize-thread:
	@$(MAKE) test BUILD=build-tsan TYPE=Debug CMAKEFLAGS=-DSANITIZE=thread

clean:
	rm -rf build build-sanitize build-tsan
