#!/usr/bin/env bash
# The real program under Xvfb and openbox: a maximized window captioned "Setup" over the
# work area, the photograph drawn 1:1 where the centring rule puts it, and both ways of
# closing it ending the program with status 0.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_app "$APP"

maximized() {
    local state
    state=$(xprop -id "$MAIN_WIN" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
wait_for 10 maximized || fail "main window not maximized"
read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
read -r fl fr ft fb < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_w=$((cw + fl + fr))
outer_h=$((ch + ft + fb))
[ "$outer_w" -eq 1280 ] && [ "$outer_h" -eq 1024 ] || fail "window frame ${outer_w}x${outer_h} is not the work area 1280x1024"

# The help window opens by itself over the board; close it (its close box) to see the board.
wait_for 10 xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Instructions for Settings utility$" ||
    fail "the help window did not open by itself"
HELP_WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Instructions for Settings utility$" | head -n 1)
xdotool windowactivate --sync "$HELP_WIN" >/dev/null 2>&1 || true
# Alt+F4 is the window manager's binding and closes the window it holds active when the key
# arrives: it is pressed once the manager reports the help window active.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1
}
help_active() {
    [ "$(active_window)" = "$(printf '0x%x' "$HELP_WIN")" ]
}
wait_for 10 help_active || fail "the help window $HELP_WIN is not the active window: $(active_window)"
xdotool key --clearmodifiers alt+F4
wait_for 10 sh -c "! xdotool search --all --onlyvisible --pid $APP_PID --name '^Instructions'" ||
    fail "help window did not close (active window: $(active_window), help window $HELP_WIN)"

# The board centres itself on the window's outer size, in client coordinates below the menu bar.
# Rows 201 to 454 of the photograph lie under no highlight circle: they show the photograph itself.
left=$(( (outer_w - 600) / 2 ))
top=$(( (outer_h - 622) / 2 ))
sleep 0.5
screenshot "$E2E_TMP/main.png"
found=$(photo_menu_bar "$E2E_TMP/main.png" 1 $((cx + left)) $((cy + top))) ||
    fail "the photograph is not drawn 1:1 at client ($left, $top) below the menu bar"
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
start_app "$APP"
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
wait_for 10 sh -c "! kill -0 $APP_PID" || fail "closing the window did not end the program"
wait "$APP_PID"; status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
