#!/usr/bin/env bash
# The program where it may not write: (1) a home directory that does not exist and no
# XDG_RUNTIME_DIR, run as root (who could create the home directory); (2) as the user nobody,
# a read-only home directory and a read-only runtime directory that belong to someone else.
# Each time it starts, shows the help window, opens a popup on hover, ends with status 0 from
# File > Exit, writes nothing to stderr, and leaves the home and runtime directories as they
# were (the missing one still missing).
source "$(dirname "$0")/lib.sh"
# The user nobody runs a copy of the program: the build's own may sit under a folder that nobody
# cannot enter (a clone in a private folder). The program is one file, its resources built in.
chmod 755 "$E2E_TMP" # the user nobody reaches the launcher, the copy and the directories below
APP="$E2E_TMP/morvex-setup"
cp "$1" "$APP"
chmod 755 "$APP"

start_display

# Runs the launcher $1 and uses the program as a user would; $2 names the case.
use_program() {
    local launcher=$1 what=$2
    start_app "$launcher"
    close_help_window
    find_board
    move_to_circle ledHLT
    wait_for 10 window_shown "LED info" || fail "$what: hovering a circle opens no popup"
    xdotool mousemove 5 $((BOARD_Y + 300))
    wait_for 10 window_gone "LED info" || fail "$what: the popup did not close"
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+f
    wait_for 10 menu_open || fail "$what: Alt+F opened no File menu"
    xdotool key e
    wait_exit "$APP_PID" 10 || fail "$what: File > Exit did not end the program"
    [ "$EXIT_STATUS" -eq 0 ] || fail "$what: exit status $EXIT_STATUS"
    if grep . "$E2E_TMP/app.err" >&2; then
        fail "$what: the program wrote to stderr"
    fi
    echo "$what: started, answered, ended with status 0"
}

# (1) Missing home, no runtime directory, as root.
cat >"$E2E_TMP/missing-home.sh" <<LAUNCH
#!/bin/sh
exec env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$E2E_TMP/missing/home" "$APP"
LAUNCH
chmod 755 "$E2E_TMP/missing-home.sh"
use_program "$E2E_TMP/missing-home.sh" "missing home"
[ ! -e "$E2E_TMP/missing" ] || { find "$E2E_TMP/missing" >&2; fail "missing home: the program created the home directory"; }

# (2) Read-only home and runtime directory, as nobody.
mkdir -p "$E2E_TMP/home/.config" "$E2E_TMP/runtime"
echo "kept" >"$E2E_TMP/home/.config/existing"
chmod -R a-w "$E2E_TMP/home" "$E2E_TMP/runtime"
chmod a+rx "$E2E_TMP/home" "$E2E_TMP/home/.config" "$E2E_TMP/runtime"
before=$(ls -lAR --time-style=full-iso "$E2E_TMP/home" "$E2E_TMP/runtime")
cat >"$E2E_TMP/read-only.sh" <<LAUNCH
#!/bin/sh
exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP"
LAUNCH
chmod 755 "$E2E_TMP/read-only.sh"
use_program "$E2E_TMP/read-only.sh" "read-only home as nobody"
after=$(ls -lAR --time-style=full-iso "$E2E_TMP/home" "$E2E_TMP/runtime")
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "the read-only directories changed"; }
chmod -R u+w "$E2E_TMP/home" "$E2E_TMP/runtime"
echo "1 passed, 0 failed"
