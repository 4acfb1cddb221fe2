#!/usr/bin/env bash
# A hover opens its popup also while another program's window is the active one: the user
# clicked into a terminal, then moves the pointer over the photograph. KWin keeps the utility
# windows of an application hidden while another application is active (its default), so a
# popup announced only as a utility window stayed hidden there, withdrawn to the iconic state.
# Each round activates the other program's window first, then rests the pointer on a circle:
# its popup must be mapped and viewable, in the normal state, then close when the pointer goes.
# Then the stacking and the focus must be what they were before the hover: the other program's
# window, which lies over part of the photograph, active again and above the main window (window
# managers raise the main window with a popup that takes the focus, and gave the focus to the
# main window when the popup closed).
# Usage: e2e_other_program_active.sh PROGRAM [openbox|icewm|kwin|mutter]
source "$(dirname "$0")/lib.sh"
APP=$1
WM=${2:-openbox}
SW=1366
SH=768
ROUNDS=4

# The circles hovered: name | circle (x y w h on the board) | popup caption.
CIRCLES=$(layout_circles | grep -E '^(ModeHLT|ioHighlight)\|' | cut -d'|' -f1-3)
PARK_X=2
PARK_Y=$((SH / 2))

other_is_active() {
    window_active "$OTHER"
}
# Whether window $1 is above window $2 in the window manager's stacking order (bottom to top).
above() {
    local w i=0 ia=0 ib=0
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
        i=$((i + 1))
        [ $((w)) -eq "$1" ] && ia=$i
        [ $((w)) -eq "$2" ] && ib=$i
    done
    [ "$ia" -gt 0 ] && [ "$ib" -gt 0 ] && [ "$ia" -gt "$ib" ]
}
other_active_and_above() {
    other_is_active && above "$OTHER" "$MAIN_WIN"
}
# The popup $1 is mapped, viewable and in the normal state (1), not iconic (3).
popup_viewable() {
    local w
    w=$(app_window "$1") && [ -n "$w" ] || return 1
    xwininfo -id "$w" | grep 'Map State: IsViewable' >/dev/null || return 1
    xprop -id "$w" WM_STATE | grep 'window state: Normal' >/dev/null
}

start_display "${SW}x${SH}x24" "$WM"
start_app "$APP"
close_help_window
find_board

# Another program's window over part of the photograph, away from the circles hovered and
# their popups (rows 201 to 454 of the photograph have no circle).
xmessage -geometry "200x60+$((BOARD_X + 20))+$((BOARD_Y + 260))" -name other other >/dev/null 2>&1 &
E2E_PIDS+=("$!")
wait_for 10 xdotool search --onlyvisible --classname "^other$" || fail "the other program's window did not appear"
OTHER=$(xdotool search --onlyvisible --classname "^other$" | head -n 1)

opened=0
for round in $(seq 1 "$ROUNDS"); do
    while IFS='|' read -r name circle caption; do
        read -r rx ry rw rh <<<"$circle"
        xdotool mousemove "$PARK_X" "$PARK_Y"
        wait_for 10 window_gone "$caption" || fail "\"$caption\" did not close when the pointer left"
        xdotool windowactivate "$OTHER" >/dev/null 2>&1 || wmctrl -i -a "$OTHER"
        wait_for 10 other_active_and_above || fail "$WM: the other program's window did not become active and raised"
        xdotool mousemove $((BOARD_X + rx + rw / 2)) $((BOARD_Y + ry + rh / 2))
        if ! wait_for 5 popup_viewable "$caption"; then
            w=$(xdotool search --all --pid "$APP_PID" --name "^$caption\$" | head -n 1)
            fail "$WM round $round: with another program active, hovering $name left \"$caption\" unshown ($(xprop -id "$w" WM_STATE _NET_WM_STATE 2>&1 | tr -s '\n\t' '  '))"
        fi
        opened=$((opened + 1))
        xdotool mousemove "$PARK_X" "$PARK_Y"
        wait_for 10 window_gone "$caption" || fail "\"$caption\" did not close when the pointer left"
        if ! wait_for 5 other_active_and_above; then
            fail "$WM round $round: after \"$caption\" closed, the active window is $(active_window) (the other program's is $OTHER), stacking: $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //') (main window $(printf '0x%x' "$MAIN_WIN"))"
        fi
    done <<<"$CIRCLES"
done
echo "$WM: $opened hovers with another program active, each popup shown, the other program active and above the main window again after each"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
