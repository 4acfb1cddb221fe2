#!/usr/bin/env bash
# Leaving a popup and showing it again, under a real window manager: a popup entered from its
# circle stays open while the pointer crosses its frame and closes exactly when the pointer is
# outside the frame, going up through the title bar or sideways through the border in 1 px
# steps, and its group goes back to the idle image. Every hover activates the popup: the third
# hover of a circle shows the glow image (not the lit one) and the popup has the keyboard focus.
# Usage: e2e_popup_leave.sh PROGRAM [openbox|icewm]
source "$(dirname "$0")/lib.sh"
APP=$1
WM=${2:-openbox}

start_display 1280x1024x24 "$WM"
start_app "$APP"
close_help_window
find_board

COMM=$(circle commLedHighlight) # "w h x y" on the board
USB=$(circle usbHLT)
PARK_X=2
PARK_Y=500

# Number of pixels of circle $2 that differ between screenshots $1 and the current screen.
circle_diff() {
    screenshot "$E2E_TMP/now.png"
    local rect
    read -ra rect < <(on_screen "$2")
    crop_diff "$1" "$E2E_TMP/now.png" "${rect[@]}"
}
circle_matches() {
    [ "$(circle_diff "$1" "$2")" = "0" ]
}
# Sets OL OT OW OH (outer rectangle, from the frame the window manager reports) and CX CY CW CH.
measure() {
    local l r t b
    read -r CX CY CW CH < <(window_geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    [ -n "$b" ] || fail "no frame extents for the popup"
    OL=$((CX - l))
    OT=$((CY - t))
    OW=$((CW + l + r))
    OH=$((CH + t + b))
}
# Hovers the Comm LEDs circle, then moves straight into its popup (which pins it until left).
enter_comm_popup() {
    move_to_centre "$COMM"
    wait_for 10 window_shown "Comm LEDs" || fail "hovering the Comm LEDs circle opened no popup"
    POPUP=$(app_window "Comm LEDs")
    measure "$POPUP"
    xdotool mousemove $((CX + CW / 2)) $((CY + CH / 2))
    sleep 0.5 # a popup that stays is one that does not close: it is given half a second to close
    window_shown "Comm LEDs" || fail "moving from the circle into the popup closed it"
}
stays_open() {
    sleep 0.5 # a popup that stays is one that does not close: it is given half a second to close
    window_shown "Comm LEDs" || fail "$1"
}

park
settled_screenshot "$E2E_TMP/idle.png"

# Up through the title bar, one pixel at a time.
enter_comm_popup
echo "$WM: Comm LEDs popup frame at ($OL, $OT), outer ${OW}x$OH; client at ($CX, $CY)"
x=$((CX + CW / 2))
for ((y = CY + 4; y >= OT; y--)); do
    xdotool mousemove "$x" "$y"
    [ "$y" -ne $((CY - 1)) ] || stays_open "the popup closed when the pointer entered its title bar (y $y)"
done
stays_open "the popup closed while the pointer was on the top row of its frame (y $OT)"
xdotool mousemove "$x" $((OT - 1))
wait_for 5 window_gone "Comm LEDs" || fail "leaving the popup upward through its title bar did not close it"
wait_for 10 circle_matches "$E2E_TMP/idle.png" "$COMM" || fail "the Comm LEDs circle did not go back to its idle image"
echo "$WM: closed when the pointer reached y $((OT - 1)), one pixel above the frame"

# Sideways through the right border, one pixel at a time.
park
enter_comm_popup
y=$((CY + CH / 2))
right=$((OL + OW)) # the first column outside the frame
for ((x = CX + CW - 3; x < right; x++)); do
    xdotool mousemove "$x" "$y"
done
stays_open "the popup closed while the pointer was on its right border (x $((right - 1)))"
xdotool mousemove "$right" "$y"
wait_for 5 window_gone "Comm LEDs" || fail "leaving the popup sideways through its border did not close it"
wait_for 10 circle_matches "$E2E_TMP/idle.png" "$COMM" || fail "the Comm LEDs circle did not go back to its idle image"
echo "$WM: closed when the pointer reached x $right, one pixel right of the frame"

# The glow image is what the circle shows while its popup is the active window; the lit image
# what it shows while hovered with the main window active.
park
move_to_centre "$USB"
wait_for 10 window_shown "USB Connector" || fail "hovering the USB circle opened no popup"
popup_active() {
    [ "$(xdotool getactivewindow)" = "$(app_window "USB Connector")" ]
}
wait_for 10 popup_active || fail "the USB popup is not the active window on its first show"
settled_screenshot "$E2E_TMP/glow.png"
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
wait_for 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $MAIN_WIN ]" || fail "the main window could not be activated"
settled_screenshot "$E2E_TMP/lit.png"
window_shown "USB Connector" || fail "activating the main window closed the hovered circle's popup"
read -ra USB_ON_SCREEN < <(on_screen "$USB")
[ "$(crop_diff "$E2E_TMP/glow.png" "$E2E_TMP/lit.png" "${USB_ON_SCREEN[@]}")" -gt 50 ] ||
    fail "the circle looks the same with its popup active and with the main window active"
[ "$(crop_diff "$E2E_TMP/idle.png" "$E2E_TMP/lit.png" "${USB_ON_SCREEN[@]}")" -gt 50 ] ||
    fail "the hovered circle shows its idle image"
park
wait_for 10 window_gone "USB Connector" || fail "leaving the USB circle did not close its popup"

for hover in 2 3; do
    wait_for 10 circle_matches "$E2E_TMP/idle.png" "$USB" || fail "the USB circle did not go back to idle"
    move_to_centre "$USB"
    wait_for 10 window_shown "USB Connector" || fail "hover $hover of the USB circle opened no popup"
    wait_for 10 popup_active || fail "the USB popup is not the active window on hover $hover"
    wait_for 10 circle_matches "$E2E_TMP/glow.png" "$USB" ||
        fail "hover $hover: the USB circle does not show its glow image ($(circle_diff "$E2E_TMP/lit.png" "$USB") pixels differ from the lit one)"
    POPUP=$(app_window "USB Connector")
    [ "$(xdotool getwindowfocus)" = "$POPUP" ] || fail "hover $hover: the keyboard focus is on window $(xdotool getwindowfocus), not the popup $POPUP"
    [ "$hover" -eq 3 ] || park
    [ "$hover" -eq 3 ] || wait_for 10 window_gone "USB Connector" || fail "leaving the USB circle did not close its popup"
done
echo "$WM: the third hover glows and the popup has the keyboard focus"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
