#!/usr/bin/env bash
# A highlight's popup under a real mouse: hovering opens it (a stay-on-top tool window) and lights
# the circle's group; leaving to the background closes it; moving from the circle into the popup
# keeps it open until the mouse leaves the popup; a click pins it until Done. Screenshots of the
# circles are compared with the idle board.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_app "$APP"
close_help_window
find_board

# Board-relative rectangles "w h x y" of the circles used here.
USB="81 104 148 520"
MODE1="121 63 152 136"
MODE2="129 57 379 143"
PARK_X=60
PARK_Y=900

# Prints "w h rootx rooty" of a board-relative rectangle.
on_screen() {
    echo "$1 $2 $((BOARD_X + $3)) $((BOARD_Y + $4))"
}
centre() {
    echo "$((BOARD_X + $3 + $1 / 2)) $((BOARD_Y + $4 + $2 / 2))"
}
park() {
    xdotool mousemove "$PARK_X" "$PARK_Y"
}
# Succeeds when every rectangle given differs from the idle screenshot ("lit") or equals it ("idle").
circles_are() {
    local want=$1 rect diff
    shift
    screenshot "$E2E_TMP/now.png"
    for rect in "$@"; do
        # shellcheck disable=SC2046
        diff=$(crop_diff "$E2E_TMP/idle.png" "$E2E_TMP/now.png" $(on_screen $rect))
        if [ "$want" = lit ]; then
            [ "$diff" != "0" ] && [ "$diff" -gt 50 ] || return 1
        else
            [ "$diff" = "0" ] || return 1
        fi
    done
}
has_state() {
    xprop -id "$1" _NET_WM_STATE _NET_WM_WINDOW_TYPE >"$E2E_TMP/props"
    grep _NET_WM_STATE_ABOVE "$E2E_TMP/props" >/dev/null || fail "popup $2 is not stay-on-top: $(cat "$E2E_TMP/props")"
    grep _NET_WM_WINDOW_TYPE_UTILITY "$E2E_TMP/props" >/dev/null || fail "popup $2 is not a tool window: $(cat "$E2E_TMP/props")"
}
# Leaves the mouse still for a second and checks the window is still there.
stays_open() {
    sleep 1
    window_shown "$1" || fail "$2"
}

park
sleep 0.5
window_gone "USB Connector" && window_gone "Mode Settings" || fail "a popup is open before any hover"
screenshot "$E2E_TMP/idle.png"

# Hover, then leave to the white background.
# shellcheck disable=SC2046
xdotool mousemove $(centre $USB)
wait_for 10 window_shown "USB Connector" || fail "hovering the USB circle opened no popup"
has_state "$(app_window "USB Connector")" "USB Connector"
wait_for 10 circles_are lit "$USB" || fail "the USB circle is not lit while hovered"
park
wait_for 10 window_gone "USB Connector" || fail "leaving the USB circle to the background did not close its popup"
wait_for 10 circles_are idle "$USB" || fail "the USB circle did not go back to its idle image"

# Hover one Mode circle: both light up; the popup opens where its panel was laid out.
# shellcheck disable=SC2046
xdotool mousemove $(centre $MODE1)
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT opened no popup"
POPUP=$(app_window "Mode Settings")
has_state "$POPUP" "Mode Settings"
wait_for 10 circles_are lit "$MODE1" "$MODE2" || fail "hovering ModeHLT did not light both Mode circles"
read -r px py pw ph < <(window_geometry "$POPUP")
dx=$((px - BOARD_X))
[ "$dx" -ge 605 ] && [ "$dx" -le 616 ] || fail "Mode Settings popup at board x $dx, expected about 610"
echo "Mode Settings popup at board ($dx, $((py - BOARD_Y))), ${pw}x$ph"

# Straight from the circle into the popup: it stays open; leaving the popup closes it.
xdotool mousemove $((px + 170)) $((py + 100))
stays_open "Mode Settings" "moving from the circle into the popup closed it"
park
wait_for 10 window_gone "Mode Settings" || fail "leaving the popup did not close it"
wait_for 10 circles_are idle "$MODE1" "$MODE2" || fail "the Mode circles did not go back to idle"

# A click pins the popup: leaving the circle and leaving the popup close nothing; Done closes it.
# shellcheck disable=SC2046
xdotool mousemove $(centre $MODE2)
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT2 opened no popup"
xdotool click 1
POPUP=$(app_window "Mode Settings")
read -r px py pw ph < <(window_geometry "$POPUP")
park
stays_open "Mode Settings" "leaving a clicked circle closed its popup"
xdotool mousemove $((px + 170)) $((py + 100))
sleep 0.5
park
stays_open "Mode Settings" "leaving a pinned popup closed it"
wait_for 10 circles_are lit "$MODE1" "$MODE2" || fail "the Mode circles are not lit while the popup is pinned"
# The popup was hidden and shown again: its X window may be a new one.
click_popup_button "$(app_window "Mode Settings")" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the pinned popup"
park
wait_for 10 circles_are idle "$MODE1" "$MODE2" "$USB" || fail "the circles did not go back to idle after Done"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
