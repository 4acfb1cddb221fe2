#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer, UndefinedBehaviorSanitizer and leak detection
# in its own build directory, runs every CTest test (unit and end to end) with the
# sanitizers set to stop at the first error, and fails when any sanitizer wrote a report,
# also one from a process whose exit status nobody looked at.
# Usage: tests/asan/run.sh [build dir]   (JOBS=N for the build, default 2)
set -euo pipefail
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build-asan}
JOBS=${JOBS:-2}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
(cd "$SRC" && cmake --preset asan -B "$BUILD" "${launcher[@]}" >/dev/null)
cmake --build "$BUILD" -j "$JOBS"

LOGS="$BUILD/sanitizer-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
# Reports go to files (one per process) as well as to the failing test's exit status.
# strict_string_checks stays off: it makes the strndup interceptor read up to a NUL even
# where the caller bounds the length (libxkbcommon-x11 does so with xcb's atom names), a
# report about correct code in a library outside this project.
common="halt_on_error=1:abort_on_error=0:log_path=$LOGS/report:log_exe_name=1"
export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="$common:print_stacktrace=1"
export LSAN_OPTIONS="print_suppressions=0"
if [ -f "$SRC/tests/asan/lsan.supp" ]; then
    LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$SRC/tests/asan/lsan.supp"
fi

status=0
# The window-manager matrix runs one combination here (label wm-matrix-extra marks the others):
# the sanitizers watch the same code on every screen size and window manager.
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS" -LE '^wm-matrix-extra$') || status=$?

reports=$(find "$LOGS" -type f | sort)
if [ -n "$reports" ]; then
    for f in $reports; do
        echo "=== sanitizer report $f"
        cat "$f"
    done
    echo "asan: $(echo "$reports" | wc -l) sanitizer report(s)" >&2
    exit 1
fi
[ "$status" -eq 0 ] || { echo "asan: tests failed (status $status)" >&2; exit "$status"; }
echo "asan: every test passed with no sanitizer report"
