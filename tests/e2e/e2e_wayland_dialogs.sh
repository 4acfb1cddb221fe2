#!/usr/bin/env bash
# Dialogs above the program's windows natively on Wayland (KWin headless, no Xwayland): with the
# help window open and the Mode Settings popup shown, the print dialog and the export dialog each
# come up above both in the compositor's stacking order (KWin's own list of its windows).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

start_wayland_session
[ -z "${DISPLAY:-}" ] || fail "an X display is set: $DISPLAY"
export CUPS_SERVER="$E2E_TMP/no-print-server"
"$APP" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
# "stack|caption|pid|..." for the program's window captioned $1.
window_line() { kwin_window "$1" | awk -F'|' -v pid="$APP_PID" '$3 == pid'; }
shown() { [ -n "$(window_line "$1")" ]; }
stack() { window_line "$1" | cut -d'|' -f1; }
wait_for 30 shown "Setup" || { cat "$E2E_TMP/app.err" >&2; fail "no main window on the compositor"; }
wait_for 20 shown "Instructions for Settings utility" || fail "the help window did not open by itself"
/usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Mode Settings" || fail "could not press the Mode Settings circle"
wait_for 10 shown "Mode Settings" || fail "pressing the Mode Settings circle opened no popup"

above_both() {
    local d h p
    d=$(stack "$1")
    h=$(stack "Instructions for Settings utility")
    p=$(stack "Mode Settings")
    [ -n "$d" ] && [ -n "$h" ] && [ -n "$p" ] && [ "$d" -gt "$h" ] && [ "$d" -gt "$p" ]
}
# A menu entry pressed through the accessibility tree: its dialog is modal, so the press
# answers only once the dialog has closed; it runs beside the test.
for entry in "Print Jumper Sheet…|Print Jumper Sheet" "Export Jumper Sheet…|Export Jumper Sheet"; do
    item=${entry%|*}
    caption=${entry#*|}
    /usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "$item" >"$E2E_TMP/press.log" 2>&1 &
    PRESS_PID=$!
    E2E_PIDS+=("$PRESS_PID")
    wait_for 20 shown "$caption" || fail "\"$item\" opened no dialog: $(kwin_windows | tr '\n' ';')"
    wait_for 10 above_both "$caption" ||
        fail "\"$caption\" is not above the help window and the popup: $(kwin_windows | tr '\n' ';')"
    echo "above: \"$caption\" at $(stack "$caption") (help at $(stack "Instructions for Settings utility"), popup at $(stack "Mode Settings"))"
    /usr/bin/python3 "$HERE/atspi_press.py" "$APP_PID" "Cancel" || fail "could not press Cancel in \"$caption\""
    wait_for 10 sh -c "! kill -0 $PRESS_PID 2>/dev/null" || fail "the dialog \"$caption\" did not close"
    wait "$PRESS_PID" 2>/dev/null || true
done

kill -0 "$APP_PID" || fail "the program ended"
echo "1 passed, 0 failed"
