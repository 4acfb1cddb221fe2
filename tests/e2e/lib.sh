# shellcheck shell=bash
# shellcheck disable=SC2034 # XVFB_PID, EXIT_MS and the like are for the scripts that source this file
# Shared helpers for the end-to-end tests: a private Xvfb display with a window manager
# (openbox, or icewm whose frames are thicker), the real program, and clean-up of exactly the
# processes started here.
set -euo pipefail
# A test that sets E2E_SESSION_BUS=1 and sources this file with its own arguments runs on a
# private D-Bus session: the script is re-entered there before anything else starts.
if [ -n "${E2E_SESSION_BUS:-}" ] && [ -z "${MORVEX_E2E_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session missing" >&2; exit 1; }
    MORVEX_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# Every other test runs with no session bus at all: an address nothing listens on. Without an
# address libdbus would autolaunch a bus through dbus-launch (package dbus-x11, on many desktops),
# which writes ~/.dbus into the home the tests watch and leaves a bus daemon behind; with the
# address of the desktop running the tests, the program would talk to that desktop's services.
E2E_NO_SESSION_BUS=unix:path=/nonexistent/morvex-no-session-bus
[ -n "${MORVEX_E2E_SESSION:-}" ] || export DBUS_SESSION_BUS_ADDRESS=$E2E_NO_SESSION_BUS
# Note: with pipefail, "cmd | grep -q" can fail when grep exits early (SIGPIPE); use "grep ... >/dev/null".
# The tests read the program's English texts: whatever language the session running them has,
# the program starts in the C locale. A test of another language sets its variables after this.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C.UTF-8

E2E_PIDS=()
E2E_TMP=$(mktemp -d /tmp/morvex-e2e.XXXXXX)
# The folder of the program under test, the script's first argument: the layout tool is built
# beside it (layout).
E2E_PROGRAM_DIR=$(dirname "${1:-.}")

