#!/usr/bin/env bash
# The window manager restarts or is replaced while the program runs, with one popup pinned
# and one open under the pointer: openbox restarts itself (--replace), then openbox ends and
# icewm takes over, then icewm ends and jwm takes over. After each change the program still runs,
# its main window is maximized over the new manager's work area (its frame covers it and its
# client area lies within it), both popups
# are still shown, kept above (_NET_WM_STATE_ABOVE) and stacked over the main window, and
# the program still answers: the pinned popup's Done button closes it, a hover opens a popup.
# Last, a popup closed while the manager is stopped stays closed when the manager is killed.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_app "$APP"
close_help_window
find_board

# Maximized: the frame covers the work area and the client area lies within it (a manager may
# put a maximized window's borders outside the screen, as icewm does).
maximized_over_work_area() {
    local state wx wy ww wh fx fy fw fh cx cy cw ch
    state=$(xprop -id "$MAIN_WIN" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || return 1
    read -r wx wy ww wh < <(work_area)
    read -r fx fy fw fh < <(frame_of "$MAIN_WIN")
    read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
    ((fx <= wx && fy <= wy && fx + fw >= wx + ww && fy + fh >= wy + wh)) || return 1
    ((cx >= wx && cy >= wy && cx + cw <= wx + ww && cy + ch <= wy + wh))
}
# Succeeds when window $1 is kept above and stacked over the main window.
above_main() {
    xprop -id "$1" _NET_WM_STATE | grep _NET_WM_STATE_ABOVE >/dev/null || return 1
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local i=0 main_at=-1 win_at=-1 w
    for w in $stacking; do
        [ $((w)) -eq $((MAIN_WIN)) ] && main_at=$i
        [ $((w)) -eq $(($1)) ] && win_at=$i
        i=$((i + 1))
    done
    [ "$main_at" -ge 0 ] && [ "$win_at" -gt "$main_at" ]
}

# "Mode Settings" pinned by a click; "LED info" open while the pointer rests on its circle.
move_to_circle ModeHLT
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT opened no popup"
xdotool click 1
move_to_circle ledHLT
wait_for 10 window_shown "LED info" || fail "the LED info popup did not open"
PINNED=$(app_window "Mode Settings")

check_all() {
    local what=$1
    kill -0 "$APP_PID" 2>/dev/null || fail "$what: the program ended"
    wait_for 15 maximized_over_work_area ||
        fail "$what: main window frame $(frame_of "$MAIN_WIN"), client $(window_geometry "$MAIN_WIN"), not maximized over the work area $(work_area)"
    # The popup under the pointer may close and open again (new native window) as the frames
    # under the pointer come and go; it must be shown once the new manager has settled.
    local name
    for name in "Mode Settings" "LED info"; do
        wait_for 10 window_shown "$name" || fail "$what: the popup \"$name\" is not shown"
        wait_for 10 above_main "$(app_window "$name")" || fail "$what: the popup \"$name\" is not above the main window"
    done
    [ "$(app_window "Mode Settings")" = "$PINNED" ] || fail "$what: the pinned popup closed"
    echo "$what: work area $(work_area), main window frame $(frame_of "$MAIN_WIN"), client $(window_geometry "$MAIN_WIN"), both popups above it"
}
check_all "openbox"

# Starts window manager "$@" and waits until it manages the screen (its own check window).
take_over() {
    local old
    old=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    "$@" >"$E2E_TMP/wm.log" 2>&1 &
    WM_PID=$!
    E2E_PIDS+=("$WM_PID")
    new_wm_ready() {
        local now
        now=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
        [ -n "$now" ] && [ "$now" != "$old" ] && xprop -root _NET_WORKAREA | grep '=' >/dev/null
    }
    wait_for 20 new_wm_ready || { cat "$E2E_TMP/wm.log" >&2; fail "$1 did not take over the screen"; }
}

take_over openbox --replace --sm-disable
check_all "openbox restarted"

kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
take_over icewm
check_all "icewm"

kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
take_over jwm
check_all "jwm"

# Still answering: Done closes the pinned popup; a hover opens the "I/O LED" popup.
click_popup_button "$PINNED" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the pinned popup"
move_to_circle ioHighlight
wait_for 10 window_shown "I/O LED" || fail "hovering a circle opens no popup"

# A popup closed just before its window manager ends, which had no time to let go of it: the X
# server gives the manager's windows back mapped, this one too. It must stay closed.
IO_LED=$(app_window "I/O LED")
kill -STOP "$WM_PID"
xdotool mousemove 2 512 # off the circle: the program hides the popup; the manager does not see it
unmapped() { xwininfo -id "$1" | grep 'Map State: IsUnMapped' >/dev/null; }
wait_for 10 unmapped "$IO_LED" || fail "the popup did not close with the pointer off its circle"
kill -KILL "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
# The server gives the manager's windows back (the main window's parent is the root again); the
# popup must not come back: it is given a second to.
parent_is_root() { xwininfo -tree -id "$MAIN_WIN" | grep 'Parent window id:.*(the root window)' >/dev/null; }
wait_for 10 parent_is_root || fail "the main window was not given back to the root window"
sleep 1
xwininfo -id "$IO_LED" | grep 'Map State: IsUnMapped' >/dev/null ||
    fail "the popup closed as the window manager ended is on the screen again: $(xwininfo -id "$IO_LED" | grep 'Map State')"
take_over openbox --sm-disable
# The new manager frames the main window anew (its parent a frame, not the root).
framed() { ! parent_is_root && window_managed "$MAIN_WIN"; }
wait_for 10 framed || fail "the new window manager did not frame the main window"
find_board
move_to_circle ledHLT
wait_for 10 window_shown "LED info" || fail "after the window manager ended, hovering a circle opens no popup"
echo "a popup closed as its window manager ended stayed closed; a hover opens a popup under the next manager"
if grep . "$E2E_TMP/app.err" >&2; then
    fail "the program wrote to stderr"
fi
echo "1 passed, 0 failed"
