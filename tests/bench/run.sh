#!/usr/bin/env bash
# `make bench`: measures, under Xvfb and openbox on this machine, and prints
#   start-up     process start to the photograph on screen, the program against a bare Qt
#                window that decodes and draws the same JPEG (alternating runs, medians); and
#                process start to the help window fully painted, against that floor plus the
#                help window's own 100 ms timer
#   decode       decodeJpeg on resources/board.jpg against libjpeg's own djpeg
#   circles      the one-time shading of the highlight circles and the cost of one hover
#   memory       peak resident memory over a session (start, the tour, every popup once)
#                beside the bare window's, and memory before/after many hover cycles
#   hover        from outside the program: the pointer moved onto a circle until the lit ring
#                and the popup are on screen, against a bare Qt tool window, at 1x on 1920x1080
#                and 1366x768 screens, at 2x and 1.5x on a 3840x2160 screen and on one core
#                (tests/bench/hover.sh, about 4 minutes)
#   at 200 %     on a 3840x2160 screen at QT_SCALE_FACTOR=2, where the program draws the
#                photograph with twice the pixels: start-up to the photograph on screen and peak
#                memory against the bare window drawing the 600 x 622 one scaled (tests/bench/scaled.sh)
# Goals are printed beside the figures; a missed goal is said plainly, not turned into a
# failure. The run fails only when a measurement could not be taken.
# Usage: tests/bench/run.sh [build dir]   BENCH_RUNS (10 start-ups each), BENCH_HOVERS (1000)
source "$(dirname "$0")/bench_lib.sh"
RUNS=${BENCH_RUNS:-10}
HOVERS=${BENCH_HOVERS:-1000}
TINY="$SRC/tests/fuzz/corpus/jpeg/ok-8x8-gray-baseline.jpg"
DECODE="$BUILD/tests/bench/bench_decode"
BOARD="$BUILD/tests/bench/bench_board"
for f in "$APP" "$BARE" "$PROBE" "$DECODE" "$BOARD"; do
    [ -x "$f" ] || fail "$f is not built (make bench builds it; the probe needs libX11: scripts/install-deps.sh bench)"
done
command -v djpeg >/dev/null || fail "djpeg is missing (scripts/install-deps.sh bench)"

echo "== machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
start_display
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xdotool mousemove 1279 1023 # the pointer stays out of the way

# --- start-up ---------------------------------------------------------------------------
read -r ax ay < <("$PROBE" locate "$PHOTO" "$APP") || fail "the program's photograph was not found on screen"
read -r bx by < <("$PROBE" locate "$PHOTO" "$BARE") || fail "the bare window's photograph was not found on screen"
read -r mx my < <("$PROBE" locate "$PHOTO" "$BARE" --menu) || fail "the bare window's photograph was not found on screen"
# The help window as it looks once settled: the reference its timed runs wait for.
HELP_TITLE="Instructions for Settings utility"
read -r hx hy < <("$PROBE" capture "$E2E_TMP/help.png" "$HELP_TITLE" "$APP") || fail "the help window was not found on screen"
"$PROBE" time "$ax" "$ay" "$PHOTO" "$APP" >/dev/null # warm the file cache, every way
"$PROBE" time "$bx" "$by" "$PHOTO" "$BARE" >/dev/null
"$PROBE" time "$mx" "$my" "$PHOTO" "$BARE" --menu >/dev/null
: >"$E2E_TMP/app.ms"
: >"$E2E_TMP/bare.ms"
: >"$E2E_TMP/barem.ms"
: >"$E2E_TMP/help.ms"
"$PROBE" time-image "$hx" "$hy" "$E2E_TMP/help.png" "$APP" >/dev/null
for i in $(seq 1 "$RUNS"); do
    "$PROBE" time "$ax" "$ay" "$PHOTO" "$APP" >>"$E2E_TMP/app.ms" || fail "start-up run $i of the program"
    "$PROBE" time "$bx" "$by" "$PHOTO" "$BARE" >>"$E2E_TMP/bare.ms" || fail "start-up run $i of the bare window"
    "$PROBE" time "$mx" "$my" "$PHOTO" "$BARE" --menu >>"$E2E_TMP/barem.ms" || fail "start-up run $i of the bare window"
    "$PROBE" time-image "$hx" "$hy" "$E2E_TMP/help.png" "$APP" >>"$E2E_TMP/help.ms" || fail "help window run $i of the program"
done
app_ms=$(median <"$E2E_TMP/app.ms")
bare_ms=$(median <"$E2E_TMP/bare.ms")
barem_ms=$(median <"$E2E_TMP/barem.ms")
help_ms=$(median <"$E2E_TMP/help.ms")
help_floor=$(awk -v b="$bare_ms" 'BEGIN{printf "%.1f", b + 100}')
help_ratio=$(ratio "$help_ms" "$help_floor")
startup_ratio=$(ratio "$app_ms" "$bare_ms")
echo "== start-up to the photograph on screen ($RUNS alternating runs each, ms)"
echo "   program:                    $(tr '\n' ' ' <"$E2E_TMP/app.ms")"
echo "   bare window:                $(tr '\n' ' ' <"$E2E_TMP/bare.ms")"
echo "   bare window and a menu bar: $(tr '\n' ' ' <"$E2E_TMP/barem.ms")"
echo "   program, help window:       $(tr '\n' ' ' <"$E2E_TMP/help.ms")"

