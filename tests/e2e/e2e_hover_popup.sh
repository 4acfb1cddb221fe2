#!/usr/bin/env bash
# A highlight's popup under a real mouse: hovering opens it (a stay-on-top tool window) and lights
# the circle's group; leaving to the background closes it; moving from the circle into the popup
# keeps it open until the mouse leaves the popup; a click pins it until Done. Screenshots of the
# circles are compared pixel for pixel with the board the reference tool shades for each state:
# idle; glowing while hovered with the popup active; lit while hovered with the popup inactive.
source "$(dirname "$0")/lib.sh"
APP=$1
REFERENCE_TOOL=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)

reference() {
    local out=$1
    shift
    "$REFERENCE_TOOL" "$SRC/resources/board.jpg" "$E2E_TMP/$out.ppm" "$@" || fail "reference tool failed for $out"
}
reference idle
reference usb-glow usbHLT=glow
reference mode-glow ModeHLT=glow ModeHLT2=glow
reference mode-lit ModeHLT=lit ModeHLT2=lit

start_display
start_app "$APP"
close_help_window
find_board

# Board-relative rectangles "w h x y" of the circles used here.
USB=$(circle usbHLT)
MODE1=$(circle ModeHLT)
MODE2=$(circle ModeHLT2)
PARK_X=60
PARK_Y=900

# Succeeds when every board-relative rectangle given shows on the screen exactly what the
# reference board $1 has there (the part on the photograph). Sets LAST_DIFF.
board_is() {
    local ref=$1 rect w h x y
    shift
    screenshot "$E2E_TMP/now.png"
    for rect in "$@"; do
        read -r w h x y <<<"$rect"
        [ $((y + h)) -le 622 ] || h=$((622 - y))
        convert "$E2E_TMP/now.png" -crop "${w}x${h}+$((BOARD_X + x))+$((BOARD_Y + y))" +repage -depth 8 "$E2E_TMP/now-crop.ppm"
        convert "$E2E_TMP/$ref.ppm" -crop "${w}x${h}+$x+$y" +repage -depth 8 "$E2E_TMP/ref-crop.ppm"
        LAST_DIFF=$(compare -metric AE "$E2E_TMP/now-crop.ppm" "$E2E_TMP/ref-crop.ppm" null: 2>&1 || true)
        [ "$LAST_DIFF" = "0" ] || return 1
    done
}
# Two reference boards differ inside a rectangle (so the test can tell the two states apart).
references_differ() {
    local w h x y
    read -r w h x y <<<"$3"
    convert "$E2E_TMP/$1.ppm" -crop "${w}x${h}+$x+$y" +repage -depth 8 "$E2E_TMP/ref-a.ppm"
    convert "$E2E_TMP/$2.ppm" -crop "${w}x${h}+$x+$y" +repage -depth 8 "$E2E_TMP/ref-b.ppm"
    [ "$(compare -metric AE "$E2E_TMP/ref-a.ppm" "$E2E_TMP/ref-b.ppm" null: 2>&1 || true)" != "0" ]
}
has_state() {
    xprop -id "$1" _NET_WM_STATE _NET_WM_WINDOW_TYPE >"$E2E_TMP/props"
    grep _NET_WM_STATE_ABOVE "$E2E_TMP/props" >/dev/null || fail "popup $2 is not stay-on-top: $(cat "$E2E_TMP/props")"
    grep _NET_WM_WINDOW_TYPE_UTILITY "$E2E_TMP/props" >/dev/null || fail "popup $2 is not a tool window: $(cat "$E2E_TMP/props")"
}
# Leaves the mouse still for a second and checks the window is still there (a popup that stays
# is one that does not close: there is nothing to wait for but time).
stays_open() {
    sleep 1
    window_shown "$1" || fail "$2"
}

references_differ mode-lit mode-glow "$MODE1" && references_differ idle mode-lit "$MODE2" ||
    fail "the reference boards cannot tell idle, lit and glow apart"
park
# Idle circles: none is hovered, so no popup is on its way.
wait_for 10 board_is idle "$USB" "$MODE1" "$MODE2" || fail "the circles are not idle before any hover ($LAST_DIFF pixels differ)"
window_gone "USB Connector" && window_gone "Mode Settings" || fail "a popup is open before any hover"

# Hover, then leave to the white background.
move_to_centre "$USB"
wait_for 10 window_shown "USB Connector" || fail "hovering the USB circle opened no popup"
has_state "$(app_window "USB Connector")" "USB Connector"
# The popup takes the focus: hovered with its popup active, the circle glows.
wait_for 10 board_is usb-glow "$USB" || fail "the USB circle does not glow while hovered ($LAST_DIFF pixels differ)"
park
wait_for 10 window_gone "USB Connector" || fail "leaving the USB circle to the background did not close its popup"
wait_for 10 board_is idle "$USB" || fail "the USB circle did not go back to its idle image ($LAST_DIFF pixels differ)"

# Hover one Mode circle: both light up; the popup opens where its panel was laid out.
move_to_centre "$MODE1"
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT opened no popup"
POPUP=$(app_window "Mode Settings")
has_state "$POPUP" "Mode Settings"
wait_for 10 board_is mode-glow "$MODE1" "$MODE2" || fail "hovering ModeHLT did not make both Mode circles glow ($LAST_DIFF pixels differ)"
read -r px py pw ph < <(window_geometry "$POPUP")
dx=$((px - BOARD_X))
[ "$dx" -ge 605 ] && [ "$dx" -le 616 ] || fail "Mode Settings popup at board x $dx, expected about 610"
echo "Mode Settings popup at board ($dx, $((py - BOARD_Y))), ${pw}x$ph"

# Straight from the circle into the popup: it stays open; leaving the popup closes it.
xdotool mousemove $((px + 170)) $((py + 100))
stays_open "Mode Settings" "moving from the circle into the popup closed it"
park
wait_for 10 window_gone "Mode Settings" || fail "leaving the popup did not close it"
wait_for 10 board_is idle "$MODE1" "$MODE2" || fail "the Mode circles did not go back to idle ($LAST_DIFF pixels differ)"

# A click pins the popup: leaving the circle and leaving the popup close nothing; Done closes it.
move_to_centre "$MODE2"
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT2 opened no popup"
xdotool click 1
POPUP=$(app_window "Mode Settings")
read -r px py pw ph < <(window_geometry "$POPUP")
park
stays_open "Mode Settings" "leaving a clicked circle closed its popup"
xdotool mousemove $((px + 170)) $((py + 100))
sleep 0.5 # the pointer rests in the pinned popup a moment, as a person's would, before it leaves
park
stays_open "Mode Settings" "leaving a pinned popup closed it"
wait_for 10 board_is mode-glow "$MODE1" "$MODE2" || fail "the Mode circles do not glow while the pinned popup is active ($LAST_DIFF pixels differ)"
# A click on the main window's background makes it the active window: the pinned popup stays,
# inactive, and the circles, still hovered, are lit.
xdotool click 1
wait_for 10 board_is mode-lit "$MODE1" "$MODE2" || fail "the Mode circles are not lit while the pinned popup is inactive ($LAST_DIFF pixels differ)"
window_shown "Mode Settings" || fail "a click on the main window closed the pinned popup"
# The popup was hidden and shown again: its X window may be a new one.
click_popup_button "$(app_window "Mode Settings")" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the pinned popup"
park
wait_for 10 board_is idle "$MODE1" "$MODE2" "$USB" || fail "the circles did not go back to idle after Done ($LAST_DIFF pixels differ)"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
