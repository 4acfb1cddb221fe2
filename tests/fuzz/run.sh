#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# in their own build directory and runs each for a bounded time, starting from the seeds in
# corpus/<target>/ (the JPEG target also from resources/board.jpg). What a run discovers
# stays in the build directory (work corpus, crash artifacts); a crashing input belongs in
# corpus/<target>/ afterwards, where the unit tests replay it.
# Usage: tests/fuzz/run.sh [build dir]   FUZZ_SECONDS (60) per target, FUZZ_TARGETS, JOBS
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
SRC=$(cd "$HERE/../.." && pwd)
BUILD=${1:-$SRC/build-fuzz}
case "$BUILD" in /*) ;; *) BUILD="$SRC/$BUILD" ;; esac
SECONDS_EACH=${FUZZ_SECONDS:-60}
TARGETS=${FUZZ_TARGETS:-"rtf_fuzz jpeg_fuzz"}
JOBS=${JOBS:-2}

bash "$SRC/scripts/install-deps.sh" fuzz
(cd "$SRC" && cmake --preset fuzz -B "$BUILD" >/dev/null)
cmake --build "$BUILD" -j "$JOBS" --target rtf_fuzz jpeg_fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

failed=()
for target in $TARGETS; do
    name=${target%_fuzz}
    work="$BUILD/work/$name"
    artifacts="$BUILD/artifacts/$name/"
    rm -rf "$artifacts"
    mkdir -p "$work" "$artifacts"
    seeds=("$HERE/corpus/$name")
    extra=()
    if [ "$name" = jpeg ]; then
        mkdir -p "$BUILD/seeds/jpeg"
        cp "$SRC/resources/board.jpg" "$BUILD/seeds/jpeg/board.jpg"
        seeds+=("$BUILD/seeds/jpeg")
        # libjpeg answers a large declared size with a long decode of padding; the photograph
        # is 96 KB, so longer inputs add nothing.
        extra+=(-max_len=131072)
    fi
    [ -f "$HERE/$name.dict" ] && extra+=("-dict=$HERE/$name.dict")
    echo "== $target: $SECONDS_EACH s"
    status=0
    "$BUILD/tests/fuzz/$target" "$work" "${seeds[@]}" "${extra[@]}" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts" -print_final_stats=1 >"$BUILD/$name.log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|INFO: seed corpus|Done [0-9]+ runs)' \
        "$BUILD/$name.log" || true
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts")" ]; then
        echo "$target: FAILED (status $status); the log is $BUILD/$name.log, the inputs:"
        ls -l "$artifacts"
        grep -E 'ERROR|SUMMARY|runtime error' "$BUILD/$name.log" | head -n 20 || true
        failed+=("$target")
    else
        echo "$target: no crash, leak, hang or abort in $SECONDS_EACH s ($(find "$work" -mindepth 1 -maxdepth 1 | wc -l) inputs in the work corpus)"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: ${failed[*]} found something" >&2
    exit 1
fi
echo "fuzz: all targets clean"
