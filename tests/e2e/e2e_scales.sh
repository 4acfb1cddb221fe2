#!/usr/bin/env bash
# The photograph on scaled screens: at every scale from 1.1 to 2.5 in steps of 0.05
# (QT_SCALE_FACTOR), and at the scales X11 desktops set through Xft.dpi (120 and 144 dpi), the
# program shows its photograph at the device's resolution: the size of 600 x 622 times the scale,
# no row or column a seam (a line drawn apart from its neighbours), none repeating the one
# before it (a picture stretched by duplicating pixels). seam-check finds the photograph in the
# screenshot and says what it saw. One screen, large enough for the largest scale; the program
# maximizes over it at each scale.
# Arguments: the program, seam-check, and optionally the scales to try (default: all of them).
source "$(dirname "$0")/lib.sh"
APP=$1
SEAM_CHECK=$2
shift 2
SCALES=("$@")
[ ${#SCALES[@]} -gt 0 ] || mapfile -t SCALES < <(awk 'BEGIN { for (i = 22; i <= 50; i++) printf "%.2f\n", i / 20 }')

start_display 3200x2560x24

# Rounds 600 x 622 times $1 to device pixels.
device_size() { awk -v s="$1" 'BEGIN { printf "%d %d\n", 600 * s + 0.5, 622 * s + 0.5 }'; }

# Ends the program started last and forgets its id, which the system may hand out again.
stop_app() {
    local p kept=()
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    for p in "${E2E_PIDS[@]}"; do
        [ "$p" = "$APP_PID" ] || kept+=("$p")
    done
    E2E_PIDS=("${kept[@]}")
}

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

# $1: what the case is called; the environment of the program is set by the caller.
check_case() {
    local name=$1
    start_app "$APP"
    close_help_window
    # The pointer away from every circle and window: no popup, no lit circle.
    xdotool mousemove 0 0
    read -r cx cy _ _ < <(window_geometry "$MAIN_WIN")
    SHOT="$E2E_TMP/scale-$name.png"
    wait_for 15 photograph_found || {
        cat "$E2E_TMP/seam.out" >&2
        [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$SHOT" "$E2E_KEEP_SHOTS/"
        fail "$name: the photograph of ${pw}x${ph} device pixels is not on the screen"
    }
    sed "s/^/$name: /" "$E2E_TMP/seam.out"
    [ "$SEAM_STATUS" -eq 0 ] || fail "$name: the photograph shows seams or repeated pixels"
    grep -v '^$' "$E2E_TMP/app.err" && fail "$name: the program wrote to stderr"
    [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$SHOT" "$E2E_KEEP_SHOTS/"
    stop_app
}

for scale in "${SCALES[@]}"; do
    read -r pw ph < <(device_size "$scale")
    QT_SCALE_FACTOR=$scale check_case "$scale"
done

# Desktops that scale through the X resource Xft.dpi, which Qt reads as the screen's scale.
for dpi in 120 144; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    read -r pw ph < <(device_size "$(awk -v d=$dpi 'BEGIN { print d / 96 }')")
    check_case "xft-$dpi"
done
echo "1 passed, 0 failed"
