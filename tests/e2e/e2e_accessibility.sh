#!/usr/bin/env bash
# A screen reader's view of the real program: on a private D-Bus session with its own
# accessibility bus, the program's accessible tree is walked and its windowless controls
# pressed and toggled through AT-SPI (tests/e2e/atspi_check.py).
set -euo pipefail
# Everything below runs inside a private session bus (lib.sh re-enters this script there first).
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1
HERE=$(cd "$(dirname "$0")" && pwd)

start_display
start_atspi_session

start_app "$APP"
/usr/bin/python3 "$HERE/atspi_check.py" "$APP_PID" || {
    kill -0 "$APP_PID" 2>/dev/null || echo "the program has ended" >&2
    cat "$E2E_TMP/app.err" >&2
    fail "accessibility checks (see above)"
}
echo "1 passed, 0 failed"
