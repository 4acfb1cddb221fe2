#!/usr/bin/env bash
# A Wayland session without X (no Xwayland), under KWin run headless: the program runs natively
# on Wayland. The photograph reaches the screen as the compositor composes it, pixel for pixel;
# hovering a circle opens its popup;
# the compositor places the popup, so it stays open until the pointer reaches it, and closes when
# the pointer enters another circle or the board is clicked;
# the "Mode Settings" popup, opened through the accessibility tree, shows its on-screen jumpers;
# Help → Technical Support opens its window; after a click on the main window the popup,
# the help and the technical-support window are all still above it; the popup's own caption
# moves it and its close box closes it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
APP=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

start_wayland_session
[ -z "${DISPLAY:-}" ] || fail "an X display is set: $DISPLAY"
"$APP" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
# The windows as KWin reports them: "stack|caption|pid|x,y,w,h|transient for|active|client
# x,y,w,h", the first rectangle the frame (a decoration theme such as Breeze frames windows).
window_line() {
    kwin_window "$1" | awk -F'|' -v pid="$APP_PID" '$3 == pid'
}
shown() { [ -n "$(window_line "$1")" ]; }
field() { window_line "$1" | cut -d'|' -f"$2"; }
wait_for 30 shown "Setup" || {
    cat "$E2E_TMP/app.err" >&2
    fail "no main window on the compositor"
}
wait_for 20 shown "Instructions for Settings utility" || fail "the help window did not open by itself"
echo "windows: $(kwin_windows | tr '\n' ';')"

# The photograph: two strips of its top 60 rows (no circle there), at the left and right edges,
# found on the screen exactly as libjpeg decodes them, side by side as in the picture. The
# centred help window and the shadow a decoration theme (Breeze) casts around it leave them clear.
convert "$SRC/resources/board.jpg" -crop 30x60+0+0 +repage -depth 8 "$E2E_TMP/left.ppm"
convert "$SRC/resources/board.jpg" -crop 30x60+570+0 +repage -depth 8 "$E2E_TMP/right.ppm"
photo_on_screen() {
    kwin_screenshot "$E2E_TMP/screen.ppm" $W $H || return 1
    read -r LX LY < <(/usr/bin/python3 "$KWIN_SESSION" locate "$E2E_TMP/screen.ppm" "$E2E_TMP/left.ppm") || return 1
    read -r RX RY < <(/usr/bin/python3 "$KWIN_SESSION" locate "$E2E_TMP/screen.ppm" "$E2E_TMP/right.ppm") || return 1
    [ "$RX" -eq $((LX + 570)) ] && [ "$RY" -eq "$LY" ]
}
wait_for 20 photo_on_screen || {
    convert "$E2E_TMP/screen.ppm" "$E2E_TMP/failed.png" 2>/dev/null && cp "$E2E_TMP/failed.png" /tmp/morvex-wayland-native-failed.png
    fail "the photograph is not on the screen (screenshot: /tmp/morvex-wayland-native-failed.png)"
}
BOARD_X=$LX
BOARD_Y=$LY
echo "photograph on the screen at ($BOARD_X, $BOARD_Y)"

# Hover: the pointer onto the USB circle (usbHLT in the layout) opens its popup, wherever the
# compositor puts it. The compositor places every window itself, so the popup stays open when the
# pointer leaves the circle: the pointer can reach it, wherever it is. Entering another circle
# closes it (and opens that circle's popup); so does a click on the board.
# A real pointer arrives in steps: onto the main window's empty corner, then onto the circle.
read -r USB_CX USB_CY < <(centre "$(circle usbHLT)")
kwin_move 10 $((H - 10)) $((USB_CX - 10)) $((USB_CY - 7)) "$USB_CX" "$USB_CY" || fail "the pointer could not be moved"
wait_for 10 shown "USB Connector" || fail "hovering the USB circle opened no popup"
IFS=, read -r UX UY UW UH < <(field "USB Connector" 4)
kwin_move $((UX + UW / 2)) $((UY + UH / 2)) $((UX + UW / 2 + 5)) $((UY + UH / 2 + 5)) ||
    fail "the pointer could not be moved"
