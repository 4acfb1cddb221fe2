#!/usr/bin/env bash
# Two instances of the program on one display: both open their main window maximized over the
# work area and their own help window; a popup opened in one belongs to that one only; the
# first ends (SIGTERM) while the second keeps running, and the second still answers: its Help
# menu opens from the keyboard and a hover opens its popup.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_app "$APP"
FIRST_PID=$APP_PID
FIRST_WIN=$MAIN_WIN
wait_for 10 window_shown "Instructions for Settings utility" || fail "first: no help window"
close_help_window

# The second instance; both write their stderr to the same file (app.err).
start_app "$APP"
SECOND_PID=$APP_PID
SECOND_WIN=$MAIN_WIN
[ "$FIRST_WIN" != "$SECOND_WIN" ] || fail "both instances report the same main window"
wait_for 10 window_shown "Instructions for Settings utility" || fail "second: no help window"
close_help_window

for w in "$FIRST_WIN" "$SECOND_WIN"; do
    [ "$(frame_of "$w")" = "$(work_area)" ] ||
        fail "main window $w is not over the work area $(work_area)"
done

# The second instance is on top: a hover over its board opens its popup, none of the first's.
MAIN_WIN=$SECOND_WIN
find_board
move_to_circle ledHLT
wait_for 10 window_shown "LED info" || fail "second: hovering a circle opens no popup"
APP_PID=$FIRST_PID
window_gone "LED info" || fail "the first instance opened a popup for the second one's hover"
APP_PID=$SECOND_PID
xdotool mousemove 5 $((BOARD_Y + 300))
wait_for 10 window_gone "LED info" || fail "second: the popup did not close"

# The first ends; the second runs on and answers.
kill -TERM "$FIRST_PID"
wait_exit "$FIRST_PID" 5 || fail "the first instance did not end"
[ "$EXIT_STATUS" -eq 0 ] || fail "the first instance ended with status $EXIT_STATUS"
sleep 0.5 # the second instance must not end with the first: it is given half a second to
kill -0 "$SECOND_PID" 2>/dev/null || fail "the second instance ended with the first"
xdotool windowactivate --sync "$SECOND_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+h
wait_for 5 menu_open "$SECOND_PID" || fail "second: the Help menu does not open"
xdotool key Escape
wait_for 5 menu_closed || fail "second: Escape did not close the Help menu"
xdotool key Escape
move_to_circle ioHighlight
wait_for 10 window_shown "I/O LED" || fail "second: hovering a circle opens no popup after the first ended"
if grep . "$E2E_TMP/app.err" >&2; then
    fail "an instance wrote to stderr"
fi
echo "1 passed, 0 failed"