# Newest first, each one gone before the next: the X server ends last. A window manager that
# loses its server instead (KWin) takes it for a crash and starts itself again, on the display
# number the next test's server may already have.
# A process that has not ended 15 s after SIGTERM is named on stderr and killed, so that a hang
# in one shows as what it is instead of the test's time running out; the program under test
# hanging so fails the test (a desktop's logout sends it SIGTERM too). $1: the test's exit status,
# for a trap of its own that calls this one.
e2e_cleanup() {
    local status=${1:-$?} i pid end
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null || true
        end=$((SECONDS + 15))
        while e2e_running "$pid" && [ $SECONDS -lt $end ]; do
            sleep 0.1
        done
        if e2e_running "$pid"; then
            echo "clean-up: $(ps -o args= -p "$pid" | cut -c 1-80) (pid $pid) did not end on SIGTERM in 15 s; killed" >&2
            [ "$pid" != "${APP_PID:-}" ] || status=1
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
    exit "$status"
}
# Whether process $1 still runs (a child that has ended but is not yet waited for does not).
e2e_running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ "${state:0:1}" != Z ]
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits until a command succeeds, at most $1 seconds.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a display number the server picks itself (no race with other runs), and a window
# manager on it.
# $1, optional: the screen as WIDTHxHEIGHTxDEPTH (default 1280x1024x24). -noreset: by default the
# server resets when its last client leaves (xdpyinfo here), and refuses connections meanwhile.
# $2, optional: the window manager, openbox (default), icewm, xfwm4 or kwin (KDE's kwin_x11 with its
# default Breeze decoration, which puts an input-only resize margin around each frame and tells
# a window's frame only once it is mapped) or mutter (GNOME's, run headless as a Wayland
# compositor with Xwayland: the program and the tests talk to its Xwayland); E2E_WM sets the default.
start_display() {
    local wm=${2:-${E2E_WM:-openbox}}
    if [ "$wm" = mutter ]; then
        start_mutter "${1:-1280x1024x24}"
        return
    fi
    rm -f "$E2E_TMP/display" # a second display in the same test must not read the first one's number
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=("$!")
    XVFB_PID=$!
    wait_for 10 test -s "$E2E_TMP/display" || fail "Xvfb did not start"
    DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    export DISPLAY
    wait_for 10 xdpyinfo || fail "Xvfb did not answer on $DISPLAY"
    # The first key that xdotool sends through XTEST switches the core keyboard over to the XTEST
    # device, and the server tells every client that the keyboard map changed. A window manager
    # then drops all its key grabs and takes them again one by one (openbox waits for the server
    # after each): a key binding such as Alt+F4 sent meanwhile reaches the focused window instead.
    # One modifier tap before any window manager runs makes that switch while nobody listens.
    xdotool key shift
    local attempt pid
    for attempt in 1 2 3; do
        case $wm in
        openbox) openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        # A private configuration directory: nothing from the user's own icewm settings.
        icewm) ICEWM_PRIVCFG="$E2E_TMP/icewm" icewm >"$E2E_TMP/wm.log" 2>&1 & ;;
        # Its settings in a throwaway home; no session bus (it runs without its shortcuts).
        kwin)
            mkdir -p "$E2E_TMP/kwin-home" "$E2E_TMP/kwin-run" && chmod 700 "$E2E_TMP/kwin-run"
            env DBUS_SESSION_BUS_ADDRESS="$E2E_NO_SESSION_BUS" HOME="$E2E_TMP/kwin-home" XDG_RUNTIME_DIR="$E2E_TMP/kwin-run" \
                QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$E2E_TMP/wm.log" 2>&1 &
            ;;
        # Xfce's, its settings (read through xfconfd, which a private session bus starts) in a
        # throwaway home, its compositor off, no session manager.
        xfwm4)
            mkdir -p "$E2E_TMP/xfwm4-home"
            if [ ! -s "$E2E_TMP/xfwm4-bus" ]; then
                HOME="$E2E_TMP/xfwm4-home" dbus-daemon --session --nofork --print-address=3 \
                    3>"$E2E_TMP/xfwm4-bus" >/dev/null 2>&1 &
                E2E_PIDS+=($!)
                wait_for 10 test -s "$E2E_TMP/xfwm4-bus" || fail "the private D-Bus session did not start"
            fi
            env -u SESSION_MANAGER HOME="$E2E_TMP/xfwm4-home" DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$E2E_TMP/xfwm4-bus")" \
                xfwm4 --replace --compositor=off --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 &
            ;;
        *) fail "unknown window manager $wm" ;;
        esac
        pid=$!
        E2E_PIDS+=("$pid")
        # The manager announces itself early; its work area is set once it has finished starting.
        # Whatever it still does after that (openbox takes its key grabs next) it has done once it
        # manages a window: start_app waits for that.
        if wait_for 15 wm_ready; then
            WM_PID=$pid
            break
        fi
        echo "$wm attempt $attempt did not come up (state: $(ps -o stat= -p "$pid" 2>&1))" >&2
        cat "$E2E_TMP/wm.log" >&2
        kill "$pid" 2>/dev/null || true
        [ "$attempt" -lt 3 ] || fail "$wm did not start"
    done
    E2E_WM_NAME=$wm
    unset QT_QPA_PLATFORM
}

