# shellcheck shell=bash
# Helpers for end-to-end tests under a real Wayland compositor: KWin run headless (its virtual
# back end) on a private D-Bus session, optionally with Xwayland. Source lib.sh first.
# tests/e2e/kwin_session.py takes screenshots through KWin, lists its windows and clicks.

KWIN_SESSION="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/kwin_session.py"

# CTest counts this status as "skipped" (SKIP_RETURN_CODE in tests/e2e/CMakeLists.txt).
skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# The session of the Wayland tests: a 1366 x 768 screen (sets W and H), KWin on it (with $1 =
# xwayland also Xwayland) and the accessibility bus on KWin's D-Bus session.
start_wayland_session() {
    W=1366
    H=768
    start_kwin $W $H "${1:-}"
    start_accessibility_bus
}

# Starts KWin on a screen of $1 x $2 pixels; with $3 = xwayland also a rootless Xwayland.
# Exports XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS, WAYLAND_DISPLAY, KWIN_LOG and, with
# Xwayland, DISPLAY; unsets them otherwise. Sets KWIN_PID. Skips the test when KWin itself
# cannot start here.
start_kwin() {
    local width=$1 height=$2 mode=${3:-} kwin
    kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed (scripts/install-deps.sh installs kwin-wayland)"
    /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' || fail "python3-gi is not installed"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    # KWin writes its settings under the home folder: a throwaway one.
    export HOME="$E2E_TMP/home"
    mkdir -p "$HOME"
    # KWIN_SCALE scales the screen; KWIN_XWAYLAND_SCALED=1 has X11 programs scale themselves
    # (Plasma's "Apply scaling themselves") instead of being scaled by KWin.
    if [ -n "${KWIN_XWAYLAND_SCALED:-}" ] && [ -n "${KWIN_SCALE:-}" ]; then
        mkdir -p "$HOME/.config"
        printf '[Xwayland]\nScale=%s\n' "$KWIN_SCALE" >"$HOME/.config/kwinrc"
    fi
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/dbus.address" >"$E2E_TMP/dbus.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_for 10 test -s "$E2E_TMP/dbus.address" || fail "the private D-Bus session did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/dbus.address")
    export DBUS_SESSION_BUS_ADDRESS
    # The installed binary carries a file capability (to raise its own limits) that the kernel
    # refuses to grant here, so it would not start; a plain copy runs. Without a logind seat
    # KWin hides its privileged protocols (fake input) and the screenshot interface unless
    # permission checks are off, as they are in KWin's own tests.
    cp "$kwin" "$E2E_TMP/kwin_wayland"
    export KWIN_LOG="$E2E_TMP/kwin.log"
    local socket="morvex-e2e-$$"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES="kwin_scripting.debug=true" \
        "$E2E_TMP/kwin_wayland" --virtual --no-lockscreen --socket "$socket" --width "$width" --height "$height" \
        ${mode:+--$mode} ${KWIN_SCALE:+--scale "$KWIN_SCALE"} >"$KWIN_LOG" 2>&1 &
    KWIN_PID=$!
    E2E_PIDS+=("$KWIN_PID")
    kwin_ready() {
        kill -0 "$KWIN_PID" 2>/dev/null || return 2
        test -S "$XDG_RUNTIME_DIR/$socket" &&
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner string:org.kde.KWin | grep true >/dev/null
    }
    if ! wait_for 60 kwin_ready; then
        tail -n 30 "$KWIN_LOG" >&2
        skip "KWin could not start on this machine (log above)"
    fi
    export WAYLAND_DISPLAY=$socket
    # What a Wayland desktop session sets; Qt left to itself then picks its Wayland platform.
    export XDG_SESSION_TYPE=wayland
    unset DISPLAY QT_QPA_PLATFORM
    if [ "$mode" = xwayland ]; then
        # KWin takes the first free X display and writes its own process id into its lock file.
        xwayland_display() {
            local lock
            for lock in /tmp/.X*-lock; do
                [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$KWIN_PID" ] || continue
                lock=${lock#/tmp/.X}
                echo ":${lock%-lock}"
                return 0
            done
            return 1
        }
        wait_for 30 xwayland_display || skip "KWin started no Xwayland"
        DISPLAY=$(xwayland_display)
        export DISPLAY
        wait_for 30 xdpyinfo || fail "Xwayland does not answer on $DISPLAY"
    fi
    echo "KWin $(kwin_wayland --version 2>/dev/null | awk '{print $2}') on $WAYLAND_DISPLAY${DISPLAY:+, Xwayland on $DISPLAY}, ${width}x$height"
}

kwin_windows() {
    /usr/bin/python3 "$KWIN_SESSION" windows
}

# $1 output .ppm: the whole screen ($2 x $3) as KWin composes it.
kwin_screenshot() {
    /usr/bin/python3 "$KWIN_SESSION" screenshot "$1" "$2" "$3"
}

kwin_move() {
    /usr/bin/python3 "$KWIN_SESSION" move "$@"
}

kwin_click() {
    /usr/bin/python3 "$KWIN_SESSION" click "$1" "$2"
}

kwin_drag() {
    /usr/bin/python3 "$KWIN_SESSION" drag "$1" "$2" "$3" "$4"
}

# Prints the line of kwin_windows for the window captioned exactly $1 (nothing if none).
kwin_window() {
    kwin_windows | awk -F'|' -v c="$1" '$2 == c' | head -n 1
}

