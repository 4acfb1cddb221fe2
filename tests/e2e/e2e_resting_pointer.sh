#!/usr/bin/env bash
# A pointer that rests on a circle opens its popup once and keeps it open, also where the popup
# opens right beside the pointer: window managers put windows of their own next to a frame
# (KWin a 14-pixel input-only resize margin) or make the frame window larger than the frame they
# report (mutter's invisible resize borders, about 10 pixels), and the pointer over one of those
# is over the circle drawn under it or over the popup, never a reason to close and open again.
# For each circle, points of the circle 1 to 15 pixels outside its own popup's left, right and
# bottom frame edges (from the frame the window manager reports), and its centre: the pointer rests there for a second, and the popup must be shown all that time as
# one and the same window, mapped once (its MapNotify events counted). Then the same with a
# 44-pixel panel along the bottom edge, which moves the main window's bottom edge and the
# circles up beside the popups.
# Usage: e2e_resting_pointer.sh PROGRAM [openbox|icewm|kwin|mutter] [WIDTHxHEIGHT]
source "$(dirname "$0")/lib.sh"
APP=$1
WM=${2:-openbox}
SCREEN=${3:-1366x768}
SW=${SCREEN%x*}
SH=${SCREEN#*x}

# name | circle (x y w h on the board) | popup caption | its panel's layout rectangle (x y w h),
# from the layout tool (lib.sh: layout_circles)
CIRCLES=$(layout_circles)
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

# Prints "x y what" of the screen points to rest on for circle "$1" (board x y w h) whose popup
# frame is OL OT OW OH: well inside the circle's ellipse and on the photograph, points 1, 5, 10,
# 11 and 15 pixels outside each of the frame's left, right and bottom edges (where the circle
# reaches there; window managers' windows beside frames are some 10 to 14 pixels wide), and the
# centre.
points_for() {
    local cx cy cw ch
    read -r cx cy cw ch <<<"$1"
    awk -v bx="$BOARD_X" -v by="$BOARD_Y" -v cx="$cx" -v cy="$cy" -v cw="$cw" -v ch="$ch" \
        -v ol="$OL" -v ot="$OT" -v ow="$OW" -v oh="$OH" 'BEGIN {
        vh = (cy + ch > 622) ? 622 - cy : ch  # the part of the circle on the photograph
        mx = cx + cw / 2; my = cy + ch / 2; rx = cw / 2; ry = ch / 2
        split("1 5 10 11 15", wanted, " "); for (i in wanted) want[wanted[i]] = 1
        for (y = cy; y < cy + vh; y++) for (x = cx; x < cx + cw; x++) {
            if (((x + 0.5 - mx) / rx) ^ 2 + ((y + 0.5 - my) / ry) ^ 2 > 0.6) continue
            sx = bx + x; sy = by + y
            inrows = sy >= ot && sy < ot + oh; incols = sx >= ol && sx < ol + ow
            d = ol - sx;            if (inrows && (d in want) && !(("l" d) in pt)) pt["l" d] = sx " " sy " left+" d
            d = sx - (ol + ow - 1); if (inrows && (d in want) && !(("r" d) in pt)) pt["r" d] = sx " " sy " right+" d
            d = sy - (ot + oh - 1); if (incols && (d in want) && !(("b" d) in pt)) pt["b" d] = sx " " sy " below+" d
        }
        for (e in pt) print pt[e]
        print int(bx + mx), int(by + cy + vh / 2), "centre"
    }'
}

# The MapNotify events of the program's window $1 go to a log of their own from its first show on;
# a property set on the window once the logger runs shows that it listens.
watch_maps() {
    [ -e "$E2E_TMP/maps-$1" ] && return 0
    stdbuf -oL xev -id "$1" -event structure -event property >"$E2E_TMP/maps-$1" 2>&1 &
    E2E_PIDS+=($!)
    probe_seen() {
        xprop -id "$1" -f _E2E_PROBE 8s -set _E2E_PROBE 1
        grep '^PropertyNotify' "$E2E_TMP/maps-$1" >/dev/null
    }
    wait_for 5 probe_seen "$1" || fail "no event log for window $1"
}
maps_of() {
    grep -c '^MapNotify' "$E2E_TMP/maps-$1" || true
}

# Checks that popup $1 ("$2") stands where the layout rule puts a popup of its panel "$3".
at_rule_place() {
    local px py
    read -r px py _ _ <<<"$3"
    outer_of "$1" || fail "no frame reported for \"$2\""
    read -r RULE_L RULE_T < <(popup_rule_place "$px" "$py" "$OW" "$OH" "$MAIN_W" "$MAIN_H" "$WA_X" "$WA_Y" "$WA_W" "$WA_H")
    [ "$OL $OT" = "$RULE_L $RULE_T" ]
}