# GNOME's compositor headless, on a private session bus, with a virtual screen of $1 (WxH[xD]) and
# its Xwayland: exports DISPLAY and XAUTHORITY for Xwayland, leaves no Wayland display set.
start_mutter() {
    local size=${1%x24} log="$E2E_TMP/wm.log"
    command -v mutter >/dev/null || fail "mutter is not installed (scripts/install-deps.sh installs it)"
    export XDG_RUNTIME_DIR="$E2E_TMP/mutter-run" HOME="$E2E_TMP/mutter-home"
    mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/mutter-bus" >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    wait_for 10 test -s "$E2E_TMP/mutter-bus" || fail "the private D-Bus session did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/mutter-bus")
    export DBUS_SESSION_BUS_ADDRESS
    # MUTTER_FRACTIONAL=1: the setting GNOME's fractional scales need, as its display settings set it.
    if [ -n "${MUTTER_FRACTIONAL:-}" ]; then
        mkdir -p "$HOME/.config/glib-2.0/settings"
        printf "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n" \
            >"$HOME/.config/glib-2.0/settings/keyfile"
        export GSETTINGS_BACKEND=keyfile
    fi
    env -u DISPLAY -u WAYLAND_DISPLAY mutter --headless --wayland --virtual-monitor "$size" \
        --wayland-display "morvex-e2e-$$" >"$log" 2>&1 &
    WM_PID=$!
    E2E_PIDS+=("$WM_PID")
    mutter_display() { grep -o 'Using public X11 display :[0-9]*' "$log" | grep -o ':[0-9]*$'; }
    wait_for 30 mutter_display || { cat "$log" >&2; fail "mutter started no Xwayland"; }
    DISPLAY=$(mutter_display)
    export DISPLAY
    # shellcheck disable=SC2016 # the inner shell expands it
    wait_for 10 sh -c 'ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* >/dev/null 2>&1' || fail "no Xwayland authority file"
    local authority=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
    XAUTHORITY=${authority[0]}
    export XAUTHORITY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    mutter_ready() { xprop -root _NET_WORKAREA | grep '=' >/dev/null; }
    wait_for 30 mutter_ready || fail "mutter did not come up on $DISPLAY"
    E2E_WM_NAME=mutter
}

# Without a window manager xprop answers "no such atom on any window": match the window id.
# KWin sets no _NET_WORKAREA until a window has a strut: its list of supported hints instead.
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep "window id #" >/dev/null &&
        { xprop -root _NET_WORKAREA | grep '=' >/dev/null ||
            { [ "$wm" = kwin ] && xprop -root _NET_SUPPORTED | grep _NET_FRAME_EXTENTS >/dev/null; }; }
}

# Starts the program ($1) and waits for its main window; sets APP_PID and MAIN_WIN.
start_app() {
    "$1" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    wait_for 30 xdotool search --all --onlyvisible --pid "$APP_PID" --name "^Setup\$" || {
        echo "display $DISPLAY; program state: $(ps -o stat=,etime= -p "$APP_PID" 2>&1)" >&2
        cat "$E2E_TMP/app.err" >&2
        xwininfo -root -tree 2>&1 | head -20 >&2
        fail "no main window"
    }
    MAIN_WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Setup$' | head -n 1)
    wait_for 10 window_managed "$MAIN_WIN" ||
        fail "the window manager did not take the main window on: $(xprop -id "$MAIN_WIN" WM_STATE _NET_FRAME_EXTENTS 2>&1 | tr '\n' ' ')"
}

# Whether the window manager has taken window $1 on: in the normal state (ICCCM's WM_STATE), its
# frame extents set, and where it was at the last call for the same window (a manager may move a
# new window once more after mapping it; a maximized one grows to the work area).
WINDOW_LAST=""
window_managed() {
    local now
    xprop -id "$1" WM_STATE 2>/dev/null | grep 'window state: Normal' >/dev/null || return 1
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' >/dev/null || return 1
    now="$1 $(window_geometry "$1")"
    [ "$now" = "$WINDOW_LAST" ] && return 0
    WINDOW_LAST=$now
    return 1
}

# Ends the program started last and forgets its id, which the system may hand out again.
stop_app() {
    local p kept=()
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    for p in "${E2E_PIDS[@]}"; do
        [ "$p" = "$APP_PID" ] || kept+=("$p")
    done
    E2E_PIDS=("${kept[@]}")
}

