#!/usr/bin/env bash
# A German session (LANG=de_DE.UTF-8) on a 1366x768 screen: a screen reader hears German menus,
# circles, help document and popup texts, and the main window, the help window and a popup take
# the same places and sizes as in English. With E2E_SHOTS set to a folder, screenshots of the
# German windows are left there.
set -euo pipefail
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

start_display 1366x768x24
start_atspi_session
xdotool mousemove 1300 760

# Starts the program in the language of the variables given ($1: its main window's caption,
# $2: the help window's, $3: the Mode Settings popup's, which popup_geometry later looks for) and
# prints the geometry of the main and the help window; the popup is opened through AT-SPI, as a
# screen reader opens it.
windows_in() {
    local main=$1 help=$2
    shift 3
    env "$@" "$APP" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    wait_for 30 xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$main\$" ||
        fail "no main window named $main: $(cat "$E2E_TMP/app.err")"
    MAIN_WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$main\$" | head -n 1)
    wait_for 10 window_shown "$help" || fail "no help window named $help"
    wait_for 10 window_managed "$MAIN_WIN" || fail "the window manager did not take $main on"
    wait_for 10 window_managed "$(app_window "$help")" || fail "the window manager did not take $help on"
    echo "main $(frame_of "$MAIN_WIN")" >"$E2E_TMP/geometry"
    echo "help $(frame_of "$(app_window "$help")")" >>"$E2E_TMP/geometry"
}

popup_geometry() {
    wait_for 10 window_shown "$1" || fail "no popup named $1"
    wait_for 10 window_managed "$(app_window "$1")" || fail "the window manager did not take $1 on"
    echo "popup $(frame_of "$(app_window "$1")")" >>"$E2E_TMP/geometry"
}

shot() {
    [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && screenshot "$E2E_SHOTS/$1.png"
    return 0
}

# German: what a screen reader hears, then the windows' places.
windows_in Einrichtung "Anleitung zum Einstellprogramm" Betriebsart env -u LC_ALL LANG=de_DE.UTF-8
shot help
/usr/bin/python3 "$HERE/atspi_german.py" "$APP_PID" Betriebsart || fail "German texts (see above)"
popup_geometry Betriebsart
cp "$E2E_TMP/geometry" "$E2E_TMP/german"
shot popup
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+d
wait_for 10 menu_open || fail "Alt+D opened no Datei menu"
shot file-menu
xdotool key Escape
stop_app

# English: the same windows in the C locale, the popup opened the same way.
windows_in Setup "Instructions for Settings utility" "Mode Settings" LC_ALL=C.UTF-8
/usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Mode Settings" || fail "cannot press Mode Settings"
popup_geometry "Mode Settings"
stop_app

diff "$E2E_TMP/german" "$E2E_TMP/geometry" >&2 || fail "the German windows' places or sizes differ from the English ones"
echo "german: $(tr '\n' ' ' <"$E2E_TMP/german")"
echo "1 passed, 0 failed"
