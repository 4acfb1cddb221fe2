#!/usr/bin/env bash
# The photograph on scaled screens: at every scale from 1.1 to 2.5 in steps of 0.05
# (QT_SCALE_FACTOR), and at the scales X11 desktops set through Xft.dpi (120 and 144 dpi), the
# program shows its photograph at the device's resolution: the size of 600 x 622 times the scale,
# no row or column a seam (a line drawn apart from its neighbours), none repeating the one
# before it (a picture stretched by duplicating pixels). seam-check finds the photograph in the
# screenshot and says what it saw. One screen, large enough for the largest scale; the program
# maximizes over it at each scale.
# At each scale the Mode Settings and Input Filters popups are then opened by hovering their
# circles with the pointer, and the Check Jumpers window from the menu, and jumper-check
# measures their jumpers in a screenshot: drawn in
# device pixels, every outline as wide on each of its sides (a whole number of device pixels
# near the scale), every pin as wide as high, and at a whole scale no picture of layout pixels
# blown up into blocks.
# Arguments: the program, seam-check, jumper-check, and optionally the scales to try (default:
# all of them).
source "$(dirname "$0")/lib.sh"
APP=$1
SEAM_CHECK=$2
JUMPER_CHECK=$3
shift 3
SCALES=("$@")
[ ${#SCALES[@]} -gt 0 ] || mapfile -t SCALES < <(awk 'BEGIN { for (i = 22; i <= 50; i++) printf "%.2f\n", i / 20 }')

start_display 3200x2560x24

# Rounds 600 x 622 times $1 to device pixels.
device_size() { awk -v s="$1" 'BEGIN { printf "%d %d\n", 600 * s + 0.5, 622 * s + 0.5 }'; }

# Screenshots the screen and checks the photograph; true once seam-check found it where it must be
# (the window has painted it whole), whatever it then said about it.
photograph_found() {
    import -window root "$SHOT" 2>/dev/null || return 1
    set +e
    "$SEAM_CHECK" "$SHOT" "$cx" "$cy" "$pw" "$ph" >"$E2E_TMP/seam.out" 2>&1
    SEAM_STATUS=$?
    set -e
    [ "$SEAM_STATUS" -ne 2 ]
}

# Checks the jumpers in the program's window titled $1 at scale $2, of which it shows at least $3:
# screenshots of its client area until jumper-check finds them all (the window has painted).
check_jumpers_in() {
    local title=$1 scale=$2 least=$3 win shot
    win=$(app_window "$title")
    shot="$E2E_TMP/jumpers-$name-${title// /-}.png"
    window_drawn() {
        local wx wy ww wh
        read -r wx wy ww wh < <(window_geometry "$win")
        import -window root -crop "${ww}x$wh+$wx+$wy" +repage "$shot" 2>/dev/null || return 1
        set +e
        "$JUMPER_CHECK" "$shot" "$scale" "$least" >"$E2E_TMP/jumpers.out" 2>&1
        JUMPER_STATUS=$?
        set -e
        [ "$JUMPER_STATUS" -ne 2 ]
    }
    wait_for 10 window_drawn || {
        cat "$E2E_TMP/jumpers.out" >&2
        fail "$name: the \"$title\" window shows fewer than $least jumpers"
    }
    [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$shot" "$E2E_KEEP_SHOTS/"
    grep -v '^body' "$E2E_TMP/jumpers.out" | sed "s/^/$name $title: /"
    [ "$JUMPER_STATUS" -eq 0 ] || {
        cat "$E2E_TMP/jumpers.out" >&2
        fail "$name: the jumpers of \"$title\" are not drawn in device pixels with even outlines"
    }
}

# Opens the popup titled $2 by moving the pointer onto the circle $1 (board coordinates, the
# photograph's top-left device pixel at PHOTO_X, PHOTO_Y) and checks its jumpers at scale $3;
# the pointer then leaves and the popup closes. $4: how many jumpers it shows at least.
check_popup() {
    local circle_name=$1 title=$2 scale=$3 least=$4 w h x y px py
    read -r w h x y < <(circle "$circle_name")
    read -r px py < <(awk -v s="$scale" -v X="$PHOTO_X" -v Y="$PHOTO_Y" -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
        'BEGIN { printf "%d %d\n", X + (x + w / 2) * s, Y + (y + h / 2) * s }')
    xdotool mousemove "$px" "$py"
    wait_for 10 window_shown "$title" || fail "$name: hovering $circle_name opened no \"$title\" popup"
    check_jumpers_in "$title" "$scale" "$least"
    xdotool mousemove 0 0
    wait_for 10 window_gone "$title" || fail "$name: the \"$title\" popup stayed open after the pointer left"
}

# $1: what the case is called, $2 the scale; the environment of the program is set by the caller.
check_case() {
    local name=$1 scale=$2
    start_maximized "$APP" 3200 2560
    # The pointer away from every circle and window: no popup, no lit circle.
    xdotool mousemove 0 0
    SHOT="$E2E_TMP/scale-$name.png"
    wait_for 15 photograph_found || {
        cat "$E2E_TMP/seam.out" >&2
        [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$SHOT" "$E2E_KEEP_SHOTS/"
        fail "$name: the photograph of ${pw}x${ph} device pixels is not on the screen"
    }
    sed "s/^/$name: /" "$E2E_TMP/seam.out"
    [ "$SEAM_STATUS" -eq 0 ] || fail "$name: the photograph shows seams or repeated pixels"
    [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$SHOT" "$E2E_KEEP_SHOTS/"
    read -r PHOTO_X PHOTO_Y < <(sed -n 's/^photograph: [0-9]*x[0-9]* at (\([0-9]*\), \([0-9]*\))$/\1 \2/p' "$E2E_TMP/seam.out")
    # Seven jumpers in the Mode Settings popup (one of three pins: two bodies), four filter jumpers.
    check_popup ModeHLT "Mode Settings" "$scale" 7
    check_popup filterHighlight "Input Filters" "$scale" 4
    # The Check Jumpers window (File, by the keyboard): twelve cap sites turned sideways and four
    # filter caps on bevelled panels.
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+f
    wait_for 10 menu_open || fail "$name: Alt+F opened no menu"
    xdotool key j
    wait_for 10 window_shown "Check Jumpers" || fail "$name: File → j opened no Check Jumpers window"
    check_jumpers_in "Check Jumpers" "$scale" 16
    grep -v '^$' "$E2E_TMP/app.err" && fail "$name: the program wrote to stderr"
    stop_app
}

for scale in "${SCALES[@]}"; do
    read -r pw ph < <(device_size "$scale")
    QT_SCALE_FACTOR=$scale check_case "$scale" "$scale"
done

# Desktops that scale through the X resource Xft.dpi, which Qt reads as the screen's scale.
for dpi in 120 144; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    read -r pw ph < <(device_size "$(awk -v d=$dpi 'BEGIN { print d / 96 }')")
    check_case "xft-$dpi" "$(awk -v d=$dpi 'BEGIN { print d / 96 }')"
done
echo "1 passed, 0 failed"
