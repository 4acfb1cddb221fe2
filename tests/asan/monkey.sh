#!/usr/bin/env bash
# The long random-input run on the sanitizer build: builds the program with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak detection (in the sanitizer build directory, as
# tests/asan/run.sh does), runs the monkey (tests/e2e/e2e_monkey.sh) against it, and fails
# when the monkey fails or any sanitizer wrote a report.
# Usage: tests/asan/monkey.sh [build dir]   (JOBS=N for the build; MONKEY_EVENTS, default
# 20000, MONKEY_SECONDS, default 5400, MONKEY_BATCH and MONKEY_SEED pass on to the monkey)
set -euo pipefail
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build-asan}
JOBS=${JOBS:-2}
CCACHE_FLAG=()
if command -v ccache >/dev/null; then CCACHE_FLAG=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEX_SANITIZE=ON "${CCACHE_FLAG[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target morvex-setup

LOGS="$BUILD/monkey-sanitizer-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
common="halt_on_error=1:abort_on_error=0:log_path=$LOGS/report:log_exe_name=1"
export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="$common:print_stacktrace=1"
export LSAN_OPTIONS="print_suppressions=0:suppressions=$SRC/tests/asan/lsan.supp"
export MONKEY_EVENTS=${MONKEY_EVENTS:-20000}
export MONKEY_SECONDS=${MONKEY_SECONDS:-5400}
export MONKEY_BATCH=${MONKEY_BATCH:-40}

status=0
start=$SECONDS
bash "$SRC/tests/e2e/e2e_monkey.sh" "$BUILD/app/morvex-setup" || status=$?
echo "monkey-asan: the run took $((SECONDS - start)) s"

reports=$(find "$LOGS" -type f | sort)
if [ -n "$reports" ]; then
    for f in $reports; do
        echo "=== sanitizer report $f"
        cat "$f"
    done
    echo "monkey-asan: $(echo "$reports" | wc -l) sanitizer report(s)" >&2
    exit 1
fi
[ "$status" -eq 0 ] || { echo "monkey-asan: the monkey failed (status $status)" >&2; exit "$status"; }
echo "monkey-asan: the program survived with no sanitizer report"