# Whether the main window is maximized both ways.
maximized() {
    local state
    state=$(xprop -id "$MAIN_WIN" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Starts the program ($1) on a screen of $2 x $3 pixels (the work area), checks that its main
# window is maximized over all of it, and closes the help window that opens over the board.
# Sets cx cy cw ch (the client area).
start_maximized() {
    local fl fr ft fb
    start_app "$1"
    wait_for 10 maximized || fail "main window not maximized"
    read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
    read -r fl fr ft fb < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ $((cw + fl + fr)) -eq "$2" ] && [ $((ch + ft + fb)) -eq "$3" ] ||
        fail "window frame $((cw + fl + fr))x$((ch + ft + fb)) is not the screen $2x$3"
    close_help_window
}

# Prints "x y w h" of a window's frame-less client area in root coordinates.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Prints "x y w h" of the root window's work area (_NET_WORKAREA of the first desktop); the whole
# screen where the window manager sets none (KWin while no window has a strut).
work_area() {
    if xprop -root _NET_WORKAREA | grep '=' >/dev/null; then
        xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'
    else
        xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print 0, 0, d[1], d[2] }'
    fi
}

# Prints "x y w h" of a window's frame in root coordinates: its client area grown by the frame
# extents the window manager reports.
frame_of() {
    local x y w h l r t b
    read -r x y w h < <(window_geometry "$1")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# Prints pos kept on [low, high) with size: before low to low, else a far edge past high pulled
# back (never before low). Arguments: pos size low high.
keep_on() {
    local pos=$1 size=$2 low=$3 high=$4
    if [ "$pos" -lt "$low" ]; then
        echo "$low"
    elif [ $((pos + size)) -gt "$high" ]; then
        local p=$((high - size))
        echo $((p < low ? low : p))
    else
        echo "$pos"
    fi
}

# Prints "left top" of the frame of a popup whose radio panel was laid out at ($1, $2) in the main
# window and whose outer size is $3 x $4, as the popup layout rule places it: the board image is
# centred on the main window's outer size ($5 x $6; laid out at (134, 98)), the popup moves with
# it, and stays within the work area ($7 $8 $9 ${10}: x y w h).
popup_rule_place() {
    local px=$1 py=$2 ow=$3 oh=$4 mw=$5 mh=$6 wx=$7 wy=$8 ww=$9 wh=${10}
    echo "$(keep_on $(((mw - 600) / 2 - (134 - px))) "$ow" "$wx" $((wx + ww)))" \
        "$(keep_on $(((mh - 622) / 2 - (98 - py))) "$oh" "$wy" $((wy + wh)))"
}

screenshot() {
    import -window root "$1" 2>/dev/null && return 0
    # A rootless Xwayland (mutter's) keeps no picture of the root window: the main window's own
    # picture where it stands, on black, serves the tests that look at the photograph.
    local x y w h sw sh
    read -r x y w h < <(window_geometry "$MAIN_WIN")
    read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
    import -window "$MAIN_WIN" "$E2E_TMP/main-window.png" &&
        convert -size "${sw}x$sh" xc:black "$E2E_TMP/main-window.png" -geometry "+$x+$y" -composite "$1"
}

# A panel along the bottom edge, $1 pixels high (default 44), on a screen $2 pixels wide and $3
# high: a dock window (as desktop panels are: where it asks to be, above other windows, never
# focused) with a strut that keeps it out of the work area. Sets PANEL_WIN.
start_bottom_panel() {
    local height=${1:-44} width=$2 screen_h=$3
    xmessage -geometry "${width}x$height+0+$((screen_h - height))" -name panel panel >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    wait_for 10 xdotool search --onlyvisible --classname "^panel$" || fail "the panel window did not appear"
    PANEL_WIN=$(xdotool search --onlyvisible --classname "^panel$" | head -n 1)
    # A window manager reads the type when it takes a window on: the panel is mapped anew with it.
    xdotool windowunmap --sync "$PANEL_WIN"
    xprop -id "$PANEL_WIN" -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DOCK
    xprop -id "$PANEL_WIN" -f _NET_WM_STRUT_PARTIAL 32c \
        -set _NET_WM_STRUT_PARTIAL "0,0,0,$height,0,0,0,0,0,0,0,$((width - 1))"
    # Where it was asked to be: as an ordinary window the manager may have moved it off its strut.
    xdotool windowsize "$PANEL_WIN" "$width" "$height" windowmove "$PANEL_WIN" 0 $((screen_h - height))
    xdotool windowmap --sync "$PANEL_WIN"
    # A manager that let the ordinary window go may put it back where its frame stood after the
    # move above (KWin does so, asynchronously): a dock takes the place it asks for, so the
    # move is asked again until it stands there.
    panel_in_place() {
        [ "$(window_geometry "$PANEL_WIN")" = "0 $((screen_h - height)) $width $height" ] && return 0
        xdotool windowmove "$PANEL_WIN" 0 $((screen_h - height))
        return 1
    }
    wait_for 10 panel_in_place || fail "the panel stands at $(window_geometry "$PANEL_WIN"), not along the bottom edge"
    wait_for 10 sh -c "xprop -root _NET_WORKAREA | grep '= 0, 0, $width, $((screen_h - height))'" ||
        fail "the window manager did not take the panel's strut: $(work_area)"
}

# Prints the colour of a pixel of a screenshot as "r,g,b".
pixel_at() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Prints the id of the program's visible window whose name is exactly $1 (nothing when there is none).
app_window() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null | head -n 1
}