# --- decode -----------------------------------------------------------------------------
# Both decoders run as whole processes that write the picture as PPM to /dev/null; the same
# process on an 8x8 JPEG gives what start-up, reading and writing cost, and is subtracted.
# CPU time (user + system of the process) is the figure compared: this machine's two cores are
# shared, and CPU time is what waiting for them does not inflate. Wall time is printed too.
"$DECODE" "$PHOTO" 300 >"$E2E_TMP/inproc.txt" || fail "bench_decode failed"
read -r _ inproc_wall _ inproc_wall_min _ inproc_cpu _ inproc_cpu_min _ _ < <(sed -n 1p "$E2E_TMP/inproc.txt")
read -r _ _ stream_wall _ stream_wall_min _ stream_cpu _ stream_cpu_min _ _ < <(sed -n 2p "$E2E_TMP/inproc.txt")
for f in djpeg_big djpeg_tiny ours_big ours_tiny; do : >"$E2E_TMP/$f.ms"; done
DJPEG=$(command -v djpeg)
# 30 rounds: the program's process costs some 20 ms of CPU more than djpeg's before it decodes
# (Qt's libraries), in the photograph's runs and the 8x8 runs alike, and that cost's noise on
# this shared machine moved the ratio of 10-round medians between 1.0 and 1.5 within an hour.
DECODE_ROUNDS=${BENCH_DECODE_ROUNDS:-30}
for _ in $(seq 1 "$DECODE_ROUNDS"); do
    "$PROBE" exec 5 "$DJPEG" "$PHOTO" >>"$E2E_TMP/djpeg_big.ms"
    "$PROBE" exec 5 "$DJPEG" "$TINY" >>"$E2E_TMP/djpeg_tiny.ms"
    "$PROBE" exec 5 "$DECODE" "$PHOTO" --ppm >>"$E2E_TMP/ours_big.ms"
    "$PROBE" exec 5 "$DECODE" "$TINY" --ppm >>"$E2E_TMP/ours_tiny.ms"
done
# decode_cost NAME COLUMN: median of the photograph's runs less median of the 8x8 runs.
decode_cost() {
    local big tiny
    big=$(awk -v c="$2" '{print $c}' "$E2E_TMP/$1_big.ms" | median)
    tiny=$(awk -v c="$2" '{print $c}' "$E2E_TMP/$1_tiny.ms" | median)
    awk -v a="$big" -v b="$tiny" 'BEGIN{printf "%.3f", a - b}'
}
djpeg_cpu=$(decode_cost djpeg 2)
ours_cpu=$(decode_cost ours 2)
djpeg_wall=$(decode_cost djpeg 1)
ours_wall=$(decode_cost ours 1)
decode_ratio=$(ratio "$ours_cpu" "$djpeg_cpu")
us_to_ms() { awk -v u="$1" 'BEGIN{printf "%.3f", u / 1000}'; }

# --- circles and hover memory, in the real window -----------------------------------------
board_status=0
"$BOARD" "$HOVERS" >"$E2E_TMP/board.txt" 2>"$E2E_TMP/board.err" || board_status=$?
if [ "$board_status" -ne 0 ]; then
    echo "bench_board failed with status $board_status:" >&2
    cat "$E2E_TMP/board.txt" "$E2E_TMP/board.err" >&2
fi
val() { awk -v k="$1" '$1 == k {print $2}' "$E2E_TMP/board.txt"; }

# --- peak memory of a session -----------------------------------------------------------
start_app "$APP"
sleep 1.5 # the help window opens shortly after start-up
for w in $(xdotool search --all --onlyvisible --pid "$APP_PID"); do
    [ "$w" = "$MAIN_WIN" ] && continue
    # The help window: Esc presses its Start button, which begins the tour.
    xdotool windowactivate --sync "$w" key Escape >/dev/null 2>&1 || true
