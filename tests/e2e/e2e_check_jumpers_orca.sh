#!/usr/bin/env bash
# The Check Jumpers window as a blind user meets it, with the real Orca screen reader (set up as
# in e2e_screen_reader.sh: a private D-Bus session and accessibility bus, speech-dispatcher's
# dummy output): File → Check Jumpers on the Board… by the keyboard, the window and the toggle
# the focus lands on named, Space on a cap site and the mode the block then makes said once,
# Tab to another site, a set that makes no mode said once with the advice, Esc closing the
# window. What Orca would say is read from its debug log ("SPEECH OUTPUT: ...").
set -euo pipefail
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

command -v orca >/dev/null || fail "orca is not installed"
command -v speech-dispatcher >/dev/null || fail "speech-dispatcher is not installed"

start_display
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$E2E_TMP/orca-prefs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_accessibility_bus

# Speech goes nowhere: the dummy module, and ALSA's null device for anything it plays.
SPEECHD_CONF="$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$SPEECHD_CONF/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
speech-dispatcher --run-single --timeout 0 --config-dir "$SPEECHD_CONF" \
    --log-dir "$E2E_TMP" --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
    >"$E2E_TMP/speechd.out" 2>&1 &
E2E_PIDS+=($!)
wait_for 15 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || {
    cat "$E2E_TMP/speechd.out" >&2
    fail "speech-dispatcher did not start"
}

ORCA_LOG="$E2E_TMP/orca.log"
/usr/bin/python3 "$HERE/orca_launch.py" "$ORCA_LOG" --user-prefs "$E2E_TMP/orca-prefs" \
    >"$E2E_TMP/orca.out" 2>&1 &
E2E_PIDS+=($!)

# What Orca said after byte offset $1 of its log, one utterance a line.
spoken_since() {
    tail -c +"$(($1 + 1))" "$ORCA_LOG" 2>/dev/null | sed -nE "s/.*SPEECH OUTPUT: '(.*)'(\{.*\})? *$/\1/p"
}
log_size() {
    stat -c %s "$ORCA_LOG" 2>/dev/null || echo 0
}
# Waits until Orca has said something matching the extended regular expression $2 since offset $1.
said() {
    spoken_since "$1" | grep -E -- "$2" >/dev/null
}
expect_said() {
    local since=$1 pattern=$2 what=$3
    if ! wait_for 20 said "$since" "$pattern"; then
        echo "--- Orca said since the step:" >&2
        spoken_since "$since" >&2
        # MORVEX_ORCA_LOG names a file to keep Orca's whole debug log in, for a closer look.
        [ -z "${MORVEX_ORCA_LOG:-}" ] || cp "$ORCA_LOG" "$MORVEX_ORCA_LOG"
        fail "$what: nothing matching /$pattern/ was said"
    fi
}
expect_not_said() {
    local since=$1 pattern=$2 what=$3
    if said "$since" "$pattern"; then
        spoken_since "$since" | grep -E -- "$pattern" >&2
        fail "$what"
    fi
}
# How many times Orca said something matching $2 since offset $1.
times_said() {
    spoken_since "$1" | grep -c -E -- "$2" || true
}
expect_said_once() {
    local since=$1 pattern=$2 what=$3
    expect_said "$since" "$pattern" "$what"
    sleep 1 # anything said twice comes right after the first
    local n
    n=$(times_said "$since" "$pattern")
    [ "$n" -eq 1 ] || {
        spoken_since "$since" >&2
        [ -z "${MORVEX_ORCA_LOG:-}" ] || cp "$ORCA_LOG" "$MORVEX_ORCA_LOG"
        fail "$what: said $n times, not once"
    }
}
# Orca's "where am I" (the keypad's Enter in its desktop layout) says what the focus is on.
where_am_i() {
    local since
    since=$(log_size)
    xdotool key KP_Enter
    expect_said "$since" "$1" "where am I: $2"
}
# A menu key of the main window (the menus are in the main window; a popup would take the key
# as text).
main_window_alt() {
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    sleep 0.5
    xdotool keydown alt
    sleep 0.2
    xdotool key "$1"
    sleep 0.5
    xdotool keyup alt
}
wait_for 60 said 0 "Screen reader on" || {
    cat "$E2E_TMP/orca.out" >&2
    tail -n 30 "$ORCA_LOG" >&2 || true
    fail "Orca did not start speaking"
}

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
