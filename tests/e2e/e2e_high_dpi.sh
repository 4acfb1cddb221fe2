#!/usr/bin/env bash
# The real program scaled by Qt (QT_SCALE_FACTOR) on a screen scaled as much: it lays out as at
# scale 1 in logical pixels. At scale 2: maximized over the whole screen, the photograph with twice the
# pixels drawn one for one where the centring rule puts it, the menu bar with its File menu opening under
# "File", and hovering the "Mode Settings" circle opening its popup beside the board, where its
# radio panel was laid out, at twice its size. At scale 1.5 the same geometry, within rounding.
source "$(dirname "$0")/lib.sh"
APP=$1

# Logical layout of the main window (as at scale 1): a 1280 x 1024 work area, the board image
# centred on the outer size, the "Mode Settings" circle and the popup of its radio panel.
LOGICAL_W=1280
LOGICAL_H=1024
BOARD_LEFT=$(((LOGICAL_W - 600) / 2))
BOARD_TOP=$(((LOGICAL_H - 622) / 2))
# The centre of ModeHLT on the board, and its panel ModePNL (the layout tool's figures).
IFS='|' read -r _ circle_rect _ panel_rect < <(layout_circles | grep '^ModeHLT|')
board_rect=$(layout | sed -n 's/^board|//p')
read -r mode_x mode_y mode_w mode_h <<<"$circle_rect"
read -r panel_x panel_y panel_w panel_h <<<"$panel_rect"
read -r board_x board_y _ _ <<<"$board_rect"
[ -n "$mode_h" ] && [ -n "$panel_h" ] && [ -n "$board_y" ] || fail "ModeHLT or the board is missing from the layout"
MODE_X=$((mode_x + mode_w / 2))
MODE_Y=$((mode_y + mode_h / 2))
POPUP_LEFT=$((BOARD_LEFT + panel_x - board_x)) # ModePNL's layout place, shifted as the board moved
POPUP_TOP=$((BOARD_TOP + panel_y - board_y))
POPUP_CLIENT_W=$panel_w # the panel's width; its height + memo 58 + 51
POPUP_CLIENT_H=$((panel_h + 58 + 51))

# Rounds a logical length times the scale to device pixels.
dev() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# Fails unless two device lengths differ by at most $3.
near() { [ "$1" -ge $(($2 - $3)) ] && [ "$1" -le $(($2 + $3)) ]; }

# Starts the program at $SCALE on a screen of the logical size times $SCALE, maximized over all
# of it with its help window closed (start_maximized). Sets cx cy cw ch (client area, device pixels).
start_scaled() {
    local screen_w screen_h
    screen_w=$(dev $LOGICAL_W)
    screen_h=$(dev $LOGICAL_H)
    start_display "${screen_w}x${screen_h}x24"
    export QT_SCALE_FACTOR=$SCALE
    echo "scale $SCALE: a screen of ${screen_w}x${screen_h}"
    start_maximized "$APP" "$screen_w" "$screen_h"
}

