#!/usr/bin/env bash
# The display goes away under the running program: the server drops the program's connection
# (xkill), then the X server itself ends. Each time the program ends within 2 seconds with
# exactly one line on stderr that names the display, and a non-zero exit status that is not a
# signal's (no abort, no core dump).
source "$(dirname "$0")/lib.sh"
APP=$1

check_lost() {
    local how=$1 display=$2
    wait_exit "$APP_PID" 2 || fail "$how: the program still runs $EXIT_MS ms later"
    echo "$how: ended after $EXIT_MS ms with status $EXIT_STATUS"
    [ "$EXIT_STATUS" -ne 0 ] || fail "$how: exit status 0"
    [ "$EXIT_STATUS" -lt 128 ] || fail "$how: ended by signal $((EXIT_STATUS - 128))"
    local lines
    lines=$(grep -c . "$E2E_TMP/app.err" || true)
    [ "$lines" -eq 1 ] || { cat "$E2E_TMP/app.err" >&2; fail "$how: $lines lines on stderr, not one"; }
    grep -F "display \"$display\"" "$E2E_TMP/app.err" >/dev/null || {
        cat "$E2E_TMP/app.err" >&2
        fail "$how: the line does not name the display $display"
    }
    echo "$how: $(cat "$E2E_TMP/app.err")"
}

start_display
# The connection breaks while the help window is shown.
start_app "$APP"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
xkill -id "$MAIN_WIN" >/dev/null
check_lost "connection killed" "$DISPLAY"

# The X server ends (and its window manager with it).
start_app "$APP"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
kill "$XVFB_PID"
check_lost "X server ended" "$DISPLAY"
echo "1 passed, 0 failed"
