#!/usr/bin/env bash
# Outer sizes and placement under a real window manager, for one screen size and one manager:
# the help window's frame is centred on the main window's frame, and each of the ten circles,
# hovered, opens its popup wholly within the work area (no part under a panel) with the outer
# size and the position the popup layout rule gives, transient for the main window and out of
# taskbars and pagers; shown again from the Help menu, after a close and after its Start, the
# help window stands where it stood. Expected numbers come from the rule, the layout's
# rectangles, the work area and the frames the window manager reports (_NET_FRAME_EXTENTS),
# never from the program.
# Usage: e2e_wm_matrix.sh PROGRAM [WIDTHxHEIGHT] [openbox|icewm|kwin|mutter] [panel]
# (panel: a 44-pixel panel along the bottom edge)
source "$(dirname "$0")/lib.sh"
APP=$1
SCREEN=${2:-1280x1024}
WM=${3:-openbox}
PANEL=${4:-}
SW=${SCREEN%x*}
SH=${SCREEN#*x}

# "l r t b" of a window's frame as its window manager reports it.
frame_of() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp'
}
has_frame() {
    [ -n "$(frame_of "$1")" ]
}
# Sets OL OT OW OH, the outer rectangle (frame included) of window $1.
outer_of() {
    local x y w h l r t b
    wait_for 10 has_frame "$1" || fail "the window manager reported no frame for window $1"
    read -r x y w h < <(window_geometry "$1")
    read -r l r t b < <(frame_of "$1")
    OL=$((x - l))
    OT=$((y - t))
    OW=$((w + l + r))
    OH=$((h + t + b))
}
start_display "${SCREEN}x24" "$WM"
[ -z "$PANEL" ] || start_bottom_panel 44 "$SW" "$SH"
read -r WA_X WA_Y WA_W WA_H < <(work_area)
echo "$WM $SCREEN: work area ($WA_X, $WA_Y) ${WA_W}x$WA_H"
start_app "$APP"
outer_of "$MAIN_WIN"
MAIN_L=$OL MAIN_T=$OT MAIN_W=$OW MAIN_H=$OH
echo "$WM $SCREEN: main window frame at ($MAIN_L, $MAIN_T), outer ${MAIN_W}x$MAIN_H"

# The help window opens by itself; its frame is centred on the main window's frame.
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
HELP=$(app_window "Instructions for Settings utility")
# Where the window manager tells a frame only once the window is mapped (KWin), the program
# centres the help window again on the frame told: the window may stand elsewhere for the few
# milliseconds until that move is done, so the check waits for it to settle (and fails if the
# frame never stands centred).
help_centred() {
    outer_of "$HELP"
    want_l=$((MAIN_L + (MAIN_W - OW) / 2))
    want_t=$((MAIN_T + (MAIN_H - OH) / 2))
    want_l=$((want_l < 0 ? 0 : want_l))
    want_t=$((want_t < 0 ? 0 : want_t))
    [ "$OL" -eq "$want_l" ] && [ "$OT" -eq "$want_t" ]
}
wait_for 3 help_centred ||
    fail "help window frame at ($OL, $OT), centred on the main window's frame it belongs at ($want_l, $want_t)"
echo "help window frame at ($OL, $OT), outer ${OW}x$OH; centred: ($want_l, $want_t)"
HELP_L=$OL HELP_T=$OT
close_help_window
# The photograph is where centring on the main window's outer size puts it (find_board checks).
find_board

# name | circle (x y w h on the board) | popup caption | its panel's layout rectangle (x y w h),
# from the layout tool (lib.sh: layout_circles)
CIRCLES=$(layout_circles)
MEMO=58
# A secondary window is transient for the main window and in no taskbar or pager.
secondary_window_checks() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE)
    case $state in *_NET_WM_STATE_SKIP_TASKBAR*) ;; *) fail "$2 is in the taskbar: $state" ;; esac
    case $state in *_NET_WM_STATE_SKIP_PAGER*) ;; *) fail "$2 is in the pager: $state" ;; esac
    [ "$(xprop -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')" = "$(printf '0x%x' "$MAIN_WIN")" ] ||
        fail "$2 is not transient for the main window: $(xprop -id "$1" WM_TRANSIENT_FOR)"
}
# A point of the main window that no circle and no popup covers.
PARK_X=2
PARK_Y=$((SH / 2))

