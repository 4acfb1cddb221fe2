#!/usr/bin/env bash
# File → Export Jumper Sheet… on the real screen (Xvfb, openbox): a name typed without an ending
# gets the chosen type's (.pdf by default, .png with the PNG type chosen), and a written sheet is
# confirmed in a status line along the window's bottom edge. On a full file system (a small tmpfs
# mounted by the test, as root) every export fails with a message box over the dialog, which
# stays open; a file that was there stays byte for byte and no temporary file is left: new and
# existing, PDF and PNG.
source "$(dirname "$0")/lib.sh"
APP=$1

FULL="$E2E_TMP/full"
cleanup_mount() {
    local status=$?
    if mountpoint -q "$FULL" 2>/dev/null; then umount "$FULL" || umount -l "$FULL"; fi
    e2e_cleanup "$status"
}
trap cleanup_mount EXIT

start_display 1366x768x24 openbox
export HOME="$E2E_TMP/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME
start_app "$APP"
close_help_window

keys_to() {
    local w=$1
    shift
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$@"
}
# Prints the id of a shown window of the program named $1 other than the windows $2...
new_window() {
    local name=$1 w
    shift
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$name\$" 2>/dev/null); do
        [[ " $* " == *" $w "* ]] || { echo "$w"; return 0; }
    done
    return 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep 'Map State: IsViewable' >/dev/null; }
# Opens the export dialog and types $1 into its name field; sets DIALOG.
open_export() {
    open_file_menu
    xdotool key s # "Export Jumper &Sheet…"
    # Its keys reach its file name field once the window manager has it active.
    wait_dialog "Export Jumper Sheet" activate
    DIALOG=$DIALOG_WIN
    keys_to "$DIALOG" ctrl+a
    xdotool type --delay 10 "$1"
}
# The bottom rows of the main window, where the status line appears.
bottom_strip() {
    local x y w h
    read -r x y w h < <(window_geometry "$MAIN_WIN")
    screenshot "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -crop "${w}x24+$x+$((y + h - 24))" +repage -depth 8 "$1"
}

# A name without an ending, the PDF type as it opens: name.pdf; confirmed in the status line.
bottom_strip "$E2E_TMP/strip-before.ppm"
open_export "$E2E_TMP/typed"
xdotool key Return
wait_for 10 window_gone "Export Jumper Sheet" || fail "the export dialog did not close"
head -c 4 "$E2E_TMP/typed.pdf" | grep -F '%PDF' >/dev/null || fail "typed.pdf is no PDF: $(ls -A "$E2E_TMP")"
status_shown() {
    bottom_strip "$E2E_TMP/strip-after.ppm"
    [ "$(compare -metric AE "$E2E_TMP/strip-before.ppm" "$E2E_TMP/strip-after.ppm" null: 2>&1 || true)" != 0 ]
}
wait_for 10 status_shown || fail "no status line came after the export"
[ -z "${E2E_SHOT_DIR:-}" ] || cp "$E2E_TMP/shot.png" "$E2E_SHOT_DIR/sheet-export-status.png"

# The PNG type chosen in the type list (a click on it, the next entry): picture.png.
open_export "$E2E_TMP/picture"
read -r DX DY DW DH < <(window_geometry "$DIALOG")
# The type list opens as a window without a frame (override-redirect, as menus are).
wait_for 5 menu_closed || fail "a list is open over the export dialog before the type list is clicked"
xdotool mousemove $((DX + DW / 2)) $((DY + DH - 27)) click 1
wait_for 5 menu_open || fail "the click opened no type list"
xdotool key Down Return
wait_for 5 menu_closed || fail "Return did not close the type list"
keys_to "$DIALOG" Return
wait_for 10 window_gone "Export Jumper Sheet" || fail "the export dialog did not close"
[ "$(head -c 4 "$E2E_TMP/picture.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
    fail "picture.png is no PNG: $(ls -A "$E2E_TMP")"

if [ "$(id -u)" -ne 0 ]; then
    echo "the full-disk cases need root (they mount a tmpfs): not run" >&2
    echo "1 passed, 0 failed"
    exit 0
fi
mkdir "$FULL"
mount -t tmpfs -o size=4m,mode=0755 tmpfs "$FULL" || fail "cannot mount a tmpfs on $FULL"
printf 'the sheet of yesterday\n' >"$E2E_TMP/old"
cp "$E2E_TMP/old" "$FULL/old.pdf"
cp "$E2E_TMP/old" "$FULL/old.png"
# Filled to the last byte, then 64 KiB given back: part of a sheet fits, not all of it.
dd if=/dev/zero of="$FULL/filler" bs=4k 2>/dev/null || true
truncate -s -64K "$FULL/filler"
listing() { find "$FULL" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '; }
BEFORE=$(listing)
for name in new.pdf new.png old.pdf old.png; do
    open_export "$FULL/$name"
    xdotool key Return
    if [ "${name%.*}" = old ]; then
        wait_for 10 new_window "Export Jumper Sheet" "$DIALOG" || fail "$name: no question before replacing it"
        QUESTION=$(new_window "Export Jumper Sheet" "$DIALOG")
        keys_to "$QUESTION" alt+y
        wait_for 10 sh -c "! xwininfo -id $QUESTION | grep IsViewable" || fail "$name: the question stayed"
    fi
    wait_for 15 new_window "Export Jumper Sheet" "$DIALOG" || fail "$name: no message box after the failed export"
    BOX=$(new_window "Export Jumper Sheet" "$DIALOG")
    keys_to "$BOX" Return
    wait_for 10 sh -c "! xwininfo -id $BOX | grep IsViewable" || fail "$name: the message box did not close"
    viewable "$DIALOG" || fail "$name: the export dialog closed after the failure"
    [ "$(listing)" = "$BEFORE" ] || fail "$name: the full disk holds $(listing), was $BEFORE"
    [ "${name%.*}" = new ] || cmp -s "$E2E_TMP/old" "$FULL/$name" || fail "$name: the old file changed"
    keys_to "$DIALOG" Escape
    wait_for 10 window_gone "Export Jumper Sheet" || fail "Escape did not close the export dialog"
    echo "full disk, $name: refused, dialog kept open, nothing changed"
done

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
