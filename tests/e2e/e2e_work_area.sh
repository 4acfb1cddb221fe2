#!/usr/bin/env bash
# The work area and the screen change under the running program: a panel appears at the top
# edge (its strut shrinks the work area) and goes again, the screen is resized through RandR
# to 1024x768 and to 800x600. Each time the main window's frame covers the window manager's
# new work area, maximized, and the photograph is drawn where the centring rule puts it for
# the new outer size. A popup opened afterwards is kept on the new, smaller screen.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display 1280x1024x24
start_app "$APP"
close_help_window

over_work_area() {
    local state
    state=$(xprop -id "$MAIN_WIN" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
        [ "$(frame_of "$MAIN_WIN")" = "$(work_area)" ]
}

board_in_place() { (find_board) >/dev/null 2>&1; }

check_window() {
    local what=$1
    wait_for 10 over_work_area || fail "$what: main window frame $(frame_of "$MAIN_WIN") is not the work area $(work_area)"
    wait_for 10 board_in_place || { [ -n "${E2E_SHOTS:-}" ] && screenshot "$E2E_SHOTS/fail.png"; find_board; fail "$what: the photograph is not in place"; }
    find_board
    echo "$what: work area $(work_area), frame $(frame_of "$MAIN_WIN"), photograph at ($BOARD_X, $BOARD_Y)"
}

check_window "start"

# One popup is shown before the screen changes ("LED info", which fits on any of the screens
# here), so that the window manager's frame of a popup window is known when the "Mode
# Settings" popup is built afterwards.
move_to_circle ledHLT
wait_for 10 window_shown "LED info" || fail "the LED info popup did not open"
xdotool mousemove 5 $((BOARD_Y + 300))
wait_for 10 window_gone "LED info" || fail "the LED info popup did not close"

# A panel along the top edge, 40 pixels high: an ordinary client window with a strut.
xmessage -geometry 1280x40+0+0 -name panel panel >/dev/null 2>&1 &
PANEL_PID=$!
E2E_PIDS+=("$PANEL_PID")
wait_for 10 xdotool search --onlyvisible --classname "^panel$" || fail "the panel window did not appear"
PANEL_WIN=$(xdotool search --onlyvisible --classname "^panel$" | head -n 1)
xprop -id "$PANEL_WIN" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0,0,40,0,0,0,0,0,0,1279,0,0"
wait_for 10 sh -c "xprop -root _NET_WORKAREA | grep '= 0, 40, 1280, 984'" || fail "the window manager did not take the panel's strut: $(work_area)"
check_window "panel at the top"

kill "$PANEL_PID"
wait_for 10 sh -c "xprop -root _NET_WORKAREA | grep '= 0, 0, 1280, 1024'" || fail "the work area did not come back: $(work_area)"
check_window "panel gone"

set_screen() {
    local w=$1 h=$2 modeline=$3
    # shellcheck disable=SC2086
    xrandr --newmode "${w}x${h}" $modeline 2>/dev/null || true
    xrandr --addmode screen "${w}x${h}" 2>/dev/null || true
    xrandr --output screen --mode "${w}x${h}" --fb "${w}x${h}"
    wait_for 10 sh -c "xdpyinfo | grep 'dimensions: *${w}x${h} '" || fail "the screen did not become ${w}x${h}"
}
set_screen 1024 768 "63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync"
check_window "screen 1024x768"
set_screen 800 600 "40.00 800 840 968 1056 600 601 605 628 +hsync +vsync"
check_window "screen 800x600"

# The "Mode Settings" popup opens where its panel was laid out, shifted as far as the board
# moved: client x = board left + 744 - 134, client y = board top + 97 - 98. On an 800x600
# screen that passes the right edge and the top edge; it must be kept on the screen.
read -r cx cy _ _ < <(window_geometry "$MAIN_WIN")
board_left=$((BOARD_X - cx))
move_to_circle ModeHLT
wait_for 10 window_shown "Mode Settings" || fail "the Mode Settings popup did not open"
POPUP=$(app_window "Mode Settings")
wait_for 10 window_managed "$POPUP" || fail "the window manager did not take the popup on"
read -r px py pw ph < <(frame_of "$POPUP")
echo "popup frame: $px $py $pw $ph"
read -r _ _ _ main_h < <(frame_of "$MAIN_WIN")
[ $((board_left + 744 - 134 + pw)) -gt 800 ] || fail "the popup would fit horizontally anyway: the case tests nothing"
[ $(((main_h - 622) / 2 + 97 - 98)) -lt 0 ] || fail "the popup would fit vertically anyway: the case tests nothing"
[ $((px + pw)) -eq 800 ] || fail "popup frame right edge $((px + pw)), not the screen's right edge 800"
[ "$py" -eq 0 ] || fail "popup frame top $py, not the screen's top edge 0"
kill -0 "$APP_PID" || fail "the program ended"
if grep . "$E2E_TMP/app.err" >&2; then
    fail "the program wrote to stderr"
fi
echo "1 passed, 0 failed"
