#!/usr/bin/env bash
# Start-up without a display the program can reach: one line on stderr naming both variables
# it looked for (DISPLAY and WAYLAND_DISPLAY), nothing on stdout, exit status 1, no abort.
# Also --help and --version on stdout, which need no display.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
APP=$1
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# $1 what, then the environment assignments for the run.
refuses() {
    local what=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$APP" >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
        status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1 (stderr: $(cat "$E2E_TMP/err"))"
    [ ! -s "$E2E_TMP/out" ] || fail "$what: printed on stdout: $(cat "$E2E_TMP/out")"
    [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$E2E_TMP/err")"
    grep -E '(^|[^_])DISPLAY' "$E2E_TMP/err" >/dev/null && grep WAYLAND_DISPLAY "$E2E_TMP/err" >/dev/null ||
        fail "$what: the line does not name DISPLAY and WAYLAND_DISPLAY: $(cat "$E2E_TMP/err")"
    echo "$what: $(cat "$E2E_TMP/err")"
}
refuses "no display set"
refuses "an X display nobody serves" DISPLAY=:4093
refuses "a Wayland display nobody serves" WAYLAND_DISPLAY=morvex-e2e-nobody
refuses "both, neither served" DISPLAY=:4093 WAYLAND_DISPLAY=morvex-e2e-nobody

status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$APP" --version >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 0 ] && grep -E '^morvex-setup [0-9]+\.[0-9]+\.[0-9]+$' "$E2E_TMP/out" >/dev/null && [ ! -s "$E2E_TMP/err" ] ||
    fail "--version: status $status, stdout '$(cat "$E2E_TMP/out")', stderr '$(cat "$E2E_TMP/err")'"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$APP" --help >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 0 ] && grep -- '--version' "$E2E_TMP/out" >/dev/null && [ ! -s "$E2E_TMP/err" ] ||
    fail "--help: status $status, stderr '$(cat "$E2E_TMP/err")'"
echo "1 passed, 0 failed"