window_shown() {
    [ -n "$(app_window "$1")" ]
}

window_gone() {
    [ -z "$(app_window "$1")" ]
}

# Whether a menu of process $1 (default: the program, APP_PID) is open: a menu is an
# override-redirect window of the program (Qt does not always mark its type).
menu_open() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "${1:-$APP_PID}" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep 'Override Redirect State: yes' >/dev/null && return 0
    done
    return 1
}

# Prints the id of the window the window manager reports active (_NET_ACTIVE_WINDOW), as 0x...
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1
}
# Whether window $1 (an id, as xdotool prints it) is the active window.
window_active() {
    local active
    active=$(active_window)
    [ -n "$active" ] && [ $((active)) -eq $(($1)) ]
}

# Waits for the help window that opens by itself and closes it with the window manager's close
# request (no guided tour then); sets HELP_WIN. Under openbox and icewm the request is their Alt+F4
# binding, which closes the window they hold active when the key arrives: it is pressed once the
# manager reports the help window active (start_display has made sure the key is not lost).
close_help_window() {
    wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
    HELP_WIN=$(app_window "Instructions for Settings utility")
    xdotool windowactivate --sync "$HELP_WIN" >/dev/null 2>&1 || true
    case ${E2E_WM_NAME:-} in
    openbox | icewm)
        wait_for 10 window_active "$HELP_WIN" || fail "the help window $HELP_WIN is not the active window: $(active_window)"
        xdotool key --clearmodifiers alt+F4
        ;;
    # KWin's and mutter's shortcuts need services of a desktop session: the close request as such.
    *) wmctrl -i -c "$HELP_WIN" ;;
    esac
    wait_for 10 window_gone "Instructions for Settings utility" ||
        fail "the help window did not close (active window: $(active_window), help window $HELP_WIN)"
}

