#!/usr/bin/env bash
# A pointer that rests on a circle opens its popup once and keeps it open, also where the popup
# opens right beside the pointer: window managers put windows of their own next to a frame
# (KWin a 14-pixel input-only resize margin), and the pointer over one of those is still over
# the circle drawn under it. For each circle, the points of the circle nearest its own popup's
# left, right and bottom frame edges (1 to 13 pixels outside the frame, found from the frame the
# window manager reports), and its centre: the pointer rests there for a second, and the popup
# must be shown all that time as one and the same window, mapped once. Then with a 44-pixel
# panel along the bottom edge, which moves the bottom popups up beside their circles.
# Usage: e2e_resting_pointer.sh PROGRAM [openbox|icewm|kwin]
source "$(dirname "$0")/lib.sh"
APP=$1
WM=${2:-openbox}
SW=1366
SH=768

# name | circle (x y w h on the board) | popup caption
CIRCLES="ModeHLT|152 136 121 63|Mode Settings
ledHLT|52 560 33 64|LED info
usbHLT|148 520 81 104|USB Connector
ModeHLT2|379 143 129 57|Mode Settings
ioHighlight|516 558 34 57|I/O LED
commLedHighlight|264 24 73 57|Comm LEDs
ioHeaderHighlight|264 552 249 49|I/O Pins
connectorHighlight1|56 0 201 121|Serial Connector
connectorHighlight2|344 0 217 121|Serial Connector
filterHighlight|544 455 51 84|Input Filters"
PARK_X=2
PARK_Y=$((SH / 2))

# Sets OL OT OW OH, the outer rectangle of window $1 from the frame its manager reports.
outer_of() {
    local x y w h l r t b
    read -r x y w h < <(window_geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    [ -n "$b" ] || return 1
    OL=$((x - l)) OT=$((y - t)) OW=$((w + l + r)) OH=$((h + t + b))
}

# Prints "x y" of the screen points to rest on for circle "$1" (board x y w h) whose popup frame is
# OL OT OW OH: well inside the circle's ellipse and on the photograph, the one nearest each of
# the frame's left, right and bottom edges among those 1 to 13 pixels outside it, and the centre.
points_for() {
    local cx cy cw ch
    read -r cx cy cw ch <<<"$1"
    awk -v bx="$BOARD_X" -v by="$BOARD_Y" -v cx="$cx" -v cy="$cy" -v cw="$cw" -v ch="$ch" \
        -v ol="$OL" -v ot="$OT" -v ow="$OW" -v oh="$OH" 'BEGIN {
        vh = (cy + ch > 622) ? 622 - cy : ch  # the part of the circle on the photograph
        mx = cx + cw / 2; my = cy + ch / 2; rx = cw / 2; ry = ch / 2
        for (y = cy; y < cy + vh; y++) for (x = cx; x < cx + cw; x++) {
            if (((x + 0.5 - mx) / rx) ^ 2 + ((y + 0.5 - my) / ry) ^ 2 > 0.6) continue
            sx = bx + x; sy = by + y
            inrows = sy >= ot && sy < ot + oh; incols = sx >= ol && sx < ol + ow
            d = ol - sx;           if (inrows && d >= 1 && d <= 13 && (!("l" in best) || d < best["l"])) { best["l"] = d; pt["l"] = sx " " sy }
            d = sx - (ol + ow - 1); if (inrows && d >= 1 && d <= 13 && (!("r" in best) || d < best["r"])) { best["r"] = d; pt["r"] = sx " " sy }
            d = sy - (ot + oh - 1); if (incols && d >= 1 && d <= 13 && (!("b" in best) || d < best["b"])) { best["b"] = d; pt["b"] = sx " " sy }
        }
        for (e in pt) print pt[e], e
        print int(bx + mx), int(by + cy + vh / 2), "centre"
    }'
}

# Rests the pointer on ($1, $2) for a second, sampling the popup captioned $3: it must come,
# then stay the same window all the time.
rest_on() {
    local x=$1 y=$2 caption=$3 what=$4 first now end
    park
    wait_for 10 window_gone "$caption" || fail "\"$caption\" did not close when the pointer left"
    xdotool mousemove "$x" "$y"
    wait_for 5 window_shown "$caption" || fail "resting on ($x, $y) ($what) opened no \"$caption\""
    first=$(app_window "$caption" || true)
    [ -n "$first" ] || fail "$WM: with the pointer resting on ($x, $y) ($what), \"$caption\" closed again at once"
    end=$(($(date +%s%3N) + 1000))
    while [ "$(date +%s%3N)" -lt "$end" ]; do
        now=$(app_window "$caption" || true)
        [ "$now" = "$first" ] ||
            fail "$WM: with the pointer resting on ($x, $y) ($what), \"$caption\" closed and opened again (window ${now:-none} after $first)"
        sleep 0.05
    done
}

run_table() {
    local label=$1 tried=0 name circle caption x y what
    while IFS='|' read -r name circle caption; do
        park
        wait_for 10 window_gone "$caption" || fail "\"$caption\" is open before $name is hovered"
        OL=0 OT=0 OW=0 OH=0 # no popup yet: only the centre
        # shellcheck disable=SC2046
        xdotool mousemove $(points_for "$circle" | awk '$3 == "centre" { print $1, $2 }')
        wait_for 10 window_shown "$caption" || fail "hovering $name opened no \"$caption\""
        wait_for 10 outer_of "$(app_window "$caption")" || fail "no frame reported for \"$caption\""
        while read -r x y what; do
            rest_on "$x" "$y" "$caption" "$name $what"
            tried=$((tried + 1))
        done < <(points_for "$circle")
    done <<<"$CIRCLES"
    echo "$WM $label: $tried resting points, each popup mapped once"
}

start_display "${SW}x${SH}x24" "$WM"
start_app "$APP"
close_help_window
find_board
run_table "no panel"

# A bottom panel: the work area shrinks, the main window follows it, the bottom popups move up.
park
start_bottom_panel 44 "$SW" "$SH"
sleep 1
find_board
run_table "44-pixel bottom panel"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
