#!/usr/bin/env bash
# A Wayland session at 200 % (KWin headless at scale 2 with Xwayland), set up as Plasma sets it
# up when X11 programs are to scale themselves ("Apply scaling themselves", with Xft.dpi 192):
# the program, started as a desktop starts it, runs through X11 and its photograph reaches the
# screen with twice the pixels one for one, not scaled up by the compositor; its popups keep
# their places beside the board (e2e_wayland_xwayland checks those at scale 1).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
APP=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)

KWIN_SCALE=2 KWIN_XWAYLAND_SCALED=1 start_wayland_session xwayland
[ -n "$WAYLAND_DISPLAY" ] && [ -n "$DISPLAY" ] && [ -z "${QT_QPA_PLATFORM:-}" ] || fail "not a Wayland session with Xwayland"
read -r xw xh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
[ "$xw" -eq $((2 * W)) ] && [ "$xh" -eq $((2 * H)) ] || fail "Xwayland's screen is ${xw}x$xh, not the device pixels $((2 * W))x$((2 * H))"
echo "Xft.dpi: 192" | xrdb -merge
start_app "$APP"
close_help_window

# The larger photograph's top-left corner (60 x 120 device pixels: no circle covers it), found
# pixel for pixel in what KWin composes at its native resolution.
convert "$SRC/resources/board-2x.jpg" -crop 60x120+0+0 +repage -depth 8 "$E2E_TMP/corner.ppm"
board_found() {
    kwin_screenshot "$E2E_TMP/screen.ppm" $W $H || return 1
    read -r BOARD_X BOARD_Y < <(/usr/bin/python3 "$KWIN_SESSION" locate "$E2E_TMP/screen.ppm" "$E2E_TMP/corner.ppm")
}
wait_for 20 board_found || {
    convert "$E2E_TMP/screen.ppm" /tmp/morvex-wayland-scaled-failed.png
    fail "the photograph with twice the pixels is not on the screen one for one (screenshot: /tmp/morvex-wayland-scaled-failed.png)"
}
echo "photograph with twice the pixels at device pixel ($BOARD_X, $BOARD_Y)"
[ -z "${E2E_KEEP_SCREENSHOT:-}" ] || convert "$E2E_TMP/screen.ppm" "$E2E_KEEP_SCREENSHOT"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