# Prints the menu bar's height (logical px) above the photograph in screenshot $1, drawn $2 times
# its size (at 2 the photograph with twice the pixels, else pixel-multiplied) with its top-left pixel at root ($3, $4 + $2 x the menu bar's
# height): the height at which rows 201 to 454 of the photograph, which no highlight circle
# covers, are there pixel for pixel. Returns 1 when no height from 14 to 40 fits.
photo_menu_bar() {
    local shot=$1 scale=$2 x=$3 y=$4 src menu diff sample=()
    src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    # At scale 2 the screen shows the photograph with twice the pixels one for one.
    if [ "$scale" -eq 2 ]; then
        convert "$src/resources/board-2x.jpg" -crop 1200x508+0+402 +repage -depth 8 "$E2E_TMP/photo-rows.ppm"
    else
        [ "$scale" -eq 1 ] || sample=(-sample "$((100 * scale))%")
        convert "$src/resources/board.jpg" -crop 600x254+0+201 +repage "${sample[@]}" -depth 8 "$E2E_TMP/photo-rows.ppm"
    fi
    for menu in 18 $(seq 14 40); do
        convert "$shot" -crop "$((600 * scale))x$((254 * scale))+$x+$((y + scale * (menu + 201)))" +repage \
            -depth 8 "$E2E_TMP/photo-crop.ppm"
        diff=$(compare -metric AE "$E2E_TMP/photo-crop.ppm" "$E2E_TMP/photo-rows.ppm" null: 2>&1 || true)
        if [ "$diff" = "0" ]; then
            echo "$menu"
            return 0
        fi
    done
    return 1
}

# Sets BOARD_X and BOARD_Y, the root position of the photograph's top-left pixel: centred on the
# window's outer size, in client coordinates below the menu bar (its height from photo_menu_bar).
find_board() {
    local cx cy cw ch fl fr ft fb outer_w outer_h
    read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
    read -r fl fr ft fb < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    outer_w=$((cw + fl + fr))
    outer_h=$((ch + ft + fb))
    BOARD_X=$((cx + (outer_w - 600) / 2))
    # A window that closed over the board a moment ago may not be repainted yet.
    board_drawn() {
        screenshot "$E2E_TMP/board-find.png" &&
            BOARD_MENU=$(photo_menu_bar "$E2E_TMP/board-find.png" 1 "$BOARD_X" "$((cy + (outer_h - 622) / 2))")
    }
    wait_for 10 board_drawn || fail "the photograph is not where the centring rule puts it"
    BOARD_Y=$((cy + BOARD_MENU + (outer_h - 622) / 2))
}

