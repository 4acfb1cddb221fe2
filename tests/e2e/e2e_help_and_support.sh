#!/usr/bin/env bash
# The help window opens by itself shortly after start-up, stays on top, and its Start button
# (Esc or Enter) hides it and opens the "Mode Settings" popup; the Help menu shows it again and
# shows the "Technical Support" window, which Esc hides.
source "$(dirname "$0")/lib.sh"
APP=$1
HELP="Instructions for Settings utility"

start_display
start_app "$APP"
xdotool mousemove 60 900

wait_for 3 window_shown "$HELP" || fail "the help window did not open within 3 s of the main window"
HELP_WIN=$(app_window "$HELP")
xprop -id "$HELP_WIN" _NET_WM_STATE >"$E2E_TMP/state"
grep _NET_WM_STATE_ABOVE "$E2E_TMP/state" >/dev/null || fail "the help window is not stay-on-top: $(cat "$E2E_TMP/state")"
read -r _ _ HW HH < <(window_geometry "$HELP_WIN")
window_gone "Mode Settings" || fail "the Mode Settings popup is open before the tour"

press_in() { # $1 window name, $2 key
    xdotool windowactivate --sync "$(app_window "$1")" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$2"
}
help_menu() { # $1 entry mnemonic
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+h
    wait_for 10 menu_open || fail "Alt+H opened no Help menu"
    xdotool key "$1"
}

# Esc: the help window hides and the tour opens "Mode Settings", pinned.
press_in "$HELP" Escape
wait_for 10 window_gone "$HELP" || fail "Esc did not hide the help window"
wait_for 10 window_shown "Mode Settings" || fail "Esc in the help window did not open Mode Settings"
sleep 1 # a pinned popup is one that does not close: it is given a second to do so
window_shown "Mode Settings" || fail "the tour's popup is not pinned"
click_popup_button "$(app_window "Mode Settings")" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the tour's popup"

# Help → "How to use this program" shows the same help window again; Enter presses Start.
help_menu o
wait_for 10 window_shown "$HELP" || fail "the Help menu did not show the help window again"
read -r _ _ w h < <(window_geometry "$(app_window "$HELP")")
[ "$w" = "$HW" ] && [ "$h" = "$HH" ] || fail "the help window came back ${w}x$h, was ${HW}x$HH"
press_in "$HELP" Return
wait_for 10 window_gone "$HELP" || fail "Enter did not hide the help window"
wait_for 10 window_shown "Mode Settings" || fail "Enter in the help window did not open Mode Settings"

# Help → "Technical Support"; Esc hides it.
help_menu t
wait_for 10 window_shown "Technical Support" || fail "the Help menu did not show Technical Support"
press_in "Technical Support" Escape
wait_for 10 window_gone "Technical Support" || fail "Esc did not hide Technical Support"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