done
sleep 0.5
board_x=$ax # where the probe found the photograph
board_y=$ay
mapfile -t rects < <(layout_circles | cut -d'|' -f2)
[ ${#rects[@]} -gt 0 ] || fail "no highlight rectangles from the layout tool"
declare -A seen=()
for r in "${rects[@]}"; do
    read -r hx hy hw hh <<<"$r"
    xdotool mousemove $((board_x + hx + hw / 2)) $((board_y + hy + hh / 2)) sleep 0.5
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [ "$w" = "$MAIN_WIN" ] || seen[$w]=1
    done
    xdotool mousemove $((board_x + 300)) $((board_y + 330)) sleep 0.3
done
app_windows=${#seen[@]}
session_peak=$(awk '/VmHWM/{print $2}' "/proc/$APP_PID/status")
session_rss=$(awk '/VmRSS/{print $2}' "/proc/$APP_PID/status")
kill "$APP_PID"
"$BARE" >/dev/null 2>&1 &
bare_pid=$!
E2E_PIDS+=("$bare_pid")
wait_for 20 xdotool search --onlyvisible --pid "$bare_pid" --name '^Bare$' || fail "the bare window did not show"
sleep 1.5
bare_peak=$(awk '/VmHWM/{print $2}' "/proc/$bare_pid/status")
kill "$bare_pid"

# --- report -----------------------------------------------------------------------------
echo "== figures"
printf '   start-up      program %s ms, bare window %s ms (medians): ratio %s (goal <= 1.10: %s)\n' \
    "$app_ms" "$bare_ms" "$startup_ratio" "$(verdict "$startup_ratio" 1.10)"
printf '                 bare window with a menu bar %s ms: the program against it %s\n' \
    "$barem_ms" "$(ratio "$app_ms" "$barem_ms")"
printf '   help window   program %s ms to the help window fully painted, floor %s ms (bare window + 100 ms timer): ratio %s (goal <= 1.25: %s)\n' \
    "$help_ms" "$help_floor" "$help_ratio" "$(verdict "$help_ratio" 1.25)"
printf '   decode        CPU: decodeJpeg %s ms, djpeg %s ms: ratio %s (goal <= 1.1: %s)\n' \
    "$ours_cpu" "$djpeg_cpu" "$decode_ratio" "$(verdict "$decode_ratio" 1.1)"
printf '                 wall: decodeJpeg %s ms, djpeg %s ms (%s process runs each, medians, less an 8x8 JPEG)\n' \
    "$ours_wall" "$djpeg_wall" "$((DECODE_ROUNDS * 5))"
printf '                 in-process, 300 runs alternating: decodeJpeg CPU median %s ms (min %s), wall %s ms (min %s)\n' \
    "$(us_to_ms "$inproc_cpu")" "$(us_to_ms "$inproc_cpu_min")" "$(us_to_ms "$inproc_wall")" "$(us_to_ms "$inproc_wall_min")"
printf '                 libjpeg streaming rows as djpeg does: CPU median %s ms (min %s), wall %s ms (min %s): ratio %s\n' \
    "$(us_to_ms "$stream_cpu")" "$(us_to_ms "$stream_cpu_min")" "$(us_to_ms "$stream_wall")" "$(us_to_ms "$stream_wall_min")" \
    "$(ratio "$inproc_cpu" "$stream_cpu")"
if [ "$(val highlights)" = "0" ]; then
    echo "   circles       not measured: $(awk '$1 == "note" {$1 = ""; print}' "$E2E_TMP/board.txt")"
else
    printf '   circles       %s highlights: one-time shading %s ms, CPU %s ms (first paint with them %s ms, a later paint %s ms)\n' \
        "$(val highlights)" "$(val shading_ms)" "$(val shading_cpu_ms)" "$(val paint_with_first_shading_ms)" \
        "$(val paint_later_median_ms)"
    printf '   hover         one circle again and again: median %s ms, p90 %s ms, max %s ms (leaving: %s ms)\n' \
        "$(val hover_median_ms)" "$(val hover_p90_ms)" "$(val hover_max_ms)" "$(val leave_median_ms)"
    printf '                 first hover of each circle (builds its popup): first circle %s ms, worst %s ms\n' \
        "$(val hover_first_ms)" "$(val hover_first_max_ms)"
    printf '                 %s hovers (every first one and the cycles): p99 %s ms, max %s ms (goal p99 <= 16.7: %s)\n' \
        "$(val hover_all_count)" "$(val hover_all_p99_ms)" "$(val hover_all_max_ms)" "$(verdict "$(val hover_all_p99_ms)" 16.7)"
    printf '                 the program thread'"'"'s CPU time per hover: median %s ms\n' "$(val hover_cpu_median_ms)"
    printf '   hover memory  %s cycles: RSS %s -> %s KiB, heap in use %s -> %s KiB (%s)\n' \
        "$(val hover_cycles)" "$(val rss_before_kib)" "$(val rss_after_kib)" "$(val heap_before_kib)" \
        "$(val heap_after_kib)" "$(val hover_checks)"
fi
session_ratio=$(ratio "$session_peak" "$bare_peak")
# 1.4: the popups keep their window buffers once shown (issue 29), so that showing one again on
# a hover makes no new buffer; every popup is shown once in this session.
printf '   session peak  program %s KiB (RSS at the end %s KiB, %s other windows of the program seen while hovering), bare window %s KiB: ratio %s (goal <= 1.4: %s)\n' \
    "$session_peak" "$session_rss" "$app_windows" "$bare_peak" "$session_ratio" "$(verdict "$session_ratio" 1.4)"
if [ "$board_status" -ne 0 ]; then
    echo "bench: the circle and hover measurements are not valid (bench_board status $board_status)" >&2
    exit 1
fi
# --- hover as the user sees it: its own screens and window managers --------------------------
bash "$SRC/tests/bench/hover.sh" "$BUILD" || fail "the hover could not be measured from outside the program"
# --- start-up and memory at 4K and 200 %, with the photograph of twice the pixels -----------------
bash "$SRC/tests/bench/scaled.sh" "$BUILD" || fail "the start-up at 200 % could not be measured"
echo "bench: done"
