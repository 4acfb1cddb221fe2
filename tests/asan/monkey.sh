#!/usr/bin/env bash
# The long random-input run on the sanitizer build: builds the program with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak detection (in the sanitizer build directory, as
# tests/asan/run.sh does), runs the monkey (tests/e2e/e2e_monkey.sh) against it, and fails
# when the monkey fails or any sanitizer wrote a report.
# Usage: tests/asan/monkey.sh [build dir]   (JOBS=N for the build; MONKEY_EVENTS, default
# 20000, MONKEY_SECONDS, default 5400, MONKEY_BATCH, MONKEY_SEED and MONKEY_ATSPI pass on to the
# monkey; MONKEY_ATSPI=1 adds a screen reader's load over AT-SPI, see tests/e2e/e2e_monkey.sh)
set -euo pipefail
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SRC/build-asan}
JOBS=${JOBS:-2}

source "$SRC/tests/asan/sanitizers.sh"
sanitizer_build "$BUILD" "$JOBS" --target morvex-setup
sanitizer_logs_to "$BUILD/monkey-sanitizer-logs"
export MONKEY_EVENTS=${MONKEY_EVENTS:-20000}
export MONKEY_SECONDS=${MONKEY_SECONDS:-5400}
export MONKEY_BATCH=${MONKEY_BATCH:-40}

# The name the results go under: the run with the accessibility client is make monkey-atspi.
NAME=monkey-asan
[ -n "${MONKEY_ATSPI:-}" ] && NAME=monkey-atspi

status=0
start=$SECONDS
bash "$SRC/tests/e2e/e2e_monkey.sh" "$BUILD/app/morvex-setup" || status=$?
echo "$NAME: the run took $((SECONDS - start)) s"

sanitizer_reports "$NAME" || exit 1
[ "$status" -eq 0 ] || { echo "$NAME: the monkey failed (status $status)" >&2; exit "$status"; }
echo "$NAME: the program survived with no sanitizer report"