# Takes the screenshot $1 once the screen has settled: two in a row, some 0.25 s apart, alike
# pixel for pixel in the main window's client area (or in the root rectangle "x y w h" given as
# $2..$5; a desktop's panel beside it may show a clock) (at most 10 s; a program still painting,
# a circle still fading, shows as pixels that change).
settled_screenshot() {
    local shot=$1 before="$E2E_TMP/settle-before.png" end=$((SECONDS + 10)) n x y w h
    if [ $# -ge 5 ]; then
        x=$2 y=$3 w=$4 h=$5
    else
        read -r x y w h < <(window_geometry "$MAIN_WIN")
    fi
    screenshot "$before"
    while :; do
        sleep 0.1 # with the screenshot's own time, the gap between the two compared; no wait for something
        screenshot "$shot"
        n=$(crop_diff "$before" "$shot" "$w" "$h" "$x" "$y")
        [ "$n" != 0 ] || return 0
        [ $SECONDS -lt $end ] || fail "the screen did not settle in 10 s ($n pixels still changing in ${w}x$h+$x+$y)"
        mv "$shot" "$before"
    done
}

# The main window's layout as the program has it (app/MainFormLayout.h), printed by the layout
# tool (tests/e2e/layout_print.cpp, built with the tests): MORVEX_LAYOUT names it (CTest sets it),
# otherwise it is the one in the program's build folder. Lines "board|x y w h" and
# "circle|name|x y w h|title|panel x y w h", circles in the layout's order, then the mode and filter
# panels' children as "child|panel|name|x y w h"; read once per test.
layout() {
    if [ ! -s "$E2E_TMP/layout" ]; then
        local tool=${MORVEX_LAYOUT:-$E2E_PROGRAM_DIR/../tests/e2e/morvex-layout}
        [ -f "$tool" ] && [ -x "$tool" ] || fail "the layout tool $tool is not built (it is built with the tests)"
        "$tool" >"$E2E_TMP/layout.new" || fail "the layout tool $tool failed"
        mv "$E2E_TMP/layout.new" "$E2E_TMP/layout"
    fi
    cat "$E2E_TMP/layout"
}

# Prints every circle as "name|x y w h|title|panel x y w h" (board and layout coordinates).
layout_circles() {
    layout | sed -n 's/^circle|//p'
}

# Prints the child $2 of panel $1 (ModePNL, filterPanel) as "x y w h" in that panel.
panel_child() {
    local rect
    rect=$(layout | awk -F'|' -v panel="$1" -v name="$2" '$1 == "child" && $2 == panel && $3 == name { print $4 }')
    [ -n "$rect" ] || fail "no child $2 of $1 in the layout"
    echo "$rect"
}

# The mode panel's two-pin jumpers, in the order the tests list their states.
MODE_TWO_PIN=(ModeTx ModeRx Term TxRxPlus TxRxMinus)
# Prints "x y" in the mode panel where jumper $1 shows whether it is closed: a two-pin jumper's
# first pin (4 pixels into its rectangle); of the three-pin modeJMP the left pair's first pin, or
# with $2 = right the right pair's.
mode_jumper_pixel() {
    local rect x y
    rect=$(panel_child ModePNL "$1")
    read -r x y _ _ <<<"$rect"
    if [ "${2:-}" = right ]; then
        echo $((x + 37)) $((y + 4))
    else
        echo $((x + 4)) $((y + 4))
    fi
}

# Prints the circle named $1 as "w h x y" on the board, the order on_screen and centre take.
circle() {
    local name rect _
    IFS='|' read -r name rect _ < <(layout_circles | grep "^$1|") || fail "no circle named $1 in the layout"
    local x y w h
    read -r x y w h <<<"$rect"
    echo "$w $h $x $y"
}

# Board-relative rectangles (w h x y, with BOARD_X and BOARD_Y from find_board): "w h rootx
# rooty" of the rectangle, and the root position of its centre. park moves the pointer to
# PARK_X, PARK_Y, a place the calling test chose away from every circle and window.
# Either takes the rectangle as four arguments or as one "w h x y" word.
on_screen() {
    local w h x y
    read -r w h x y <<<"$*"
    echo "$w $h $((BOARD_X + x)) $((BOARD_Y + y))"
}
centre() {
    local w h x y
    read -r w h x y <<<"$*"
    echo "$((BOARD_X + x + w / 2)) $((BOARD_Y + y + h / 2))"
}
# Moves the pointer to the centre of the board rectangle $1 ("w h x y").
move_to_centre() {
    local cx cy
    [ -n "$1" ] || fail "move_to_centre: no rectangle"
    read -r cx cy < <(centre "$1")
    xdotool mousemove "$cx" "$cy"
}
# Moves the pointer to the centre of the circle named $1.
move_to_circle() {
    local rect
    rect=$(circle "$1") || exit 1
    move_to_centre "$rect"
}
park() {
    xdotool mousemove "$PARK_X" "$PARK_Y"
}

# Waits until the program's window named $1 is shown, taken on by the window manager and active
# (a dialog's keys reach it then, in its focused field); sets DIALOG_WIN.
wait_dialog() {
    wait_for 10 window_shown "$1" || fail "no window named $1 opened"
    DIALOG_WIN=$(app_window "$1")
    wait_for 10 window_managed "$DIALOG_WIN" || fail "the window manager did not take $1 on"
    # $2 = activate: a test that types into the dialog and does not itself check who activates
    # it asks for the activation, so that its keys reach the dialog.
    [ "${2:-}" != activate ] || xdotool windowactivate --sync "$DIALOG_WIN" >/dev/null 2>&1 || true
    wait_for 10 window_active "$DIALOG_WIN" || fail "$1 is not the active window: $(active_window)"
}

# The program ($1) started with its help window closed, the pointer parked at PARK_X, PARK_Y
# (default 1200, 1000: below the board of a 1280 x 1024 screen) and the photograph found
# (find_board). JP1 and JP2: the mode blocks' rectangles (w h x y on the board: the highlight
# circles around them).
start_on_board() {
    local rect
    start_app "$1"
    close_help_window
    PARK_X=${PARK_X:-1200}
    PARK_Y=${PARK_Y:-1000}
    park
    find_board
    rect=$(circle ModeHLT)
    read -ra JP1 <<<"$rect"
    rect=$(circle ModeHLT2)
    read -ra JP2 <<<"$rect"
}
# Screenshot $E2E_TMP/$1.png with every circle idle: no menu, the pointer parked, the screen settled.
idle_shot() {
    park
    wait_for 5 menu_closed || fail "a menu is still open"
    settled_screenshot "$E2E_TMP/$1.png"
}
menu_closed() {
    ! menu_open
}
# Opens the main window's File menu from the keyboard.
open_file_menu() {
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+f
    wait_for 5 menu_open || fail "the File menu did not open"
}

# Number of differing pixels between the same rectangle "w h x y" of two screenshots.
crop_diff() {
    local a=$1 b=$2 w=$3 h=$4 x=$5 y=$6
    convert "$a" -crop "${w}x${h}+$x+$y" +repage -depth 8 "$E2E_TMP/crop-a.ppm"
    convert "$b" -crop "${w}x${h}+$x+$y" +repage -depth 8 "$E2E_TMP/crop-b.ppm"
    compare -metric AE "$E2E_TMP/crop-a.ppm" "$E2E_TMP/crop-b.ppm" null: 2>&1 || true
}

# Clicks the Previous, Next or Done button ($2) of the popup window $1 (laid out from its bottom edge).
click_popup_button() {
    local x y w h bx
    read -r x y w h < <(window_geometry "$1")
    case $2 in
    Previous) bx=35 ;;
    Next) bx=$((w / 2)) ;;
    Done) bx=$((w - 35)) ;;
    *) fail "no popup button $2" ;;
    esac
    xdotool mousemove $((x + bx)) $((y + h - 32)) click 1
}