# Hovers the "Mode Settings" circle ($MENU is the menu bar's logical height) and checks where its
# popup opens: outer top-left at the layout place times the scale, client area the panel's size
# times the scale, within $1 device pixels; right of the photograph and beside it.
check_mode_popup() {
    local tolerance=$1 popup px py pw ph fl fr ft fb
    # The pointer arrives in two steps (the program sees them in order): onto the window beside
    # the board, then onto the circle.
    xdotool mousemove "$((cx + 5))" "$((cy + $(dev $((MENU + 40)))))"
    xdotool mousemove "$((cx + $(dev $((BOARD_LEFT + MODE_X)))))" "$((cy + $(dev $((MENU + BOARD_TOP + MODE_Y)))))"
    wait_for 10 xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Mode Settings\$" ||
        fail "scale $SCALE: hovering the Mode Settings circle opened no popup"
    popup=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Mode Settings\$" | head -n 1)
    wait_for 10 window_managed "$popup" || fail "scale $SCALE: the window manager did not take the popup on"
    read -r px py pw ph < <(window_geometry "$popup")
    read -r fl fr ft fb < <(xprop -id "$popup" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "scale $SCALE: popup client ${pw}x${ph} at ($px, $py), frame $fl $fr $ft $fb"
    near "$pw" "$(dev "$POPUP_CLIENT_W")" "$tolerance" && near "$ph" "$(dev "$POPUP_CLIENT_H")" "$tolerance" ||
        fail "scale $SCALE: popup client ${pw}x${ph} is not ${POPUP_CLIENT_W}x${POPUP_CLIENT_H} scaled"
    near $((px - fl)) "$(dev $POPUP_LEFT)" "$tolerance" && near $((py - ft)) "$(dev $POPUP_TOP)" "$tolerance" ||
        fail "scale $SCALE: popup at ($((px - fl)), $((py - ft))), not at ($POPUP_LEFT, $POPUP_TOP) scaled"
    local photo_right=$((cx + $(dev $((BOARD_LEFT + 600)))))
    local photo_top=$((cy + $(dev $((MENU + BOARD_TOP)))))
    local photo_bottom=$((photo_top + $(dev 622)))
    [ $((px - fl)) -ge "$photo_right" ] || fail "scale $SCALE: popup overlaps the photograph (left $((px - fl)) < $photo_right)"
    [ "$py" -lt "$photo_bottom" ] && [ $((py + ph)) -gt "$photo_top" ] ||
        fail "scale $SCALE: popup rows $py..$((py + ph)) are not beside the photograph ($photo_top..$photo_bottom)"
    [ $((px + pw + fr)) -le "$(dev $LOGICAL_W)" ] && [ $((py + ph + fb)) -le "$(dev $LOGICAL_H)" ] ||
        fail "scale $SCALE: popup leaves the screen"
}

# --- Scale 2 -------------------------------------------------------------------------------
SCALE=2
start_scaled

# The photograph with twice the pixels, one for one, at twice its logical place: rows 201 to 454 lie under no
# highlight circle. The menu bar's height is found on the way.
# The part the help window covered is repainted once it has closed.
photo_drawn() {
    screenshot "$E2E_TMP/main2.png" && MENU=$(photo_menu_bar "$E2E_TMP/main2.png" 2 $((cx + 2 * BOARD_LEFT)) $((cy + 2 * BOARD_TOP)))
}
wait_for 10 photo_drawn ||
    fail "scale 2: the larger photograph is not drawn one for one at client 2 x ($BOARD_LEFT, $BOARD_TOP) below a menu bar"
echo "scale 2: photograph at client 2 x ($BOARD_LEFT, $BOARD_TOP), menu bar $MENU logical px"

# The menu bar: Alt+F drops the File menu down right under "File", at the bar's bottom edge.
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+f
# Qt's drop-down menus are windows of their own, typed as such.
dropdown() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep _NET_WM_WINDOW_TYPE_DROPDOWN_MENU >/dev/null && echo "$w"
    done
    return 0
}
dropdown_open() { [ -n "$(dropdown)" ]; }
dropdown_closed() { [ -z "$(dropdown)" ]; }
wait_for 5 dropdown_open || fail "scale 2: Alt+F opened no menu"
read -r mx my mw mh < <(window_geometry "$(dropdown | head -n 1)")
echo "scale 2: File menu ${mw}x${mh} at ($mx, $my)"
near "$my" $((cy + 2 * MENU)) 4 || fail "scale 2: the File menu opens at row $my, not under the menu bar (row $((cy + 2 * MENU)))"
[ "$mx" -lt $((cx + 2 * 40)) ] || fail "scale 2: the File menu opens at column $mx, not under File"
xdotool key Escape
wait_for 5 dropdown_closed || fail "scale 2: Escape did not close the File menu"

check_mode_popup 0
grep -v '^$' "$E2E_TMP/app.err" && fail "scale 2: the program wrote to stderr"
stop_app

# --- Scale 1.5: lengths round to device pixels, positions within one pixel ----------------------
SCALE=1.5
start_scaled
check_mode_popup 1
grep -v '^$' "$E2E_TMP/app.err" && fail "scale 1.5: the program wrote to stderr"
echo "1 passed, 0 failed"
