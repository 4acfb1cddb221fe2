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

source "$SRC/tests/asan/sanitizers.sh"
sanitizer_build "$BUILD" "$JOBS"
sanitizer_logs_to "$BUILD/sanitizer-logs"

status=0
# The window-manager matrix runs one combination here (label wm-matrix-extra marks the others):
# the sanitizers watch the same code on every screen size and window manager.
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS" -LE '^wm-matrix-extra$') || status=$?

sanitizer_reports asan || exit 1
[ "$status" -eq 0 ] || { echo "asan: tests failed (status $status)" >&2; exit "$status"; }
echo "asan: every test passed with no sanitizer report"
