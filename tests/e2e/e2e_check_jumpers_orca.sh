#!/usr/bin/env bash
# The Check Jumpers window as a blind user meets it, with the real Orca screen reader (set up by
# orca_lib.sh: a private D-Bus session and accessibility bus, speech-dispatcher's
# dummy output): File → Check Jumpers on the Board… by the keyboard, the window and the toggle
# the focus lands on named, Space on a cap site and the mode the block then makes said once,
# Tab to another site, a set that makes no mode said once with the advice, Esc closing the
# window. What Orca would say is read from its debug log ("SPEECH OUTPUT: ...").
set -euo pipefail
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1

source "$(dirname "$0")/orca_lib.sh"
start_screen_reader

start_app "$APP"
close_help_window

# File → Check Jumpers on the Board… by its mnemonic: the window's name and the toggle the
# keyboard is on, by block, column and purpose, with its state.
mark=$(log_size)
main_window_alt f
expect_said "$mark" "File" "the File menu"
mark=$(log_size)
xdotool key j
wait_for 10 window_shown "Check Jumpers" || fail "File, J opened no Check Jumpers window"
expect_said "$mark" "Check Jumpers" "the window's name"
expect_said "$mark" "JP1 column 1, Mode jumper, RS232 place" "the toggle the keyboard is on"
expect_said "$mark" "not checked" "the toggle's state"

# Space caps column 1: RS 232 Mode, as the program is set; said once.
mark=$(log_size)
xdotool key space
expect_said "$mark" "^checked" "Space on the toggle"
expect_said_once "$mark" "^Port 1: RS 232 Mode; matches the program.s mode for port 1" \
    "the mode the block makes"

# Two Tabs on, column 3; Space caps it too: no mode, with the advice, once.
mark=$(log_size)
xdotool key Tab Tab
expect_said "$mark" "JP1 column 3, RS485 Mode TX" "Tab to the third column"
mark=$(log_size)
xdotool key space
expect_said "$mark" "^checked" "Space on the third column"
expect_said_once "$mark" "^Port 1: no mode: for RS 232 Mode take the cap off column 3; does not match: the program has RS 232 Mode for port 1" \
    "the advice for a set that makes no mode"
expect_not_said "$mark" "Put a cap on each place" "the window was read again after Space"

# Esc closes the window (its Close button).
xdotool key Escape
wait_for 10 window_gone "Check Jumpers" || fail "Esc did not close the window"
kill -0 "$APP_PID" || fail "the program ended"
# Qt's screen-reader bridge says itself when the screen reader answered a key late (its timing
# lines, as in e2e_screen_reader.sh); anything else on stderr is the program's.
if grep -v -e keyEventError -e 'notifyKeyboardListenerCallback with no queued key' "$E2E_TMP/app.err" | grep . >&2; then
    fail "the program wrote warnings during the walk"
fi
echo "1 passed, 0 failed"
