#!/usr/bin/env bash
# Ports in different modes and the Check Jumpers window, on the real screen with its accessible
# tree on a private accessibility bus:
# - File → "Port 2 Mode" → RS 485 Four Wire Mode changes the caps on JP2 only; once port 1 is in
#   that mode too, JP2 shows the same caps whether it has its own mode or follows port 1, and JP1
#   then shows what JP2 showed.
# - File → "Check Jumpers on the Board…" (by its mnemonic): every mode's caps on each block, the
#   empty block and sets that make no mode, toggled through AT-SPI (atspi_check_jumpers.py),
#   and "Use for Port 1" taking JP1's mode over into the program. The window is transient for
#   the main window, and opened again it is the same window with the caps as they were left.
# - The same window in a German session.
# E2E_SHOT_DIR keeps the screenshots for a person to look at.
set -euo pipefail
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

start_display 1280x1024x24
start_atspi_session
export HOME="$E2E_TMP/home"
mkdir "$HOME"
start_on_board "$APP"
same() { # $1 $2 screenshots, $3 $4 board rectangles (w h x y each) to compare
    local n
    local rect
    read -ra rect < <(on_screen "${@:3:4}")
    n=$(crop_diff "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" "${rect[@]}")
    [ "$n" = "0" ]
}
# File → Port 2 Mode, entry $1 of its submenu (0: Same as Port 1, then the modes in list order).
port2_mode() {
    open_file_menu
    xdotool key 2
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
    wait_for 5 menu_closed || fail "the menu did not close"
}

open_file_menu
xdotool key c # "Show Jumper &Caps on Photograph"
wait_for 5 menu_closed || fail "the menu did not close"
idle_shot both-rs232
port2_mode 5 # RS 485 Four Wire Mode
idle_shot port2-four-wire
same both-rs232 port2-four-wire "${JP1[@]}" || fail "port 2's own mode changed JP1's caps"
same both-rs232 port2-four-wire "${JP2[@]}" && fail "port 2's own mode left JP2's caps as they were"
[ -z "${E2E_SHOT_DIR:-}" ] || cp "$E2E_TMP/port2-four-wire.png" "$E2E_SHOT_DIR/mixed-ports.png"

check_window() {
    open_file_menu
    xdotool key "$1"
    wait_for 10 window_shown "$2" || fail "File → $1 opened no window named $2"
}
check_window j "Check Jumpers"
# A secondary window of the program: transient for the main window.
CHECK_WIN=$(app_window "Check Jumpers")
transient=$(xprop -id "$CHECK_WIN" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$transient" ] && [ $((transient)) -eq "$MAIN_WIN" ] ||
    fail "the Check Jumpers window is not transient for the main window ($transient, main $MAIN_WIN)"
/usr/bin/python3 "$HERE/atspi_check_jumpers.py" "$APP_PID" modes || fail "the Check Jumpers window (see above)"
if [ -n "${E2E_SHOT_DIR:-}" ]; then
    /usr/bin/python3 "$HERE/atspi_check_jumpers.py" "$APP_PID" shot || fail "setting caps for the screenshot"
    import -window "$(app_window "Check Jumpers")" "$E2E_SHOT_DIR/check-jumpers.png"
fi
/usr/bin/python3 "$HERE/atspi_check_jumpers.py" "$APP_PID" use || fail "Use for Port 1 (see above)"
wait_for 10 window_gone "Check Jumpers" || fail "Close left the window open"
# Opened again, it is the same window with the caps as they were left; Esc closes it.
check_window j "Check Jumpers"
[ "$(app_window "Check Jumpers")" = "$CHECK_WIN" ] || fail "the Check Jumpers window was made anew"
/usr/bin/python3 "$HERE/atspi_check_jumpers.py" "$APP_PID" kept || fail "the caps were not kept (see above)"
xdotool key Escape
wait_for 10 window_gone "Check Jumpers" || fail "Esc left the window open"

# Port 1 now in RS 485 Four Wire Mode as port 2: JP1 shows what JP2 showed, JP2 is unchanged,
# and JP2 stays so when it follows port 1 again.
idle_shot both-four-wire
same port2-four-wire both-four-wire "${JP2[@]}" || fail "JP2 changed with port 1's mode while it has its own"
same both-rs232 both-four-wire "${JP1[@]}" && fail "JP1 did not follow port 1's mode"
port2_mode 0 # Same as Port 1
idle_shot port2-follows
same both-four-wire port2-follows "${JP1[@]}" || fail "JP1 changed when port 2 followed port 1 again"
same both-four-wire port2-follows "${JP2[@]}" || fail "JP2's caps differ between its own and port 1's four-wire mode"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# German: the window by its German mnemonic, its names and advice.
env -u LC_ALL LANG=de_DE.UTF-8 "$APP" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
wait_for 30 xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Einrichtung\$" ||
    fail "no German main window: $(cat "$E2E_TMP/app.err")"
MAIN_WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Einrichtung\$" | head -n 1)
wait_for 10 window_shown "Anleitung zum Einstellprogramm" || fail "no German help window"
wmctrl -i -c "$(app_window "Anleitung zum Einstellprogramm")"
wait_for 10 window_gone "Anleitung zum Einstellprogramm" || fail "the German help window did not close"
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+d
wait_for 5 menu_open || fail "the German File menu did not open"
xdotool key p # "Jumper auf der Karte &prüfen…"
# xdotool matches window names byte by byte; the window is found by the accessible tree (its
# name with the umlaut) and, for the screenshot, by the start of its name.
/usr/bin/python3 "$HERE/atspi_check_jumpers.py" "$APP_PID" german || fail "the German window (see above)"
[ -z "${E2E_SHOT_DIR:-}" ] || import -window "$(app_window "Jumper pr.*")" "$E2E_SHOT_DIR/check-jumpers-de.png"
grep -v '^$' "$E2E_TMP/app.err" && fail "the German program wrote to stderr"
echo "1 passed, 0 failed"
