#!/usr/bin/env bash
# The ten circles shaded into the photograph at their places: a screenshot of the idle
# board equals, pixel for pixel, the photograph shaded by the test's own reference tool.
source "$(dirname "$0")/lib.sh"
APP=$1
REFERENCE_TOOL=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)

"$REFERENCE_TOOL" "$SRC/resources/board.jpg" "$E2E_TMP/expected.ppm" || fail "reference tool failed"
start_display
start_app "$APP"
close_help_window
xdotool mousemove 5 1000 # park the pointer on the white background, away from every circle
find_board
# The board as the reference has it, once the program has shaded every circle.
board_shaded() {
    screenshot "$E2E_TMP/idle.png"
    convert "$E2E_TMP/idle.png" -crop "600x622+$BOARD_X+$BOARD_Y" +repage -depth 8 "$E2E_TMP/board.ppm"
    diff=$(compare -metric AE "$E2E_TMP/board.ppm" "$E2E_TMP/expected.ppm" null: 2>&1 || true)
    [ "$diff" = "0" ]
}
wait_for 10 board_shaded || fail "$diff pixels of the board differ from the shaded photograph"
echo "1 passed, 0 failed"
