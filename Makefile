# Two commands for a person: `make run` and `make test`. Both install what is missing first.
# `make package` builds the Debian package (build/morvex-setup_<version>_<arch>.deb, architecture as dpkg names it).
# Quality harness: `make asan`, `make monkey`, `make monkey-asan`, `make fuzz`, `make bench` (each in its own
# build directory or on top of the normal build; see tests/asan, tests/e2e, tests/fuzz, tests/bench).
BUILD ?= build
JOBS ?= $(shell nproc)
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 20000
MONKEY_SECONDS ?= 1200
MONKEY_BATCH ?= 40

.PHONY: deps configure build run test package asan monkey monkey-asan fuzz bench clean

deps:
	@bash scripts/install-deps.sh

# ccache, where installed, keeps rebuilds of unchanged sources cheap.
CCACHE_FLAG := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CCACHE_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/morvex-setup

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build
	@cmake --build $(BUILD) --target package

asan: deps
	@JOBS=$(JOBS) bash tests/asan/run.sh $(ASAN_BUILD)

monkey: build
	MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_SECONDS=$(MONKEY_SECONDS) MONKEY_BATCH=$(MONKEY_BATCH) \
		bash tests/e2e/e2e_monkey.sh ./$(BUILD)/app/morvex-setup

# The long random-input run (MONKEY_EVENTS, 20,000 by default) on the sanitizer build.
monkey-asan: deps
	@JOBS=$(JOBS) MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_BATCH=$(MONKEY_BATCH) bash tests/asan/monkey.sh $(ASAN_BUILD)

fuzz: deps
	@JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run.sh $(FUZZ_BUILD)

bench:
	@bash scripts/install-deps.sh bench
	@$(MAKE) --no-print-directory build
	@bash tests/bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
