#!/usr/bin/env bash
# The hover as the user sees it, measured from outside the program: the X server's pointer is
# warped from a spot of the photograph onto the Mode Settings circle, and the screen is read until
# both the lit ring and the popup's pixels are there (bench_screen_probe hover). The reference is
# bench_bare_window --hover: a bare Qt window that repaints the circle's spot and shows a
# stay-on-top tool window of the popup's size built at start-up.
# Conditions, each on its own Xvfb with openbox: 1920x1080 at scale 1; 1366x768 at scale 1 (the
# small laptop screen); 3840x2160 with QT_SCALE_FACTOR=2 and 1.5; 1920x1080 with the X server, the window
# manager, the programs and the probe on one core (taskset -c 0). In each, the program and the
# bare window run alternately, HOVER_ROUNDS (5) fresh processes each; in each process the first
# hover after start-up is timed apart, then HOVER_REPEATS (3) hovers again, so each condition
# gives 15 re-hovers a side.
# Prints the figures beside the goals; a missed goal is said plainly, not turned into a failure.
# Usage: tests/bench/hover.sh [build dir]   HOVER_CONDITIONS (laptop small 4k 4k-1.5 one-core),
# HOVER_ROUNDS, HOVER_REPEATS
source "$(dirname "$0")/bench_lib.sh"
ROUNDS=${HOVER_ROUNDS:-5}
REPEATS=${HOVER_REPEATS:-3}
for f in "$APP" "$BARE" "$PROBE"; do
    [ -x "$f" ] || fail "$f is not built (make bench builds it)"
done

# The Mode Settings circle's rectangle in photograph pixels, from the layout.
read -r SX SY SW SH < <(layout_circles | grep '^ModeHLT|' | cut -d'|' -f2)
[ -n "${SH:-}" ] || fail "the Mode Settings circle is not in the layout"
# Where the pointer waits between hovers, in photograph pixels: on the board, clear of every circle.
AWAY_X=300
AWAY_Y=330

# start_side SIDE SCALE: starts the program (SIDE app) or the bare window (SIDE bare), waits until
# its photograph is on screen and the program's help window has been closed; sets SIDE_PID and
# BOARD_X, BOARD_Y.
start_side() {
    local side=$1 scale=$2
    if [ "$side" = app ]; then
        QT_SCALE_FACTOR=$scale $PIN "$APP" >/dev/null 2>"$E2E_TMP/app.err" &
    else
        QT_SCALE_FACTOR=$scale $PIN "$BARE" --hover "$SX,$SY,$SW,$SH" "$BARE_POPUP" >/dev/null 2>&1 &
    fi
    SIDE_PID=$!
    E2E_PIDS+=("$SIDE_PID")
    if [ "$side" = app ]; then
        # The help window opens over the board by itself: closed first, it hides nothing.
        APP_PID=$SIDE_PID
        close_help_window
    fi
    if [ "$scale" = 1 ] || { [ "$scale" = 2 ] && [ "$side" = bare ]; }; then
        read -r BOARD_X BOARD_Y < <($PIN "$PROBE" find "$scale" "$PHOTO") || fail "$side: the photograph did not appear"
    elif [ "$scale" = 2 ]; then
        # The program at 200 % shows the photograph with twice the pixels one for one.
        read -r BOARD_X BOARD_Y < <(PROBE_DRAWN=1 $PIN "$PROBE" find 2 "$LARGER") ||
            fail "$side: the photograph did not appear"
    else
        # At a fractional scale no picture file is on the screen as it stands: seam-check finds the
        # photograph by where the window's background ends around the screen's centre.
        board_by_background "$side" "$scale"
    fi
    sleep 1 # settled: whatever the start-up left for idle moments is done
}

