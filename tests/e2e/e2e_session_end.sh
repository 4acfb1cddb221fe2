#!/usr/bin/env bash
# The session ends the program: SIGTERM, SIGINT and SIGHUP each end it within a second with
# status 0 and nothing on stderr, as closing its window does, whatever windows are open
# (a pinned popup, the help window). So does a session manager's logout (XSMP SaveYourself
# with shutdown, then Die), from the minimal session manager $2.
source "$(dirname "$0")/lib.sh"
APP=$1
SM=$2
# The program must be gone within a second. Under the sanitizer run the leak scan at exit comes
# on top of that, after the program has finished (about 1.1 s measured on the development
# machine): there the bound is 5 s.
LIMIT=1
if [[ ${ASAN_OPTIONS:-} == *detect_leaks=1* ]]; then
    LIMIT=5
fi

# A shell script's background jobs start with SIGINT ignored, and a program keeps a signal its
# starter ignored (as under nohup); the program is started here as a desktop starts it.
cat >"$E2E_TMP/launch.sh" <<LAUNCH
#!/bin/sh
exec env --default-signal=INT,HUP "$APP"
LAUNCH
chmod +x "$E2E_TMP/launch.sh"

end_by() {
    local sig=$1 state=$2
    kill -s "$sig" "$APP_PID"
    wait_exit "$APP_PID" "$LIMIT" || fail "SIG$sig ($state): the program still runs $EXIT_MS ms later"
    echo "SIG$sig ($state): ended after $EXIT_MS ms with status $EXIT_STATUS"
    [ "$EXIT_STATUS" -eq 0 ] || fail "SIG$sig ($state): exit status $EXIT_STATUS"
    if grep . "$E2E_TMP/app.err" >&2; then
        fail "SIG$sig ($state): the program wrote to stderr"
    fi
}

start_display

# A pinned popup open: a click on the "Mode Settings" circle pins it.
start_app "$E2E_TMP/launch.sh"
close_help_window
find_board
move_to_circle ModeHLT
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT opened no popup"
xdotool click 1
xdotool mousemove 5 $((BOARD_Y + 300))
sleep 0.3 # a pinned popup is one that does not close: it is given 0.3 s to close
window_shown "Mode Settings" || fail "the clicked popup did not stay open"
end_by TERM "pinned popup open"

# The help window open.
start_app "$E2E_TMP/launch.sh"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
end_by INT "help window open"

start_app "$E2E_TMP/launch.sh"
end_by HUP "main window only"

# The session manager's logout.
"$SM" >"$E2E_TMP/sm.out" 2>"$E2E_TMP/sm.err" &
SM_PID=$!
E2E_PIDS+=("$SM_PID")
wait_for 5 test -s "$E2E_TMP/sm.out" || { cat "$E2E_TMP/sm.err" >&2; fail "the session manager did not start"; }
SESSION_MANAGER=$(head -n 1 "$E2E_TMP/sm.out")
export SESSION_MANAGER
start_app "$E2E_TMP/launch.sh"
unset SESSION_MANAGER
wait_for 10 grep -x registered "$E2E_TMP/sm.out" || fail "the program did not register with the session manager"
kill -USR1 "$SM_PID"
wait_exit "$APP_PID" "$LIMIT" || { cat "$E2E_TMP/sm.out" >&2; fail "logout: the program still runs $EXIT_MS ms later"; }
echo "logout: ended after $EXIT_MS ms with status $EXIT_STATUS; session manager saw: $(tail -n +2 "$E2E_TMP/sm.out" | tr '\n' ' ')"
[ "$EXIT_STATUS" -eq 0 ] || fail "logout: exit status $EXIT_STATUS"
grep -x save-yourself-done "$E2E_TMP/sm.out" >/dev/null || fail "logout: the program did not answer the save request"
grep -x die "$E2E_TMP/sm.out" >/dev/null || fail "logout: the session manager never sent Die (it ended on its own)"
if grep . "$E2E_TMP/app.err" >&2; then
    fail "logout: the program wrote to stderr"
fi
echo "1 passed, 0 failed"
