#!/usr/bin/env bash
# Random input against the real program under Xvfb and openbox: seeded mouse moves and
# clicks over the photograph (mostly over the highlight circles), over the program's other
# windows (popups, help and support windows), and keys (Escape, Return, Tab, arrows, the
# menu mnemonics alt+s, alt+o, alt+h). Afterwards the program must still run and answer:
# its main window keeps its caption and opens the Help menu from the keyboard.
#
# Never sent: clicks on or above the main window's menu bar (its title bar holds the close
# box, its File menu holds Exit), alt+f, alt+F4, and Left/Right while a menu is open (they
# would walk over to File). A menu opened by a mnemonic is always closed again by Return or
# by two Escapes before anything else happens.
#
# Environment: MONKEY_SEED replays a run (the seed is printed first), MONKEY_EVENTS (300),
# MONKEY_SECONDS (40) bound the run, MONKEY_BATCH (12) events go to one xdotool call.
# MONKEY_ATSPI=1 runs it with a screen reader's load: a private session bus and accessibility
# bus, Qt's accessibility bridge on, and a client (atspi_walker.py) that listens to the
# program's events and walks its whole accessible tree again and again during the run; at the
# end the walker must have finished walks with every call answered, and the main window must
# answer over AT-SPI as well.
[ -n "${MONKEY_ATSPI:-}" ] && E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

EVENTS=${MONKEY_EVENTS:-300}
LIMIT=${MONKEY_SECONDS:-40}
BATCH=${MONKEY_BATCH:-12}
SEED=${MONKEY_SEED:-$(($(date +%s%N) % 32768))}
echo "monkey: seed $SEED, $EVENTS events, at most $LIMIT s (replay: MONKEY_SEED=$SEED)"
RANDOM=$SEED

start_display
[ -n "${MONKEY_ATSPI:-}" ] && start_atspi_session
start_app "$APP"
if [ -n "${MONKEY_ATSPI:-}" ]; then
    /usr/bin/python3 "$HERE/atspi_walker.py" "$APP_PID" "$E2E_TMP/walker.stop" >"$E2E_TMP/walker.out" 2>&1 &
    WALKER_PID=$!
    E2E_PIDS+=("$WALKER_PID")
fi