# board_by_background SIDE SCALE: sets BOARD_X, BOARD_Y from a screenshot, once the photograph
# of 600 x 622 times SCALE stands around the screen's centre.
board_by_background() {
    local w h
    w=$(dev 600 "$2")
    h=$(dev 622 "$2")
    found() {
        local status=0
        import -window root "$E2E_TMP/find.png" 2>/dev/null || return 1
        "$SEAM_CHECK" "$E2E_TMP/find.png" 8 8 "$w" "$h" >"$E2E_TMP/find.txt" 2>&1 || status=$?
        [ "$status" -ne 2 ]
    }
    wait_for 30 found || fail "$1: the photograph did not appear"
    read -r BOARD_X BOARD_Y < <(sed -n 's/^photograph: .* at (\([0-9]*\), \([0-9]*\))$/\1 \2/p' "$E2E_TMP/find.txt")
}

# dev LENGTH SCALE: LENGTH times SCALE, rounded to whole device pixels.
dev() { awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# cpu_ns PID: the CPU time of all the process's threads so far, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%d", t}'
}

# hovers_with_cpu SIDE: the re-hovers of one round, appending to $E2E_TMP/SIDE.again and adding
# the CPU time the program, the X server and the window manager spent meanwhile to SIDE.cpu.
hovers_with_cpu() {
    local side=$1 p0 x0 w0
    p0=$(cpu_ns "$SIDE_PID") x0=$(cpu_ns "$XVFB_PID") w0=$(cpu_ns "$WM_PID")
    $PIN "$PROBE" hover "$E2E_TMP/$side" "$REPEATS" >>"$E2E_TMP/$side.again" || return 1
    echo "$(($(cpu_ns "$SIDE_PID") - p0)) $(($(cpu_ns "$XVFB_PID") - x0)) $(($(cpu_ns "$WM_PID") - w0))" >>"$E2E_TMP/$side.cpu"
}

stop_side() {
    kill "$SIDE_PID" 2>/dev/null || true
    wait "$SIDE_PID" 2>/dev/null || true
}

# calibrate SIDE SCALE: keeps in $E2E_TMP/SIDE what a hover shows, and in $E2E_TMP/SIDE.popup the
# popup's "x y w h" on the screen.
calibrate() {
    local side=$1 scale=$2
    start_side "$side" "$scale"
    $PIN "$PROBE" hover-calibrate "$E2E_TMP/$side" \
        $((BOARD_X + $(dev $((SX + SW / 2)) "$scale"))) $((BOARD_Y + $(dev $((SY + SH / 2)) "$scale"))) \
        $((BOARD_X + $(dev $AWAY_X "$scale"))) $((BOARD_Y + $(dev $AWAY_Y "$scale"))) \
        $((BOARD_X + $(dev "$SX" "$scale"))) $((BOARD_Y + $(dev "$SY" "$scale"))) "$(dev "$SW" "$scale")" "$(dev "$SH" "$scale")" \
        >"$E2E_TMP/$side.popup" ||
        fail "$side: the hover could not be calibrated"
    stop_side
}

