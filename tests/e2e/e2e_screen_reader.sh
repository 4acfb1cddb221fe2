#!/usr/bin/env bash
# The program as a blind user meets it: the real Orca screen reader on a private D-Bus session
# and accessibility bus, speaking through a private speech-dispatcher with its dummy output
# module and a null sound device. The walk uses the keyboard only: the help window's Start
# (Enter), Tab through the popup, Space on a jumper, Esc, Alt+O and an entry of that menu.
# What Orca would say is read from its debug log ("SPEECH OUTPUT: ...").
set -euo pipefail
# Everything below runs inside a private session bus (lib.sh re-enters this script there first).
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
wait_for 60 said 0 "Screen reader on" || {
    cat "$E2E_TMP/orca.out" >&2
    tail -n 30 "$ORCA_LOG" >&2 || true
    fail "Orca did not start speaking"
}

mark=$(log_size)
start_app "$APP"
# The help window opens by itself, with the focus on its Start button.
expect_said "$mark" "Instructions for Settings utility" "the help window"
expect_said "$mark" "Start" "the help window's Start button"

# Enter presses Start: the tour opens the Mode Settings popup. Orca names the window, the
# panel the focus lands on and what it explains, and the jumper the keyboard is on.
mark=$(log_size)
wait_for 10 window_shown "Instructions for Settings utility" || fail "no help window"
xdotool windowactivate --sync "$(app_window "Instructions for Settings utility")" >/dev/null 2>&1 || true
xdotool key Return
wait_for 10 window_shown "Mode Settings" || fail "Enter in the help window opened no Mode Settings popup"
expect_said "$mark" "Mode Settings" "the popup's title"
expect_said "$mark" "Mode jumpers" "the name of the panel that holds the focus"
expect_said "$mark" "You may click on the jumpers" "the popup's explanation"
expect_said "$mark" "RS422/RS485 or RS232 jumper" "the jumper the keyboard is on"
expect_said "$mark" "cap on RS232 side" "the three-pin jumper's cap"
expect_not_said "$mark" "glowing|popup open|pinned|idle" "internal words were spoken"

# Tab moves to the next jumper down: the transmitter jumper, an open check box.
mark=$(log_size)
xdotool key Tab
expect_said "$mark" "RS485 Mode TX" "Tab to the next jumper"
expect_said "$mark" "not checked" "the state of the jumper Tab reached"

# Space places its cap: the check box is checked, and the new mode is said.
mark=$(log_size)
xdotool key space
expect_said "$mark" "^checked" "Space on the jumper"
expect_said "$mark" "RS 485 Four Wire Mode" "the mode the jumper change selects"
expect_not_said "$mark" "You may click on the jumpers" "the popup was read again after Space"

# Esc does what Done does: the popup closes and the main window's board speaks.
mark=$(log_size)
xdotool key Escape
wait_for 10 window_gone "Mode Settings" || fail "Esc did not close the popup"
expect_said "$mark" "Setup" "the main window after the popup closed"
expect_said "$mark" "Serial Connector|Mode Settings|Input Filters|USB Connector|LED info|I/O" \
    "the circle that holds the focus on the board"

# Alt+O opens the Options menu; an entry of it opens that circle's popup, which Orca names.
mark=$(log_size)
xdotool keydown alt
sleep 0.2
xdotool key o
sleep 0.5
xdotool keyup alt
expect_said "$mark" "Options|LED info|USB Connector|I/O|Comm LEDs|Serial Connector" "the Options menu"
mark=$(log_size)
xdotool key Down Return
expect_said "$mark" "dialog" "the popup opened from the Options menu"
opened=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^(LED info|USB Connector|I/O LED|Comm LEDs|I/O Pins|Serial Connector)\$" | head -n 1)
[ -n "$opened" ] || fail "no popup of the Options menu is open"
title=$(xdotool getwindowname "$opened")
expect_said "$mark" "$title" "the title of the popup the menu opened"

echo "--- Orca said during the walk:"
spoken_since 0 | head -n 80
echo "1 passed, 0 failed"
