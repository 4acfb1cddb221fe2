#!/usr/bin/env bash
# A Wayland session with Xwayland (KWin run headless with --xwayland), the program started as a
# desktop starts it: both DISPLAY and WAYLAND_DISPLAY set, no platform chosen. It runs through
# X11, so it places its windows itself: the "Mode Settings" popup, opened through the
# accessibility tree, stands where its panel was laid out in the main window, beside the board,
# shifted as far as the board moved when it centred itself, and stays on top.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
APP=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

start_wayland_session xwayland
[ -n "$WAYLAND_DISPLAY" ] && [ -n "$DISPLAY" ] && [ -z "${QT_QPA_PLATFORM:-}" ] || fail "not a Wayland session with Xwayland"
# The main window is an X11 window of the program's process: it went through Xwayland.
start_app "$APP"
echo "main window 0x$(printf %x "$MAIN_WIN") on the X display $DISPLAY"

# Where the board is: the photograph found on the screen as KWin composes it (its top 60 rows
# at the left edge: no circle covers them, and the centred help window and the shadow a
# decoration theme casts around it leave them clear).
convert "$SRC/resources/board.jpg" -crop 30x60+0+0 +repage -depth 8 "$E2E_TMP/left.ppm"
board_found() {
    kwin_screenshot "$E2E_TMP/screen.ppm" $W $H || return 1
    read -r BOARD_X BOARD_Y < <(/usr/bin/python3 "$KWIN_SESSION" locate "$E2E_TMP/screen.ppm" "$E2E_TMP/left.ppm") ||
        return 1
}
wait_for 20 board_found || { convert "$E2E_TMP/screen.ppm" /tmp/morvex-xwayland-failed.png; fail "the photograph is not on the screen (screenshot: /tmp/morvex-xwayland-failed.png)"; }
read -r MX MY MW MH < <(window_geometry "$MAIN_WIN")
echo "main window client area ($MX, $MY) ${MW}x$MH, photograph at ($BOARD_X, $BOARD_Y)"

/usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Mode Settings" || fail "could not press the Mode Settings circle"
wait_for 10 window_shown "Mode Settings" || fail "pressing the Mode Settings circle opened no popup"
POPUP=$(app_window "Mode Settings")
# The window manager may still move a new window once after mapping it.
wait_for 10 window_managed "$POPUP" || fail "the window manager did not take the popup on"
read -r px py pw ph < <(window_geometry "$POPUP")
read -r fl fr ft fb < <(xprop -id "$POPUP" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_x=$((px - fl))
outer_y=$((py - ft))
echo "Mode Settings popup: outer ($outer_x, $outer_y), client ${pw}x$ph, frame $fl $fr $ft $fb"

# The layout rule: the popup's outer left is the board's Left in the main window's client area
# plus 610 (its panel laid out at 744, the board designed at 134), its top the board's Top less
# 1; client-area numbers used as screen coordinates. The board's Top is counted below the menu
# bar, whose height is not known here: 14 to 40 pixels, as fonts go.
board_left=$((BOARD_X - MX))
want_x=$((board_left + 610))
[ $((outer_x - want_x)) -ge -2 ] && [ $((outer_x - want_x)) -le 2 ] ||
    fail "the popup's outer left is $outer_x, the layout rule puts it at $want_x"
top_max=$((BOARD_Y - MY - 14 - 1))
top_min=$((BOARD_Y - MY - 40 - 1))
[ "$outer_y" -ge "$top_min" ] && [ "$outer_y" -le "$top_max" ] ||
    fail "the popup's outer top is $outer_y, the layout rule puts it between $top_min and $top_max"
[ "$outer_x" -ge $((BOARD_X + 600)) ] || fail "the popup covers the board (left edge $outer_x, board right edge $((BOARD_X + 600)))"
xprop -id "$POPUP" _NET_WM_STATE | grep _NET_WM_STATE_ABOVE >/dev/null || fail "the popup is not kept on top"
[ -n "${E2E_KEEP_SCREENSHOT:-}" ] && kwin_screenshot "$E2E_TMP/popup.ppm" $W $H && convert "$E2E_TMP/popup.ppm" "$E2E_KEEP_SCREENSHOT"
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
