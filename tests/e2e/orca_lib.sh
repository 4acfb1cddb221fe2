# shellcheck shell=bash
# The real Orca screen reader for the end-to-end tests that listen to the program: a private
# speech-dispatcher speaking through its dummy module to ALSA's null device, Orca started with its
# debug log written line by line, and what it said read back from that log ("SPEECH OUTPUT: ...").
# Source it after lib.sh, in a script that sets E2E_SESSION_BUS=1, and call start_screen_reader.
ORCA_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Starts the display, the accessibility bus, speech-dispatcher and Orca in a private home, and
# waits until Orca speaks; sets ORCA_LOG.
start_screen_reader() {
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
    printf '%s\n' 'AddModule "dummy" "sd_dummy" ""' 'DefaultModule dummy' 'AudioOutputMethod "alsa"' \
        'AudioALSADevice "null"' >"$SPEECHD_CONF/speechd.conf"
    mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
    speech-dispatcher --run-single --timeout 0 --config-dir "$SPEECHD_CONF" \
        --log-dir "$E2E_TMP" --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
        >"$E2E_TMP/speechd.out" 2>&1 &
    E2E_PIDS+=("$!")
    wait_for 15 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || {
        cat "$E2E_TMP/speechd.out" >&2
        fail "speech-dispatcher did not start"
    }

    ORCA_LOG="$E2E_TMP/orca.log"
    /usr/bin/python3 "$ORCA_LIB_DIR/orca_launch.py" "$ORCA_LOG" --user-prefs "$E2E_TMP/orca-prefs" \
        >"$E2E_TMP/orca.out" 2>&1 &
    E2E_PIDS+=("$!")

    wait_for 60 said 0 "Screen reader on" || {
        cat "$E2E_TMP/orca.out" >&2
        tail -n 30 "$ORCA_LOG" >&2 || true
        fail "Orca did not start speaking"
    }
}

# Waits (at most 10 s) until Orca's log has not grown for a second: whatever Orca still had to say
# about the last key (a line it reads late after a caret move) is then said before a test's mark.
wait_until_quiet() {
    local end=$((SECONDS + 10)) before after
    after=$(log_size)
    while [ $SECONDS -lt $end ]; do
        before=$after
        sleep 1 # the quiet span asked for, not a wait for something
        after=$(log_size)
        [ "$after" != "$before" ] || return 0
    done
}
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
# Whether Orca's debug log has a line with the fixed text $2 after byte offset $1.
orca_logged() {
    tail -c +"$(($1 + 1))" "$ORCA_LOG" 2>/dev/null | grep -F -- "$2" >/dev/null
}
# A menu key of the main window (the menus are in the main window; a popup would take the key
# as text), pressed as a person does: Alt down, the letter, Alt up once the menu is open. Each
# step waits for Orca to have taken the one before: the main window's activation (when it was not
# the active window), the Alt key.
main_window_alt() {
    local since
    since=$(log_size)
    if ! window_active "$MAIN_WIN"; then
        xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
        wait_for 10 orca_logged "$since" "OBJECT EVENT: window:activate (0, 0, Setup)" ||
            fail "Orca did not take the main window's activation"
    fi
    since=$(log_size)
    xdotool keydown alt
    wait_for 10 orca_logged "$since" "^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'Alt_L'" || fail "Orca did not take the Alt key"
    xdotool key "$1"
    wait_for 10 menu_open || fail "Alt+$1 opened no menu"
    xdotool keyup alt
}
