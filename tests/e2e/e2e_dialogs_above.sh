#!/usr/bin/env bash
# Every dialog the program opens stands above all of its windows: with the help window open (kept
# above the main window, as at every start) and the Mode Settings popup pinned, the print dialog,
# the export dialog, the toolkit's question before a file is replaced and the program's message
# box after a failed export each come up on top of the window manager's stacking order
# (_NET_CLIENT_LIST_STACKING, bottom to top), under the window manager named in $2.
source "$(dirname "$0")/lib.sh"
APP=$1
WM=${2:-openbox}

start_display 1366x768x24 "$WM"
export HOME="$E2E_TMP/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME
export CUPS_SERVER="$E2E_TMP/no-print-server"
start_app "$APP"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
HELP_WIN=$(app_window "Instructions for Settings utility")

hex() { printf '0x%x' "$1"; }
# The position of window $1 in the stacking order, 0 at the bottom (nothing when not listed).
stack_index() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | tr ' ' '\n' | grep -n -x "$(hex "$1")" | cut -d: -f1
}
stacking_text() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        printf '%s "%s"; ' "$w" "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed 's/.*= //')"
    done
}
above_all() { # $1 window: above the help window and the popup, and shown
    local d h p
    d=$(stack_index "$1")
    h=$(stack_index "$HELP_WIN")
    p=$(stack_index "$POPUP")
    [ -n "$d" ] && [ -n "$h" ] && [ -n "$p" ] && [ "$d" -gt "$h" ] && [ "$d" -gt "$p" ] &&
        xwininfo -id "$1" | grep 'Map State: IsViewable' >/dev/null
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
# Waits for a new window named $1 (other than $2...), checks it stands above all, sets DIALOG.
expect_dialog_above() {
    wait_for 15 new_window "$@" || fail "no window \"$1\" came up"
    DIALOG=$(new_window "$@")
    wait_for 10 above_all "$DIALOG" ||
        fail "\"$1\" ($(hex "$DIALOG")) is not above the help window ($(hex "$HELP_WIN")) and the popup ($(hex "$POPUP")): $(stacking_text)"
    echo "above: \"$1\" $(hex "$DIALOG") at $(stack_index "$DIALOG") (help at $(stack_index "$HELP_WIN"), popup at $(stack_index "$POPUP"))"
}
# Keys to window $1 (activated first: the window manager decides where keys go).
keys_to() {
    local w=$1
    shift
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$@"
}
file_menu() {
    keys_to "$MAIN_WIN" alt+f
    wait_for 5 menu_open || fail "the File menu did not open"
    xdotool key "$1"
}

# Settings → Mode Settings opens the popup pinned, above the main window.
keys_to "$MAIN_WIN" alt+s
wait_for 5 menu_open || fail "the Settings menu did not open"
xdotool key Return
wait_for 10 window_shown "Mode Settings" || fail "the Mode Settings popup did not open"
POPUP=$(app_window "Mode Settings")
window_shown "Instructions for Settings utility" || fail "the help window closed"

file_menu p # "&Print Jumper Sheet…"
expect_dialog_above "Print Jumper Sheet"
keys_to "$DIALOG" Escape
wait_for 10 window_gone "Print Jumper Sheet" || fail "Escape did not close the print dialog"

# A FIFO named for a sheet: the file dialog asks whether to replace it, the export refuses it.
mkfifo "$E2E_TMP/sheet.pdf"
file_menu s # "Export Jumper &Sheet…"
expect_dialog_above "Export Jumper Sheet"
EXPORT=$DIALOG
# Its keys reach its file name field once the window manager has it active.
xdotool windowactivate --sync "$EXPORT" >/dev/null 2>&1 || true
wait_for 10 window_active "$EXPORT" || fail "the export dialog is not the active window: $(active_window)"
keys_to "$EXPORT" ctrl+a
xdotool type --delay 10 "$E2E_TMP/sheet.pdf"
xdotool key Return
expect_dialog_above "Export Jumper Sheet" "$EXPORT" # the toolkit's question: replace it?
keys_to "$DIALOG" alt+y
QUESTION=$DIALOG
expect_dialog_above "Export Jumper Sheet" "$EXPORT" "$QUESTION" # the program's message: not written
BOX=$DIALOG
keys_to "$BOX" Return
[ -p "$E2E_TMP/sheet.pdf" ] || fail "the FIFO was replaced"
keys_to "$EXPORT" Escape
wait_for 10 window_gone "Export Jumper Sheet" || fail "Escape did not close the export dialog"

kill -0 "$APP_PID" || fail "the program ended"
grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
echo "1 passed, 0 failed"