# Rests the pointer on ($1, $2) for a second, sampling the popup captioned $3 (window $4, panel
# "$5"): it must come, then stay the same window all the time, mapped once, at its rule's place.
rest_on() {
    local x=$1 y=$2 caption=$3 win=$4 panel=$5 what=$6 first now end before after
    park
    wait_for 10 window_gone "$caption" || fail "\"$caption\" did not close when the pointer left"
    before=$(maps_of "$win")
    xdotool mousemove "$x" "$y"
    wait_for 5 window_shown "$caption" || fail "resting on ($x, $y) ($what) opened no \"$caption\""
    first=$(app_window "$caption" || true)
    [ -n "$first" ] || fail "$WM: with the pointer resting on ($x, $y) ($what), \"$caption\" closed again at once"
    end=$(($(date +%s%3N) + 1000))
    while [ "$(date +%s%3N)" -lt "$end" ]; do
        now=$(app_window "$caption" || true)
        [ "$now" = "$first" ] ||
            fail "$WM: with the pointer resting on ($x, $y) ($what), \"$caption\" closed and opened again (window ${now:-none} after $first)"
        sleep 0.05 # watched for a second: the popup must not close and open again meanwhile
    done
    after=$(maps_of "$win")
    [ $((after - before)) -eq 1 ] ||
        fail "$WM $SCREEN: with the pointer resting on ($x, $y) ($what), \"$caption\" was mapped $((after - before)) times"
    wait_for 5 at_rule_place "$win" "$caption" "$panel" ||
        fail "$WM $SCREEN: resting on ($x, $y) ($what), \"$caption\" stands at ($OL, $OT), the rule gives ($RULE_L, $RULE_T)"
}

# Hovers the centre of the I/O Pins circle: its popup must open at its rule's place.
io_pins_at_rule_place() {
    local win panel
    panel=$(layout_circles | grep '^ioHeaderHighlight|' | cut -d'|' -f4)
    park
    wait_for 10 window_gone "I/O Pins" || fail "\"I/O Pins\" did not close when the pointer left"
    move_to_circle ioHeaderHighlight
    wait_for 5 window_shown "I/O Pins" || fail "hovering the I/O Pins circle opened no popup"
    win=$(app_window "I/O Pins")
    wait_for 5 at_rule_place "$win" "I/O Pins" "$panel" ||
        fail "$WM $SCREEN $1: after the rests, \"I/O Pins\" opens at ($OL, $OT), the rule gives ($RULE_L, $RULE_T)"
    echo "$WM $SCREEN $1: after the rests, \"I/O Pins\" opens at its rule's place ($OL, $OT)"
}

run_table() {
    local label=$1 tried=0 name circle caption panel win x y what
    read -r WA_X WA_Y WA_W WA_H < <(work_area)
    while IFS='|' read -r name circle caption panel; do
        park
        wait_for 10 window_gone "$caption" || fail "\"$caption\" is open before $name is hovered"
        OL=0 OT=0 OW=0 OH=0 # no popup yet: only the centre
        # shellcheck disable=SC2046
        xdotool mousemove $(points_for "$circle" | awk '$3 == "centre" { print $1, $2 }')
        wait_for 10 window_shown "$caption" || fail "hovering $name opened no \"$caption\""
        win=$(app_window "$caption")
        watch_maps "$win"
        wait_for 10 outer_of "$win" || fail "no frame reported for \"$caption\""
        echo "$name: rests at $(points_for "$circle" | awk '{ printf "%s%s (%d, %d)", (NR > 1 ? ", " : ""), $3, $1, $2 }')"
        while read -r x y what; do
            rest_on "$x" "$y" "$caption" "$win" "$panel" "$name $what"
            tried=$((tried + 1))
        done < <(points_for "$circle")
    done <<<"$CIRCLES"
    echo "$WM $SCREEN $label: $tried resting points, each popup mapped once at its rule's place"
    io_pins_at_rule_place "$label"
}

start_display "${SW}x${SH}x24" "$WM"
start_app "$APP"
close_help_window
find_board
# The rule places a popup from the main window's outer size when the popup is built, at its first
# hover in the first round; it opens there from then on, kept within the work area of the time.
outer_of "$MAIN_WIN" || fail "no frame reported for the main window"
MAIN_W=$OW MAIN_H=$OH
run_table "no panel"

# A bottom panel: the work area shrinks, the main window follows it and its circles move up
# beside the popups, which open where they were built to open.
park
MAIN_BEFORE=$(frame_of "$MAIN_WIN")
start_bottom_panel 44 "$SW" "$SH"
# The maximized main window follows the smaller work area (its frame changes, then stays where
# the manager put it); find_board waits for its board to be drawn.
follows_work_area() { [ "$(frame_of "$MAIN_WIN")" != "$MAIN_BEFORE" ] && window_managed "$MAIN_WIN"; }
wait_for 10 follows_work_area || fail "the main window $(frame_of "$MAIN_WIN") did not follow the work area $(work_area)"
find_board
run_table "44-pixel bottom panel"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
