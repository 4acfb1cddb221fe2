#!/usr/bin/env bash
# The real program under Xvfb and openbox: a maximized window captioned "Setup" over the
# work area, the photograph drawn 1:1 where the centring rule puts it, and both ways of
# closing it ending the program with status 0.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_maximized "$APP" 1280 1024
outer_w=1280
outer_h=1024
# close_help_window (in start_maximized) closed it by openbox's Alt+F4 binding.

# The board centres itself on the window's outer size, in client coordinates below the menu bar.
# Rows 201 to 454 of the photograph lie under no highlight circle: they show the photograph itself.
left=$(( (outer_w - 600) / 2 ))
top=$(( (outer_h - 622) / 2 ))
# The part of the board the help window covered is repainted once it has closed.
photo_drawn() {
    screenshot "$E2E_TMP/main.png" && found=$(photo_menu_bar "$E2E_TMP/main.png" 1 $((cx + left)) $((cy + top)))
}
wait_for 10 photo_drawn || fail "the photograph is not drawn 1:1 at client ($left, $top) below the menu bar"
echo "photograph at client ($left, $top), menu bar $found px"

# "&Exit" from the keyboard ends the program with status 0.
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+f
wait_for 10 menu_open || fail "Alt+F opened no File menu"
xdotool key e
wait_for 10 sh -c "! kill -0 $APP_PID" || fail "Exit did not end the program"
wait "$APP_PID"; status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Exit"

# The close box (the window manager's close request) does the same.
# Alt+F4 closes the window openbox holds active: the main window, once the help window that
# opens by itself (and takes the focus) is there and the main window is active again.
start_app "$APP"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
wait_for 10 window_active "$MAIN_WIN" || fail "the main window $MAIN_WIN is not the active window: $(active_window)"
xdotool key --clearmodifiers alt+F4
wait_for 10 sh -c "! kill -0 $APP_PID" || fail "closing the window did not end the program"
wait "$APP_PID"; status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