# condition NAME SCREEN SCALE ONE_CORE: measures one condition; appends its line to $E2E_TMP/report.
condition() {
    local name=$1 screen=$2 scale=$3 one_core=$4 round side px py pw ph
    start_display "$screen"
    PIN=
    if [ "$one_core" = 1 ]; then
        PIN="taskset -c 0"
        taskset -a -p -c 0 "$XVFB_PID" >/dev/null
        taskset -a -p -c 0 "$WM_PID" >/dev/null
    fi
    xdotool mousemove 0 0
    calibrate app "$scale"
    read -r px py pw ph <"$E2E_TMP/app.popup"
    # The bare window's tool window where the program's popup is, at its size (logical pixels).
    BARE_POPUP=$(awk -v x="$px" -v y="$py" -v w="$pw" -v h="$ph" -v s="$scale" \
        'BEGIN { printf "%d,%d,%d,%d", x / s, y / s, w / s, h / s }')
    echo "   $name: the popup's client area on screen: $px $py $pw $ph (device pixels)"
    calibrate bare "$scale"
    for side in app bare; do : >"$E2E_TMP/$side.first" && : >"$E2E_TMP/$side.again" && : >"$E2E_TMP/$side.cpu"; done
    for round in $(seq 1 "$ROUNDS"); do
        for side in app bare; do
            start_side "$side" "$scale"
            $PIN "$PROBE" hover "$E2E_TMP/$side" 1 >>"$E2E_TMP/$side.first" || fail "$name: $side's first hover, round $round"
            hovers_with_cpu "$side" || fail "$name: $side's hovers, round $round"
            stop_side
        done
    done
    echo "   $name"
    echo "     re-hover, program:     $(tr '\n' ' ' <"$E2E_TMP/app.again")"
    echo "     re-hover, bare window: $(tr '\n' ' ' <"$E2E_TMP/bare.again")"
    echo "     first hover, program:     $(tr '\n' ' ' <"$E2E_TMP/app.first")"
    echo "     first hover, bare window: $(tr '\n' ' ' <"$E2E_TMP/bare.first")"
    local am aw bm bw fm fw bfm
    am=$(median <"$E2E_TMP/app.again")
    aw=$(worst <"$E2E_TMP/app.again")
    bm=$(median <"$E2E_TMP/bare.again")
    bw=$(worst <"$E2E_TMP/bare.again")
    fm=$(median <"$E2E_TMP/app.first")
    fw=$(worst <"$E2E_TMP/app.first")
    bfm=$(median <"$E2E_TMP/bare.first")
    {
        printf '   %s\n' "$name"
        printf '     re-hover      program %s / %s ms (median / worst), bare %s / %s ms: ratio %s (goal <= 1.15: %s)\n' \
            "$am" "$aw" "$bm" "$bw" "$(ratio "$am" "$bm" 2)" "$(verdict "$(ratio "$am" "$bm" 2)" 1.15)"
        if [ "$scale" != 1 ]; then
            printf '                   median within one 60 Hz frame (16.7 ms): %s; worst within two (33.3 ms): %s\n' \
                "$(verdict "$am" 16.7)" "$(verdict "$aw" 33.3)"
        fi
        # CPU per re-hover (the move onto the circle, the popup shown, the move away and the
        # popup hidden; the probe's own screen reads add a little to the X server's share).
        for side in app bare; do
            awk -v side="$side" -v n="$((ROUNDS * REPEATS))" '{p += $1; x += $2; w += $3} END {
                printf "     CPU per hover, %-8s %.2f ms the program, %.2f ms the X server, %.2f ms the window manager\n",
                    (side == "app" ? "program:" : "bare:"), p / n / 1e6, x / n / 1e6, w / n / 1e6}' "$E2E_TMP/$side.cpu"
        done
        printf '     first hover   program %s / %s ms (median / worst), bare %s ms' "$fm" "$fw" "$bfm"
        if [ "$scale" = 1 ] && [ "$one_core" = 0 ]; then
            printf ' (goal: the median within one frame, 16.7 ms: %s)' "$(verdict "$fm" 16.7)"
        fi
        printf '\n'
    } >>"$E2E_TMP/report"
    kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$WM_PID" "$XVFB_PID" 2>/dev/null || true
}

started=$SECONDS
: >"$E2E_TMP/report"
echo "== hover from outside the program ($ROUNDS alternating processes each, $REPEATS re-hovers each after the first, ms)"
for c in ${HOVER_CONDITIONS:-laptop small 4k 4k-1.5 one-core}; do
    case $c in
    laptop) condition "1920x1080, scale 1" 1920x1080x24 1 0 ;;
    small) condition "1366x768, scale 1" 1366x768x24 1 0 ;;
    4k) condition "3840x2160, QT_SCALE_FACTOR=2" 3840x2160x24 2 0 ;;
    4k-1.5) condition "3840x2160, QT_SCALE_FACTOR=1.5" 3840x2160x24 1.5 0 ;;
    one-core) condition "1920x1080, one core (taskset -c 0)" 1920x1080x24 1 1 ;;
    *) fail "unknown condition $c (laptop, small, 4k, 4k-1.5, one-core)" ;;
    esac
done
echo "== hover figures ($((SECONDS - started)) s)"
cat "$E2E_TMP/report"
