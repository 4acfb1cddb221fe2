#!/usr/bin/env bash
# A screen reader's view of the real program: on a private D-Bus session with its own
# accessibility bus, the program's accessible tree is walked and its windowless controls
# pressed and toggled through AT-SPI (tests/e2e/atspi_check.py).
set -euo pipefail
# Everything below runs inside a private session bus; re-enter this script there first.
if [ -z "${MORVEX_E2E_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session missing" >&2; exit 1; }
    MORVEX_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

LAUNCHER=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/libexec/at-spi2-core; do
    if [ -x "$dir/at-spi-bus-launcher" ]; then
        LAUNCHER=$dir/at-spi-bus-launcher
        break
    fi
done
[ -n "$LAUNCHER" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' || fail "python3-pyatspi is not installed"

start_display
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$LAUNCHER" --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
E2E_PIDS+=($!)
# Asks whether the launcher holds its name yet, without activating a second launcher.
a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep true >/dev/null
}
wait_for 15 a11y_bus_ready || fail "the accessibility bus did not start"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app "$APP"
/usr/bin/python3 "$HERE/atspi_check.py" "$APP_PID" || fail "accessibility checks (see above)"
echo "1 passed, 0 failed"