# That the popup stays open is something not happening: it is given half a second to close.
sleep 0.5
shown "USB Connector" || fail "the USB popup closed when the pointer went from its circle to the popup at ($UX, $UY)"
echo "hover: the pointer reached the USB Connector popup at ($UX, $UY) ${UW}x$UH"
# The LED info circle.
read -r LED_CX LED_CY < <(centre "$(circle ledHLT)")
kwin_move "$LED_CX" "$LED_CY" || fail "the pointer could not be moved"
wait_for 10 shown "LED info" || fail "hovering the LED info circle opened no popup"
wait_for 10 test -z "$(window_line "USB Connector")" || fail "entering another circle did not close the USB popup"
# A click on the photograph away from every circle (board 20, 300, which the layout confirms)
# and window.
while IFS='|' read -r name rect _; do
    read -r x y w h <<<"$rect"
    [ 20 -lt "$x" ] || [ 20 -ge $((x + w)) ] || [ 300 -lt "$y" ] || [ 300 -ge $((y + h)) ] ||
        fail "board (20, 300) lies in the circle $name"
done < <(layout_circles)
kwin_click $((BOARD_X + 20)) $((BOARD_Y + 300)) || fail "the click could not be sent"
wait_for 10 test -z "$(window_line "LED info")" || fail "a click on the board did not close the LED info popup"
echo "hover: another circle and a click on the board closed the popups"

# The "Mode Settings" popup through the accessibility tree: it opens pinned and shows the jumpers
# of the start state "RS 232 Mode": every two-pin jumper open (grey pins), the three-pin jumper's
# cap (maroon) on its right pair. Jumper tops in the panel, which fills the popup's client area
# from the bottom-left corner of the popup's own caption.
/usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Mode Settings" || fail "could not press the Mode Settings circle"
wait_for 10 shown "Mode Settings" || fail "pressing the Mode Settings circle opened no popup"
IFS=, read -r PX PY PW PH < <(field "Mode Settings" 7)
echo "Mode Settings popup's client area at ($PX, $PY), ${PW}x$PH"
MAROON="128,0,0"
GREY="128,128,128"
# The popup draws its caption at the top of its surface: a band of one colour, measured on the
# screen right of the title, down to where the panel begins.
caption_height() {
    local band y
    band=$(pixel_at "$E2E_TMP/popup.ppm" $((PX + PW - 50)) "$PY")
    for ((y = 1; y < 60; y++)); do
        [ "$(pixel_at "$E2E_TMP/popup.ppm" $((PX + PW - 50)) $((PY + y)))" = "$band" ] || { echo $y; return; }
    done
    echo 0
}
pixel() { pixel_at "$E2E_TMP/popup.ppm" $((PX + $1)) $((PY + CAPTION + $2)); }
jumpers_drawn() {
    kwin_screenshot "$E2E_TMP/popup.ppm" $W $H || return 1
    CAPTION=$(caption_height)
    [ "$CAPTION" -ge 16 ] && [ "$CAPTION" -le 40 ] || { echo "no caption band at the popup's top: $CAPTION" >&2; return 1; }
    local name got x y left right
    for name in "${MODE_TWO_PIN[@]}"; do
        read -r x y < <(mode_jumper_pixel "$name")
        got=$(pixel "$x" "$y")
        [ "$got" = "$GREY" ] || { echo "$name: $got, expected $GREY" >&2; return 1; }
    done
    read -r x y < <(mode_jumper_pixel modeJMP)
    left=$(pixel "$x" "$y")
    read -r x y < <(mode_jumper_pixel modeJMP right)
    right=$(pixel "$x" "$y")
    [ "$left" = "$GREY" ] && [ "$right" = "$MAROON" ] || { echo "three-pin jumper: $left / $right" >&2; return 1; }
}
wait_for 10 jumpers_drawn || {
    convert "$E2E_TMP/popup.ppm" /tmp/morvex-wayland-native-failed.png 2>/dev/null || true
    fail "the popup's jumpers are not drawn (screenshot: /tmp/morvex-wayland-native-failed.png)"
}
[ -n "${E2E_KEEP_SCREENSHOT:-}" ] && convert "$E2E_TMP/popup.ppm" "$E2E_KEEP_SCREENSHOT"

# Help → Technical Support, chosen through the accessibility tree, opens the third kind of
# secondary window.
/usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Technical Support" || fail "could not choose Help → Technical Support"
wait_for 10 shown "Technical Support" || fail "Help → Technical Support opened no window"

