#!/usr/bin/env bash
# Jumper caps on the photograph, on the real screen: File → "Show Jumper Caps on Photograph" puts
# caps on the mode blocks JP1 and JP2 (RS 232 at start), a click on the ModeTx jumper in the Mode
# Settings popup moves them (RS 485 four-wire), and the entry off again shows the photograph as
# before, pixel for pixel. Nothing outside the jumper blocks changes meanwhile. The sheet is
# exported through Qt's file dialog and printed (to a PDF file) through its print dialog.
source "$(dirname "$0")/lib.sh"
APP=$1

start_display 1280x1024x24
# A fresh home of the program's own (the window manager keeps its log in the other one).
export HOME="$E2E_TMP/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME
export CUPS_SERVER="$E2E_TMP/no-print-server"
start_on_board "$APP"

# A strip of the photograph that no circle or jumper block touches (rows 201 to 454).
STRIP=(600 254 0 201)
differs() { # $1 $2 screenshots, then a board rectangle (w h x y)
    local n rect
    read -ra rect < <(on_screen "${@:3}")
    n=$(crop_diff "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" "${rect[@]}")
    [ "$n" != "0" ]
}
toggle_caps() {
    open_file_menu
    xdotool key c # "Show Jumper &Caps on Photograph"
    wait_for 5 menu_closed || fail "the menu did not close"
}

idle_shot off
toggle_caps
idle_shot rs232
differs off rs232 "${JP1[@]}" || fail "the caps did not appear on JP1"
differs off rs232 "${JP2[@]}" || fail "the caps did not appear on JP2"
differs off rs232 "${STRIP[@]}" && fail "the photograph changed outside the jumper blocks"

# Settings → Mode Settings opens the popup pinned; ModeTx closes: RS 485 four-wire.
xdotool key --clearmodifiers alt+s
wait_for 10 menu_open || fail "Alt+S opened no Settings menu"
xdotool key Return
wait_for 10 window_shown "Mode Settings" || fail "the Mode Settings popup did not open"
POPUP=$(app_window "Mode Settings")
read -r PX PY _ _ < <(window_geometry "$POPUP")
# The ModeTx jumper (where the layout puts it in the popup's panel) is drawn anew once the click
# closed it.
read -r TX TY TW TH < <(panel_child ModePNL ModeTx)
screenshot "$E2E_TMP/modetx-open.png"
xdotool mousemove $((PX + TX + TW / 2)) $((PY + TY + TH / 2)) click 1
modetx_redrawn() {
    screenshot "$E2E_TMP/modetx-closed.png" &&
        [ "$(crop_diff "$E2E_TMP/modetx-open.png" "$E2E_TMP/modetx-closed.png" "$TW" "$TH" $((PX + TX)) $((PY + TY)))" != 0 ]
}
wait_for 10 modetx_redrawn || fail "the ModeTx jumper did not change with the click"
click_popup_button "$POPUP" Done
wait_for 10 window_gone "Mode Settings" || fail "Done did not close the popup"
idle_shot four-wire
differs rs232 four-wire "${JP1[@]}" || fail "the caps on JP1 did not move with the ModeTx click"
differs rs232 four-wire "${JP2[@]}" || fail "the caps on JP2 did not move with the ModeTx click"
differs off four-wire "${STRIP[@]}" && fail "the photograph changed outside the jumper blocks"
# E2E_SHOT_DIR keeps the screenshot for a person to look at.
[ -z "${E2E_SHOT_DIR:-}" ] || cp "$E2E_TMP/four-wire.png" "$E2E_SHOT_DIR/jumper-caps-four-wire.png"

toggle_caps
idle_shot off-again
for rect in JP1 JP2 STRIP; do
    declare -n r=$rect
    differs off off-again "${r[@]}" && fail "with the caps off again, $rect is not as before"
done

# File → Export Jumper Sheet…: Qt's file dialog, a name typed in; the sheet is written, and the
# program's home (a fresh one) stays empty: the dialog remembers nothing.
open_file_menu
xdotool key s # "Export Jumper &Sheet…"
wait_dialog "Export Jumper Sheet"
xdotool key ctrl+a
xdotool type --delay 10 "$E2E_TMP/from-menu.pdf"
xdotool key Return
wait_for 10 window_gone "Export Jumper Sheet" || fail "the export dialog did not close"
wait_for 10 test -s "$E2E_TMP/from-menu.pdf" || fail "the export wrote no file"
pdftotext "$E2E_TMP/from-menu.pdf" - | grep -F "Port 1: RS 485 Four Wire Mode" >/dev/null ||
    fail "the exported sheet does not name port 1's mode"
[ -z "$(ls -A "$HOME")" ] || fail "the program wrote into its home: $(ls -A "$HOME")"

# File → Print Jumper Sheet…: Qt's print dialog; with no print server (CUPS_SERVER points
# nowhere) it prints to a PDF file, by default in the home folder.
open_file_menu
xdotool key p # "&Print Jumper Sheet…"
wait_dialog "Print Jumper Sheet"
xdotool key Return
wait_for 10 window_gone "Print Jumper Sheet" || fail "the print dialog did not close"
wait_for 10 test -s "$HOME/Morvex jumper sheet.pdf" || fail "printing to a file wrote nothing: $(ls -A "$HOME")"
# The printer writes the file as it goes (a slow build may still be writing): read it once whole.
printed_names_port_2() {
    pdftotext "$HOME/Morvex jumper sheet.pdf" - 2>/dev/null | grep -F "Port 2: RS 485 Four Wire Mode" >/dev/null
}
wait_for 20 printed_names_port_2 || fail "the printed sheet does not name port 2's mode"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
