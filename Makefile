# Two commands for a person: `make run` and `make test`. Both install what is missing first:
# `make run` only what building and running the program needs, and it builds the program alone
# in a build folder of its own ($(RUN_BUILD), preset run: no tests, no tools); `make test`
# installs the rest and builds everything in $(BUILD).
# `make package` builds the Debian package in a build of its own without tests
# (build-package/morvex-setup_<version>_<arch>.deb, architecture as dpkg names it).
# Builds are configured from CMakePresets.json: dev (build/), asan, fuzz, package.
# Style: `make format-check` fails on unformatted code, `make format` formats, `make tidy` runs clang-tidy,
# `make clazy` clazy's Qt checks, `make shellcheck` shellcheck over every shell script.
# Quality harness: `make asan`, `make monkey`, `make monkey-asan`, `make monkey-atspi`, `make fuzz`, `make bench` (each in its own
# build directory or on top of the normal build; see tests/asan, tests/e2e, tests/fuzz, tests/bench).
BUILD ?= build
# The configure preset of $(BUILD) (CMakePresets.json).
PRESET ?= dev
JOBS ?= $(shell nproc)
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
RUN_BUILD ?= build-run
FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 20000
MONKEY_SECONDS ?= 1200
MONKEY_BATCH ?= 40
MONKEY_ATSPI_EVENTS ?= 5000

.PHONY: deps run-deps configure build run test package asan monkey monkey-asan monkey-atspi fuzz bench format format-check tidy clazy shellcheck translations clean

deps:
	@bash scripts/install-deps.sh

run-deps:
	@bash scripts/install-deps.sh run

# ccache, where installed, keeps rebuilds of unchanged sources cheap.
CCACHE_FLAG := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

configure: deps
	@cmake --preset $(PRESET) -B $(BUILD) $(CCACHE_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: run-deps
	@cmake --preset run -B $(RUN_BUILD) $(CCACHE_FLAG) >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS)
	./$(RUN_BUILD)/app/morvex-setup

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package:
	@bash scripts/install-deps.sh package
	@cmake --preset package -B $(PACKAGE_BUILD) $(CCACHE_FLAG) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cmake --build $(PACKAGE_BUILD) --target package

asan: deps
	@JOBS=$(JOBS) bash tests/asan/run.sh $(ASAN_BUILD)

monkey: build
	MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_SECONDS=$(MONKEY_SECONDS) MONKEY_BATCH=$(MONKEY_BATCH) \
		bash tests/e2e/e2e_monkey.sh ./$(BUILD)/app/morvex-setup

# The long random-input run (MONKEY_EVENTS, 20,000 by default) on the sanitizer build.
monkey-asan: deps
	@JOBS=$(JOBS) MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_BATCH=$(MONKEY_BATCH) bash tests/asan/monkey.sh $(ASAN_BUILD)

# The random-input run (MONKEY_ATSPI_EVENTS, 5,000 by default) on the sanitizer build with the
# accessibility bridge on and a client walking the program's accessible tree all the while.
monkey-atspi: deps
	@JOBS=$(JOBS) MONKEY_ATSPI=1 MONKEY_EVENTS=$(MONKEY_ATSPI_EVENTS) MONKEY_BATCH=$(MONKEY_BATCH) \
		bash tests/asan/monkey.sh $(ASAN_BUILD)

fuzz: deps
	@JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run.sh $(FUZZ_BUILD)

bench:
	@bash scripts/install-deps.sh bench
	@$(MAKE) --no-print-directory build
	@bash tests/bench/run.sh $(BUILD)

# Updates translations/*.ts from the sources (lupdate) and fails on a text without a finished
# translation or an entry whose text has left the sources.
translations: deps
	@bash scripts/check-translations.sh

# The tracked C++ sources, for the style targets.
CXX_SOURCES = git ls-files -z '*.cpp' '*.h'
PROGRAM_SOURCES = git ls-files '*.cpp' | grep -E '^(app|components|platform|driver)/'

format-check:
	@bash scripts/install-deps.sh style
	@$(CXX_SOURCES) | xargs -0 clang-format --dry-run -Werror

format:
	@bash scripts/install-deps.sh style
	@$(CXX_SOURCES) | xargs -0 clang-format -i

# clang-tidy (.clang-tidy) over the program's sources with the build's compile_commands.json;
# any finding fails. TIDY_JOBS stays at 2: the machine builds at the same time.
TIDY_JOBS ?= 2
tidy: configure
	@bash scripts/install-deps.sh style
	@cmake --build $(BUILD) --target morvex_app_autogen morvex_paint_autogen morvex_glyph_warmup_autogen morvex_window_autogen morvex_core_autogen \
		morvex_controls_autogen morvex_access_autogen morvex_board_autogen \
		morvex_jumpers_autogen morvex_support_autogen morvex_jpeg_autogen >/dev/null
	@run-clang-tidy -quiet -p $(BUILD) -j $(TIDY_JOBS) -extra-arg=-Wno-unknown-warning-option $$($(PROGRAM_SOURCES) | sed 's|^|$(CURDIR)/|') \
		>$(BUILD)/tidy.log 2>&1; status=$$?; \
		grep -E '(warning|error):' $(BUILD)/tidy.log | sort -u; \
		if [ $$status -ne 0 ] || grep -qE '(warning|error):' $(BUILD)/tidy.log; then \
			echo "tidy: findings above (log: $(BUILD)/tidy.log)" >&2; exit 1; fi; \
		echo "tidy: clean"

# clazy's Qt checks (levels 0 and 1) over the program's sources with the build's
# compile_commands.json; the build's -Werror makes any finding an error, which fails the target.
# Both clang tools are told to pass over GCC's own warning flags (-Wlogical-op) in those commands.
# A finding that does not hold carries `// clazy:exclude=CHECK` and the reason beside it.
CLAZY_CHECKS ?= level0,level1
clazy: configure
	@bash scripts/install-deps.sh style
	@cmake --build $(BUILD) --target morvex_app_autogen morvex_paint_autogen morvex_glyph_warmup_autogen morvex_window_autogen morvex_core_autogen \
		morvex_controls_autogen morvex_access_autogen morvex_board_autogen \
		morvex_jumpers_autogen morvex_support_autogen morvex_jpeg_autogen >/dev/null
	@$(PROGRAM_SOURCES) | sed 's|^|$(CURDIR)/|' | xargs -P $(TIDY_JOBS) -n 1 clazy-standalone -p $(BUILD) -extra-arg=-Wno-unknown-warning-option \
		-checks=$(CLAZY_CHECKS) -header-filter='/(app|components|platform|driver)/' -ignore-dirs='_autogen' \
		>$(BUILD)/clazy.log 2>&1; status=$$?; \
		grep -E '(warning|error):' $(BUILD)/clazy.log | sort -u; \
		if [ $$status -ne 0 ] || grep -qE '(warning|error):' $(BUILD)/clazy.log; then \
			echo "clazy: findings above (log: $(BUILD)/clazy.log)" >&2; exit 1; fi; \
		echo "clazy: clean"

# shellcheck (.shellcheckrc) over every tracked shell script; any finding fails.
SHELL_SCRIPTS = { git ls-files '*.sh'; echo .ci/run; }
shellcheck:
	@bash scripts/install-deps.sh style
	@$(SHELL_SCRIPTS) | xargs shellcheck && echo "shellcheck: clean"

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