# Waits at most $2 seconds (fractions allowed) for process $1, a child of this shell, to end.
# Sets EXIT_MS (how long it took) and EXIT_STATUS; returns 1 when it is still running.
wait_exit() {
    local pid=$1 limit_ms start now
    limit_ms=$(awk -v s="$2" 'BEGIN { printf "%d", s * 1000 }')
    start=$(date +%s%3N)
    while kill -0 "$pid" 2>/dev/null; do
        now=$(date +%s%3N)
        if ((now - start > limit_ms)); then
            EXIT_MS=$((now - start))
            return 1
        fi
        sleep 0.02
    done
    EXIT_MS=$(($(date +%s%3N) - start))
    EXIT_STATUS=0
    wait "$pid" 2>/dev/null || EXIT_STATUS=$?
}

# What an AT-SPI client script needs on the display already started: python3-pyatspi, a private
# runtime folder and the accessibility bus.
start_atspi_session() {
    /usr/bin/python3 -c 'import pyatspi' || fail "python3-pyatspi is not installed"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    start_accessibility_bus
}

# Starts the accessibility bus on the current D-Bus session (package at-spi2-core) and makes
# Qt programs started afterwards expose their accessibility tree on it.
start_accessibility_bus() {
    local launcher="" dir
    for dir in /usr/libexec /usr/lib/at-spi2-core /usr/libexec/at-spi2-core; do
        [ -x "$dir/at-spi-bus-launcher" ] && launcher=$dir/at-spi-bus-launcher && break
    done
    [ -n "$launcher" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
    "$launcher" --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
    E2E_PIDS+=("$!")
    a11y_bus_ready() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep true >/dev/null
    }
    wait_for 15 a11y_bus_ready || fail "the accessibility bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
