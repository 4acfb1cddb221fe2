# shellcheck shell=bash
# Shared by tests/asan/run.sh and tests/asan/monkey.sh: the sanitizer build, where the reports go
# and how they are collected. Source it after setting SRC (the source tree).

# Configures the sanitizer build in $1 and builds it with $2 jobs; further arguments are passed to
# the build (e.g. --target morvex-setup).
sanitizer_build() {
    local build=$1 jobs=$2 launcher=()
    shift 2
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    (cd "$SRC" && cmake --preset asan -B "$build" "${launcher[@]}" >/dev/null)
    cmake --build "$build" -j "$jobs" "$@"
}

# Empties the folder $1 and sends every sanitizer report there (one file per process, as well as
# to the failing process's exit status); sets LOGS.
# strict_string_checks stays off: it makes the strndup interceptor read up to a NUL even
# where the caller bounds the length (libxkbcommon-x11 does so with xcb's atom names), a
# report about correct code in a library outside this project.
sanitizer_logs_to() {
    LOGS=$1
    rm -rf "$LOGS"
    mkdir -p "$LOGS"
    local common="halt_on_error=1:abort_on_error=0:log_path=$LOGS/report:log_exe_name=1"
    export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    export UBSAN_OPTIONS="$common:print_stacktrace=1"
    export LSAN_OPTIONS="print_suppressions=0"
    if [ -f "$SRC/tests/asan/lsan.supp" ]; then
        LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$SRC/tests/asan/lsan.supp"
    fi
    # Without a session bus address, libdbus forks to start `dbus-launch` from Qt's D-Bus thread
    # when the program shows its first window. This sanitizer runtime does not hold its own
    # locks across fork(), so a child forked while another thread held one spins for ever
    # before it can exec (seen once: the program stayed in e2e_session_end until the timeout).
    # An address nothing listens on fails at once, without the fork, as the autolaunch fails
    # here (no dbus-launch); tests that need a bus start their own, which replaces it.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/morvex-no-session-bus}
}

# Prints every report in LOGS and, when there is any, says how many (prefixed with $1) and
# returns 1.
sanitizer_reports() {
    local reports f
    reports=$(find "$LOGS" -type f | sort)
    [ -n "$reports" ] || return 0
    for f in $reports; do
        echo "=== sanitizer report $f"
        cat "$f"
    done
    echo "$1: $(echo "$reports" | wc -l) sanitizer report(s)" >&2
    return 1
}