# Every secondary window is transient for the main window.
SECONDARY=("Mode Settings" "Instructions for Settings utility" "Technical Support")
for caption in "${SECONDARY[@]}"; do
    [ "$(field "$caption" 5)" = "Setup" ] || fail "$caption is not transient for the main window: $(window_line "$caption")"
done

# A click on the main window where no other window lies (its bottom-left corner, outside the
# board): the main window becomes active, and every secondary window stays above it.
inside() { # $1 "x,y,w,h", $2 x, $3 y
    local x y w h
    IFS=, read -r x y w h <<<"$1"
    [ "$2" -ge "$x" ] && [ "$2" -lt $((x + w)) ] && [ "$3" -ge "$y" ] && [ "$3" -lt $((y + h)) ]
}
IFS=, read -r MX MY _ MH < <(field "Setup" 4)
CX=$((MX + 10))
CY=$((MY + MH - 10))
for caption in "${SECONDARY[@]}"; do
    ! inside "$(field "$caption" 4)" $CX $CY || fail "$caption covers the place chosen for the click ($CX, $CY)"
done
[ "$(field "Setup" 6)" = false ] || fail "the main window is active before the click"
kwin_click $CX $CY || fail "the click could not be sent"
wait_for 10 test "$(field "Setup" 6)" = true || fail "the click did not activate the main window"
echo "after the click: $(kwin_windows | tr '\n' ';')"
main_stack=$(field "Setup" 1)
for caption in "${SECONDARY[@]}"; do
    shown "$caption" || fail "$caption was hidden by a click on the main window"
    [ "$(field "$caption" 1)" -gt "$main_stack" ] || fail "$caption is below the main window after a click on it"
done

# The popups draw their own caption here, the title in full and a close box: the compositor
# frames them not at all (its frame is the client area), a drag on the caption moves the
# popup, one on its corner resizes it, the close box closes it.
popup_frame=$(field "Mode Settings" 4)
[ "$popup_frame" = "$(field "Mode Settings" 7)" ] ||
    fail "the compositor put a frame around the Mode Settings popup: $(window_line "Mode Settings")"
IFS=, read -r PX PY PW PH <<<"$popup_frame"
kwin_drag $((PX + 40)) $((PY + 8)) $((PX + 140)) $((PY + 68)) || fail "the drag could not be sent"
moved() {
    local x y
    IFS=, read -r x y _ _ < <(field "Mode Settings" 4)
    # The compositor may snap the window a few pixels to an edge near where it was dropped.
    [ $((x - PX)) -ge 85 ] && [ $((x - PX)) -le 115 ] && [ $((y - PY)) -ge 45 ] && [ $((y - PY)) -le 75 ]
}
wait_for 5 moved || fail "dragging the caption did not move the popup: $popup_frame → $(field "Mode Settings" 4)"
IFS=, read -r PX PY PW PH < <(field "Mode Settings" 4)
echo "caption: the popup moved to ($PX, $PY) by its caption"
# Its bottom-right corner, 2 pixels in, dragged 40 right and 30 down: the popup grows.
kwin_drag $((PX + PW - 2)) $((PY + PH - 2)) $((PX + PW + 38)) $((PY + PH + 28)) || fail "the drag could not be sent"
grown() {
    local x y w h
    IFS=, read -r x y w h < <(field "Mode Settings" 4)
    [ "$x,$y" = "$PX,$PY" ] && [ $((w - PW)) -ge 30 ] && [ $((h - PH)) -ge 20 ]
}
wait_for 5 grown || fail "dragging the popup's corner did not resize it: ${PW}x$PH → $(field "Mode Settings" 4)"
IFS=, read -r PX PY PW PH < <(field "Mode Settings" 4)
echo "caption: the corner resized the popup to ${PW}x$PH"
if [ -n "${E2E_KEEP_SCREENSHOT:-}" ]; then
    kwin_screenshot "$E2E_TMP/caption.ppm" $W $H && convert "$E2E_TMP/caption.ppm" "${E2E_KEEP_SCREENSHOT%.png}-caption.png"
fi
kwin_click $((PX + PW - 11)) $((PY + 11)) || fail "the click could not be sent"
wait_for 10 test -z "$(window_line "Mode Settings")" || fail "the close box did not close the popup"
echo "caption: the close box closed the popup"

kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
