#!/usr/bin/env bash
# The category menus from the keyboard open their popups pinned; Previous and Next walk the
# popups in menu order; in the "Mode Settings" popup, clicks on the on-screen jumpers and choices
# in the mode list keep each other consistent.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display
start_app "$APP"
close_help_window
xdotool mousemove 60 900

open_from_menu() { # $1 menu mnemonic, $2 number of Down presses from the first entry, $3 window name
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "alt+$1"
    wait_for 5 menu_open || fail "Alt+$1 opened no menu"
    local i
    for ((i = 0; i < $2; i++)); do
        xdotool key Down
    done
    xdotool key Return
    wait_for 10 window_shown "$3" || fail "the menu entry did not open \"$3\""
}
# Clicks button $2 of popup $1 and checks that popup $3 replaces it.
step_to() {
    click_popup_button "$(app_window "$1")" "$2"
    wait_for 10 window_shown "$3" || fail "$2 in \"$1\" did not open \"$3\""
    wait_for 10 window_gone "$1" || fail "$2 did not close \"$1\""
}

# "&Options" → "USB Connector": the popup opens pinned (the mouse far away does not close it).
open_from_menu o 1 "USB Connector"
sleep 1 # a pinned popup is one that does not close: it is given a second to do so
window_shown "USB Connector" || fail "the popup opened from the menu is not pinned"
step_to "USB Connector" Next "I/O LED"
step_to "I/O LED" Previous "USB Connector"
step_to "USB Connector" Previous "LED info"
click_popup_button "$(app_window "LED info")" Done
wait_for 10 window_gone "LED info" || fail "Done did not close \"LED info\""

# "&Settings" → "Mode Settings", then the jumpers inside the popup.
open_from_menu s 0 "Mode Settings"
POPUP=$(app_window "Mode Settings")
wait_for 10 window_managed "$POPUP" || fail "the window manager did not take the Mode Settings popup on"
read -r PX PY PW PH < <(window_geometry "$POPUP")
echo "Mode Settings popup at ($PX, $PY), ${PW}x$PH"

# The jumpers and the list where the layout puts them in the panel (the panel fills the popup's
# client area from its top-left corner).
read -r COMBO_X COMBO_Y _ _ < <(panel_child ModePNL modeCOMBO)
MAROON="128,0,0"
GREY="128,128,128"
shot() {
    screenshot "$E2E_TMP/mode.png"
}
jumper_pixel() { # $1 panel x, $2 panel y
    pixel_at "$E2E_TMP/mode.png" $((PX + $1)) $((PY + $2))
}
click_jumper() {
    local x y w h
    read -r x y w h < <(panel_child ModePNL "$1")
    xdotool mousemove $((PX + x + w / 2)) $((PY + y + h / 2)) click 1
}
# Expected row: modeJMP cap (left/right as seen) and the five two-pin jumpers closed (1) or open (0).
jumpers_are() { # $1 cap side of modeJMP on screen (left|right), then ModeTx ModeRx Term TxRxPlus TxRxMinus
    local cap=$1 name want got i=2 x y
    shot
    for name in "${MODE_TWO_PIN[@]}"; do
        want=$GREY
        [ "${!i}" = 1 ] && want=$MAROON
        read -r x y < <(mode_jumper_pixel "$name")
        got=$(jumper_pixel "$x" "$y")
        [ "$got" = "$want" ] || { echo "$name is $got, expected $want" >&2; return 1; }
        i=$((i + 1))
    done
    # modeJMP: the cap covers the left pair of pins or the right pair.
    local left right
    read -r x y < <(mode_jumper_pixel modeJMP)
    left=$(jumper_pixel "$x" "$y")
    read -r x y < <(mode_jumper_pixel modeJMP right)
    right=$(jumper_pixel "$x" "$y")
    if [ "$cap" = right ]; then
        [ "$left" = "$GREY" ] && [ "$right" = "$MAROON" ] || { echo "modeJMP $left / $right" >&2; return 1; }
    else
        [ "$left" = "$MAROON" ] && [ "$right" = "$GREY" ] || { echo "modeJMP $left / $right" >&2; return 1; }
    fi
}
combo_text() { # $1 output file: the text part of the mode list
    shot
    convert "$E2E_TMP/mode.png" -crop "150x15+$((PX + COMBO_X + 4))+$((PY + COMBO_Y + 3))" +repage -depth 8 "$1"
}
same_image() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

# The start state is "RS 232 Mode": the cap beside "RS232" (on the right), every two-pin jumper open.
wait_for 5 jumpers_are right 0 0 0 0 0 || fail "start state is not RS 232 Mode"
combo_text "$E2E_TMP/rs232.ppm"

click_jumper ModeRx
wait_for 5 jumpers_are left 1 1 0 1 1 || fail "ModeRx did not set the two-wire jumpers"
combo_text "$E2E_TMP/after-rx.ppm"
same_image "$E2E_TMP/after-rx.ppm" "$E2E_TMP/rs232.ppm" && fail "ModeRx did not change the mode list"

click_jumper Term
wait_for 5 jumpers_are left 1 1 1 1 1 || fail "Term did not close"
combo_text "$E2E_TMP/after-term.ppm"
same_image "$E2E_TMP/after-term.ppm" "$E2E_TMP/after-rx.ppm" && fail "Term did not change the mode list"

# The list from the keyboard: Up to the first entry "RS 232 Mode" opens every two-pin jumper.
# The click gives the list the keyboard focus; the keys reach it while the popup is the active window.
xdotool mousemove $((PX + COMBO_X + 60)) $((PY + COMBO_Y + 10)) click 1
wait_for 5 window_active "$POPUP" || fail "the Mode Settings popup is not the active window: $(active_window)"
xdotool key Up Up Up Up Up Up Up
wait_for 5 jumpers_are right 0 0 0 0 0 || fail "choosing RS 232 Mode did not open the jumpers"
# Two entries down is "RS 485 Two Wire Mode": the same jumpers and the same list text as the ModeRx click.
xdotool key Down Down
wait_for 5 jumpers_are left 1 1 0 1 1 || fail "choosing RS 485 Two Wire Mode did not set its jumpers"
# Tab takes the focus off the list: it is drawn as after the ModeRx click.
xdotool key Tab
reads_as_after_rx() {
    combo_text "$E2E_TMP/two-wire.ppm" && same_image "$E2E_TMP/two-wire.ppm" "$E2E_TMP/after-rx.ppm"
}
wait_for 5 reads_as_after_rx ||
    fail "after the ModeRx click the list did not read \"RS 485 Two Wire Mode\""

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