# The highlight rectangles, in board coordinates, from the layout tool: "x y w h" lines.
mapfile -t HIGHLIGHTS < <(layout_circles | cut -d'|' -f2)
[ ${#HIGHLIGHTS[@]} -gt 0 ] || fail "no highlight rectangles from the layout tool"

# The help window opens by itself over the board; it is closed first so that the board can be
# found (the monkey opens it again from the Help menu). The board centres on the window's outer
# size, in client coordinates below the menu bar (lib.sh: find_board).
close_help_window
find_board
BX=$BOARD_X
BY=$BOARD_Y
read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
read -r fl fr ft fb < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
menubar=$((BY - cy - (ch + ft + fb - 622) / 2))
# No click ever lands at or above this screen row (menu bar, title bar, close box).
SAFE_Y=$((cy + menubar + 4))
echo "monkey: board at screen ($BX, $BY), clicks only below screen row $SAFE_Y"

# The program's other visible windows as "x y w h" (client areas), refreshed every batch.
OTHERS=()
refresh_windows() {
    OTHERS=()
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        [ "$w" = "$MAIN_WIN" ] && continue
        local g
        g=$(window_geometry "$w" 2>/dev/null) || continue
        read -r x y ww hh <<<"$g"
        [ "${ww:-0}" -gt 4 ] && [ "${hh:-0}" -gt 4 ] || continue
        OTHERS+=("$x $y $ww $hh")
    done
}

CMD=()
# Adds a move to (x, y), clipped to the screen below SAFE_Y, and maybe a click there.
pointer() {
    local x=$1 y=$2 click=$3
    ((x < 0)) && x=0
    ((x > 1279)) && x=1279
    ((y > 1023)) && y=1023
    ((y <= SAFE_Y)) && y=$((SAFE_Y + 1 + RANDOM % 20))
    CMD+=(mousemove "$x" "$y")
    if [ "$click" = 1 ]; then
        CMD+=(click 1)
    fi
    CMD+=(sleep 0.0$((1 + RANDOM % 4))) # the random input's own pace, as the keys' pauses below
}

over_highlight() {
    local r=${HIGHLIGHTS[$((RANDOM % ${#HIGHLIGHTS[@]}))]}
    read -r hx hy hw hh <<<"$r"
    pointer $((BX + hx + RANDOM % hw)) $((BY + hy + RANDOM % hh)) "$1"
}

over_photo() {
    pointer $((BX + RANDOM % 600)) $((BY + RANDOM % 622)) "$1"
}

over_window() {
    if [ ${#OTHERS[@]} -eq 0 ]; then
        over_photo "$1"
        return
    fi
    local r=${OTHERS[$((RANDOM % ${#OTHERS[@]}))]}
    read -r wx wy ww wh <<<"$r"
    pointer $((wx + RANDOM % ww)) $((wy + RANDOM % wh)) "$1"
}

KEYS=(Escape Return Tab Up Down Left Right space)
MENUS=(alt+s alt+o alt+h)
# The pauses between keys are the random input's own pace, not waits for something.
key_event() {
    if ((RANDOM % 4 == 0)); then
        # A menu from its mnemonic, a few steps inside it, then closed again.
        CMD+=(key "${MENUS[$((RANDOM % ${#MENUS[@]}))]}" sleep 0.05)
        local steps=$((RANDOM % 4)) i
        for ((i = 0; i < steps; i++)); do
            if ((RANDOM % 2)); then CMD+=(key Down); else CMD+=(key Up); fi
        done
        if ((RANDOM % 2)); then CMD+=(key Return); else CMD+=(key Escape sleep 0.02 key Escape); fi
        CMD+=(sleep 0.05)
    else
        CMD+=(key "${KEYS[$((RANDOM % ${#KEYS[@]}))]}" sleep 0.02)
    fi
}

sent=0
start=$SECONDS
while ((sent < EVENTS && SECONDS - start < LIMIT)); do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after $sent events (seed $SEED)"
    refresh_windows
    CMD=()
    for ((b = 0; b < BATCH && sent < EVENTS; b++, sent++)); do
        roll=$((RANDOM % 100))
        click=$((RANDOM % 3 == 0 ? 1 : 0))
        if ((roll < 40)); then
            over_highlight "$click"
        elif ((roll < 55)); then
            over_photo "$click"
        elif ((roll < 75)); then
            over_window "$click"
        else
            key_event
        fi
    done
    xdotool "${CMD[@]}" 2>/dev/null || true
done
echo "monkey: $sent events in $((SECONDS - start)) s, $(xdotool search --all --onlyvisible --pid "$APP_PID" | wc -l) windows of the program visible"

# Still running, and the main window still answers. A crash is something happening late: the
# program is given half a second to show one.
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (seed $SEED)"
[ "$(xdotool getwindowname "$MAIN_WIN" 2>/dev/null)" = "Setup" ] || fail "the main window is gone (seed $SEED)"
# Whatever the run left open (nested menus among it), closed at a person's pace.
xdotool key Escape sleep 0.05 key Escape sleep 0.05 key Escape
wait_for 5 menu_closed || fail "a menu is still open after three Escapes (seed $SEED)"
answered=""
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key alt+h
    if wait_for 5 menu_open; then
        answered=1
        break
    fi
done
if [ -z "$answered" ]; then
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        echo "window $w \"$(xdotool getwindowname "$w")\" $(window_geometry "$w")" >&2
    done
    xdotool getactivewindow getwindowname >&2 || true
    [ -n "${MONKEY_SCREENSHOT:-}" ] && screenshot "$MONKEY_SCREENSHOT"
    fail "the Help menu does not open from the keyboard after the run (seed $SEED)"
fi
xdotool key Escape sleep 0.05 key Escape
wait_for 5 menu_closed || fail "the Help menu did not close (seed $SEED)"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (seed $SEED)"
if [ -n "${MONKEY_ATSPI:-}" ]; then
    touch "$E2E_TMP/walker.stop"
    # The walker ends after the walk it is in; one that does not within a minute is waiting for
    # a program that does not answer.
    wait_for 60 bash -c "! kill -0 $WALKER_PID" || {
        cat "$E2E_TMP/walker.out"
        fail "the accessibility client still waits for the program a minute after the run (seed $SEED)"
    }
    walker=0
    wait "$WALKER_PID" || walker=$?
    cat "$E2E_TMP/walker.out"
    [ "$walker" -eq 0 ] || fail "the accessibility client failed (seed $SEED)"
    /usr/bin/python3 "$HERE/atspi_walker.py" "$APP_PID" --answer || fail "no answer over AT-SPI (seed $SEED)"
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (seed $SEED)"
fi
if grep -v '^$' "$E2E_TMP/app.err" >&2; then
    fail "the program wrote to stderr during the run (seed $SEED)"
fi
echo "monkey: the program runs and its main window answers"
echo "1 passed, 0 failed"