xdotool mousemove "$PARK_X" "$PARK_Y"
count=0
while IFS='|' read -r name circle caption panel; do
    read -r cx cy cw ch <<<"$circle"
    read -r px py pw ph <<<"$panel"
    window_gone "$caption" || fail "$caption is open before $name is hovered"
    # Bottom circles reach below the photograph: hover the middle of the part that is on it.
    visible_h=$((cy + ch > 622 ? 622 - cy : ch))
    xdotool mousemove $((BOARD_X + cx + cw / 2)) $((BOARD_Y + cy + visible_h / 2))
    wait_for 10 window_shown "$caption" || fail "hovering $name opened no popup \"$caption\""
    POPUP=$(app_window "$caption")
    read -r l r t b < <(wait_for 10 has_frame "$POPUP" && frame_of "$POPUP")
    # The rule: client area panel width x (panel height + memo + 51); then at least 194 x 122
    # outside; placed where the panel was laid out, shifted as the board image moved; kept on
    # the screen by its outer size.
    want_w=$((pw + l + r))
    want_h=$((ph + MEMO + 51 + t + b))
    want_w=$((want_w < 194 ? 194 : want_w))
    want_h=$((want_h < 122 ? 122 : want_h))
    read -r want_l want_t < <(popup_rule_place "$px" "$py" "$want_w" "$want_h" "$MAIN_W" "$MAIN_H" \
        "$WA_X" "$WA_Y" "$WA_W" "$WA_H")
    # The window manager may still be moving the frame into place: wait for it to settle there.
    settled() {
        outer_of "$POPUP"
        [ "$OL $OT $OW $OH" = "$want_l $want_t $want_w $want_h" ]
    }
    if ! wait_for 5 settled; then
        outer_of "$POPUP"
        fail "$WM $SCREEN: \"$caption\" (from $name) at ($OL, $OT) outer ${OW}x$OH, the rule gives ($want_l, $want_t) ${want_w}x$want_h"
    fi
    [ "$OL" -ge "$WA_X" ] && [ "$OT" -ge "$WA_Y" ] && [ $((OL + OW)) -le $((WA_X + WA_W)) ] &&
        [ $((OT + OH)) -le $((WA_Y + WA_H)) ] || fail "\"$caption\" is not wholly in the work area: ($OL, $OT) ${OW}x$OH"
    secondary_window_checks "$POPUP" "\"$caption\""
    echo "$name: \"$caption\" frame at ($OL, $OT), outer ${OW}x$OH (frame $l $r $t $b)"
    xdotool mousemove "$PARK_X" "$PARK_Y"
    wait_for 10 window_gone "$caption" || fail "leaving $name to the background did not close \"$caption\""
    count=$((count + 1))
done <<<"$CIRCLES"
[ "$count" -eq 10 ] || fail "only $count circles were tried"

# The help window, shown again from the Help menu after its close box and after its Start
# (which hides it and opens the tour's popup), stands where it stood.
help_from_menu() {
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+h
    wait_for 10 menu_open || fail "Alt+H opened no Help menu"
    xdotool key o
    wait_for 10 window_shown "Instructions for Settings utility" || fail "the Help menu did not show the help window"
    HELP=$(app_window "Instructions for Settings utility")
    help_where() {
        outer_of "$HELP"
        [ "$OL $OT" = "$HELP_L $HELP_T" ]
    }
    wait_for 3 help_where || fail "$1: the help window came back at ($OL, $OT), it stood at ($HELP_L, $HELP_T)"
    secondary_window_checks "$HELP" "the help window"
}
help_from_menu "after its close box"
xdotool windowactivate --sync "$HELP" >/dev/null 2>&1 || true
xdotool key Escape # its Start
wait_for 10 window_gone "Instructions for Settings utility" || fail "Start did not hide the help window"
wait_for 10 window_shown "Mode Settings" || fail "Start opened no tour popup"
click_popup_button "$(app_window "Mode Settings")" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the tour's popup"
help_from_menu "after its Start"
echo "the help window came back at ($HELP_L, $HELP_T) both times"
xdotool windowactivate --sync "$HELP" >/dev/null 2>&1 || true
xdotool key Escape
wait_for 10 window_shown "Mode Settings" || fail "Start opened no tour popup"
click_popup_button "$(app_window "Mode Settings")" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the tour's popup"
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+h
wait_for 10 menu_open || fail "Alt+H opened no Help menu"
xdotool key t
wait_for 10 window_shown "Technical Support" || fail "the Help menu did not show Technical Support"
secondary_window_checks "$(app_window "Technical Support")" "the technical-support window"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
