#!/usr/bin/env bash
# The start-up and the memory at 3840x2160 and QT_SCALE_FACTOR=2, where the program draws the
# photograph with twice the pixels (resources/board-2x.jpg) one for one, against the bare Qt
# window, which draws the 600 x 622 photograph scaled by the toolkit:
#   start-up   process start to the photograph on screen (BENCH_RUNS alternating runs, medians)
#   memory     peak resident memory: the program after start-up, the help window closed and
#              every circle hovered once (each popup shown), against the bare window shown
# Prints the figures beside the goals; a missed goal is said plainly, not turned into a failure.
# Usage: tests/bench/scaled.sh [build dir]   BENCH_RUNS (10)
source "$(dirname "$0")/bench_lib.sh"
RUNS=${BENCH_RUNS:-10}
for f in "$APP" "$BARE" "$PROBE"; do
    [ -x "$f" ] || fail "$f is not built (make bench builds it)"
done

start_display 3840x2160x24
export QT_SCALE_FACTOR=2
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xdotool mousemove 3839 2159 # the pointer stays out of the way

# --- start-up ---------------------------------------------------------------------------
app_probe() { PROBE_SCALE=2 PROBE_DRAWN=1 "$PROBE" "$@"; }
bare_probe() { PROBE_SCALE=2 "$PROBE" "$@"; }
# The search of a whole 4K screen is slow, and the help window opens over the rows the probe
# compares: a search that comes too late is tried again.
locate_twice() {
    local where
    where=$("$@") || where=$("$@") || return 1
    echo "$where"
}
read -r ax ay < <(locate_twice app_probe locate "$LARGER" "$APP") || fail "the program's photograph was not found on screen"
read -r bx by < <(locate_twice bare_probe locate "$PHOTO" "$BARE") || fail "the bare window's photograph was not found on screen"
app_probe time "$ax" "$ay" "$LARGER" "$APP" >/dev/null # warm the file cache, both ways
bare_probe time "$bx" "$by" "$PHOTO" "$BARE" >/dev/null
: >"$E2E_TMP/app.ms"
: >"$E2E_TMP/bare.ms"
for i in $(seq 1 "$RUNS"); do
    app_probe time "$ax" "$ay" "$LARGER" "$APP" >>"$E2E_TMP/app.ms" || fail "start-up run $i of the program"
    bare_probe time "$bx" "$by" "$PHOTO" "$BARE" >>"$E2E_TMP/bare.ms" || fail "start-up run $i of the bare window"
done
app_ms=$(median <"$E2E_TMP/app.ms")
bare_ms=$(median <"$E2E_TMP/bare.ms")
startup_ratio=$(ratio "$app_ms" "$bare_ms")

# --- memory -----------------------------------------------------------------------------
popup_shown() { [ "$(xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -cvx "$MAIN_WIN")" -gt 0 ]; }
popup_hidden() { ! popup_shown; }
start_app "$APP"
close_help_window
mapfile -t rects < <(layout_circles | cut -d'|' -f2)
[ ${#rects[@]} -gt 0 ] || fail "no highlight rectangles from the layout tool"
popups=0
for r in "${rects[@]}"; do
    read -r hx hy hw hh <<<"$r"
    xdotool mousemove $((ax + 2 * (hx + hw / 2))) $((ay + 2 * (hy + hh / 2)))
    wait_for 10 popup_shown && popups=$((popups + 1))
    xdotool mousemove $((ax + 600)) $((ay + 660)) # the board's middle, clear of every circle
    wait_for 10 popup_hidden || true
done
app_peak=$(awk '/VmHWM/{print $2}' "/proc/$APP_PID/status")
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
"$BARE" >/dev/null 2>&1 &
bare_pid=$!
E2E_PIDS+=("$bare_pid")
wait_for 20 xdotool search --onlyvisible --pid "$bare_pid" --name '^Bare$' || fail "the bare window did not show"
PROBE_SCALE=2 "$PROBE" find 2 "$PHOTO" >/dev/null || fail "the bare window's photograph did not appear"
bare_peak=$(awk '/VmHWM/{print $2}' "/proc/$bare_pid/status")
kill "$bare_pid"
memory_ratio=$(ratio "$app_peak" "$bare_peak")

echo "== 3840x2160 at QT_SCALE_FACTOR=2, the program with the photograph of twice the pixels"
echo "   start-up, program:     $(tr '\n' ' ' <"$E2E_TMP/app.ms")"
echo "   start-up, bare window: $(tr '\n' ' ' <"$E2E_TMP/bare.ms")"
printf '   start-up      program %s ms, bare window %s ms (medians): ratio %s (goal <= 1.10: %s)\n' \
    "$app_ms" "$bare_ms" "$startup_ratio" "$(verdict "$startup_ratio" 1.10)"
printf '   peak memory   program %s KiB (%s of %s circles opened their popup), bare window %s KiB: ratio %s (goal <= 1.4: %s)\n' \
    "$app_peak" "$popups" "${#rects[@]}" "$bare_peak" "$memory_ratio" "$(verdict "$memory_ratio" 1.4)"
