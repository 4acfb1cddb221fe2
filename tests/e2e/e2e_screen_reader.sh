#!/usr/bin/env bash
# The program as a blind user meets it: the real Orca screen reader on a private D-Bus session
# and accessibility bus, speaking through a private speech-dispatcher with its dummy output
# module and a null sound device. The walk uses the keyboard only: the help window's Start
# (Enter), Tab through the popup, Space on a jumper, the mode list typed back, Esc, the menus
# (named as they open, the focus back on the circle after switching between them), popups that
# say their place, a checked entry closing its popup, the main window activated with a popup
# open, the caps toggle, the board's arrows, the keys window of the Help menu, Orca's "where am
# I" on the way, each read-only text read by lines and words, Say All in the help and
# technical-support windows, an export, and File, Exit.
# What Orca would say is read from its debug log ("SPEECH OUTPUT: ...").
set -euo pipefail
# Everything below runs inside a private session bus (lib.sh re-enters this script there first).
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$@"
APP=$1

source "$(dirname "$0")/orca_lib.sh"
start_screen_reader
# A read-only text read by the arrow keys, its caret at its start: Down says a line of it that
# is not the first, Up the first line again (it starts with the text's first words, $1), and
# Ctrl+Right the word it moved over, the first ($2). $3 names the text.
read_by_keys() {
    local first=$1 second=$2 what=$3 since
    wait_until_quiet
    since=$(log_size)
    xdotool key Down
    expect_said "$since" "^[[:alnum:](]" "Down in $what: the next line"
    expect_not_said "$since" "^$first" "Down in $what said the first line again"
    since=$(log_size)
    xdotool key Up
    expect_said "$since" "^$first" "Up in $what: the first line"
    # Control is held until the word is said: Orca tells word from character moves by the last
    # key it saw, and a release of Right after Control's would be a plain Right.
    since=$(log_size)
    xdotool keydown Control_L
    xdotool key Right
    expect_said "$since" "^$second ?\$" "Ctrl+Right in $what: the word moved over"
    xdotool keyup Control_L
}

mark=$(log_size)
start_app "$APP"
# The help window opens by itself, with the focus on its Start button.
expect_said "$mark" "Instructions for Settings utility" "the help window"
expect_said "$mark" "Start" "the help window's Start button"
# Say All (the keypad's +) with the focus on Start reads the instructions to their end.
wait_for 10 window_shown "Instructions for Settings utility" || fail "no help window"
wait_until_quiet # Orca has said all it had to about the step before
mark=$(log_size)
xdotool key KP_Add
expect_said "$mark" "This program will help you configure the option jumpers" "Say All in the help window"
expect_said "$mark" "perform this setup for each group of options on your device" \
    "Say All in the help window, to the end of the instructions"
# Tab reaches the instructions themselves, which the arrow keys read line by line and word by
# word; Shift+Tab goes back to Start.
mark=$(log_size)
xdotool key Tab
expect_said "$mark" "How to use this program read only text" "Tab to the instructions, named by the title"
read_by_keys "Tavrion Morvex Series Settings" "Tavrion" "the help window's instructions"
xdotool key shift+Tab

# Enter presses Start: the tour opens the Mode Settings popup. Orca names the window, the
# panel the focus lands on and what it explains, and the jumper the keyboard is on.
mark=$(log_size)
wait_for 10 window_shown "Instructions for Settings utility" || fail "no help window"
xdotool windowactivate --sync "$(app_window "Instructions for Settings utility")" >/dev/null 2>&1 || true
xdotool key Return
wait_for 10 window_shown "Mode Settings" || fail "Enter in the help window opened no Mode Settings popup"
expect_said "$mark" "Mode Settings" "the popup's title"
expect_said "$mark" "Mode jumpers" "the name of the panel that holds the focus"
expect_said "$mark" "You may click on the jumpers" "the popup's explanation"
expect_said "$mark" "RS422/RS485 or RS232 jumper" "the jumper the keyboard is on"
expect_said "$mark" "cap on RS232 side" "the three-pin jumper's cap"
expect_not_said "$mark" "glowing|popup open|pinned|idle" "internal words were spoken"
# Where the popup stands in its menu and which of the two Mode Settings circles opened it.
expect_said "$mark" "Settings 1 of 2, opened from the circle at serial mode jumpers of port 1" \
    "the popup's place and the circle that opened it"
where_am_i "RS422/RS485 or RS232 jumper push button cap on RS232 side" "the three-pin jumper"

# Tab moves to the next jumper down: the transmitter jumper, an open check box.
mark=$(log_size)
xdotool key Tab
expect_said "$mark" "RS485 Mode TX" "Tab to the next jumper"
expect_said "$mark" "not checked" "the state of the jumper Tab reached"

# Space places its cap: the check box is checked, and the new mode is said once, with the
# jumper that moved with it.
mark=$(log_size)
xdotool key space
expect_said "$mark" "^checked" "Space on the jumper"
expect_said "$mark" "RS 485 Four Wire Mode" "the mode the jumper change selects"
expect_said_once "$mark" "RS 485 Four Wire Mode: RS422/RS485 or RS232 jumper cap on RS422/RS485 side" \
    "the mode and the jumper that changed with it"
expect_not_said "$mark" "You may click on the jumpers" "the popup was read again after Space"
where_am_i "RS485 Mode TX check box checked" "the jumper Space set"

# Back to RS-232 by the list: Tab to it, type the mode's start; the completed mode and the
# jumpers it changed are said once.
xdotool key Tab Tab Tab Tab Tab
wait_until_quiet # Orca has said all it had to about the step before
mark=$(log_size)
xdotool key ctrl+a
xdotool type --delay 150 "RS 2"
expect_said_once "$mark" "RS 232 Mode: RS422/RS485 or RS232 jumper cap on RS232 side, RS485 Mode TX no cap" \
    "the mode typed into the list and the jumpers it changed"
where_am_i "Serial mode editable combo box" "the mode list, by its name"

# Typed fast, a mode's start is said once as the typing pauses: the mode it ends in, with every
# jumper that moved since RS-232 (the modes on the way are not), and no role word before it.
mark=$(log_size)
xdotool key ctrl+a
xdotool type --delay 20 "RS 485 F"
expect_said_once "$mark" "^RS 485 Four Wire Mode: RS422/RS485 or RS232 jumper cap on RS422/RS485 side, RS485 Mode TX cap on\$" \
    "fast typing: the mode it ends in and the jumpers it moved"
expect_not_said "$mark" "[Nn]otification|is no mode|RS 422 Mode|Two Wire" "fast typing: a mode on the way or a role word"
# Where Am I during completion names the list.
where_am_i "Serial mode" "the mode list during completion"
# Alt+Down opens the drop-down on the entry the field shows.
mark=$(log_size)
xdotool key alt+Down
expect_said "$mark" "^List with 7 items" "the drop-down"
expect_said "$mark" "^RS 485 Four Wire Mode\.?\$" "the drop-down opened on the entry the field shows"
mark=$(log_size)
xdotool key Escape
expect_said "$mark" "combo box" "the list after its drop-down closed"
# Typed text that names no mode is said once the typing pauses, with the text the field shows.
mark=$(log_size)
xdotool key ctrl+a
xdotool type --delay 20 "xyz"
expect_said_once "$mark" "^xyz is no mode; the jumpers stay as for RS 485 Four Wire Mode\$" \
    "typed text that names no mode, as the field shows it"
expect_not_said "$mark" "^(x|xy)? is no mode" "a stale or empty subject while typing"
# Tab reaches the explanation, which the arrow keys read.
for _ in 1 2 3 4 5 6 7 8; do
    mark=$(log_size)
    xdotool key Tab
    wait_for 5 said "$mark" "read only text" && break
done
expect_said "$mark" "Explanation read only text" "Tab to the popup's explanation"
read_by_keys "You may click on the jumpers" "You" "the popup's explanation"

# Esc does what Done does: the popup closes and the main window's board speaks.
mark=$(log_size)
xdotool key Escape
wait_for 10 window_gone "Mode Settings" || fail "Esc did not close the popup"
expect_said "$mark" "Setup" "the main window after the popup closed"
# The keyboard is back on the circle whose popup closed.
expect_said "$mark" "^Mode Settings push button" "the circle that holds the focus on the board"
where_am_i "Mode Settings push button serial mode jumpers of port 1" "the circle the popup was opened from"

# From one menu to another by Alt+letter and back out by Esc: the focus is on the circle again.
mark=$(log_size)
main_window_alt f
expect_said "$mark" "File menu" "the File menu's name"
xdotool key Escape
mark=$(log_size)
main_window_alt o
expect_said "$mark" "Options menu" "the Options menu's name after the File menu"
mark=$(log_size)
xdotool key Escape
expect_said "$mark" "Options" "Esc from the Options menu: the bar's item"
mark=$(log_size)
xdotool key Escape
expect_said "$mark" "^Mode Settings push button" "the circle after the menus closed"
where_am_i "Mode Settings push button serial mode jumpers of port 1" "the circle after the menus closed"

# The caps entry is a toggle that says its state; choosing it says what the photograph now shows
# (the mode the list was typed to, no filter jumper closed), once, and the focus is back on the circle.
mark=$(log_size)
main_window_alt f
expect_said "$mark" "Show Jumper Caps on Photograph check box not checked" "the caps entry, a toggle that is off"
mark=$(log_size)
xdotool key Return
expect_said_once "$mark" "^Jumper caps shown on the photograph\. Mode blocks JP1 and JP2, RS 485 Four Wire Mode: caps on .*Input filters: caps on none;" \
    "the caps turned on: what the photograph shows"
mark=$(log_size)
main_window_alt f
expect_said "$mark" "Show Jumper Caps on Photograph check box checked" "the caps entry, a toggle that is on"
mark=$(log_size)
xdotool key Return
expect_said_once "$mark" "^Jumper caps hidden: the photograph shows the board without them\.\$" "the caps turned off"
where_am_i "Mode Settings push button" "the circle after the caps entry"

# The board's arrows go the way they point: up from port 1's mode jumpers to port 1's connector,
# right to the serial LEDs beside it, and left back to the connector, not on to port 2's.
mark=$(log_size)
xdotool key Up
expect_said "$mark" "^Serial Connector push button" "Up from port 1's mode jumpers"
expect_said "$mark" "serial port 1 connector" "Up from port 1's mode jumpers: the connector above"
mark=$(log_size)
xdotool key Right
expect_said "$mark" "^Comm LEDs push button" "Right from port 1's connector"
mark=$(log_size)
xdotool key Left
expect_said "$mark" "^Serial Connector push button" "Left from the serial LEDs"
expect_said "$mark" "serial port 1 connector" "Left from the serial LEDs: port 1's connector, left of them"
expect_not_said "$mark" "serial port 2 connector" "Left from the serial LEDs went right"

# The input filter jumpers say what they are.
mark=$(log_size)
main_window_alt s
expect_said "$mark" "Settings menu" "the Settings menu"
xdotool key Down Return
wait_for 10 window_shown "Input Filters" || fail "the Settings menu opened no Input Filters popup"
expect_said "$mark" "input filter 0 jumper check box not checked" "the first input filter jumper, named"
mark=$(log_size)
xdotool key Down
expect_said "$mark" "input filter 1 jumper check box not checked" "the next input filter jumper, named"
xdotool key Escape
wait_for 10 window_gone "Input Filters" || fail "Esc did not close Input Filters"

# Alt+O opens the Options menu, which is named; an entry of it opens that circle's popup, which
# Orca names with its place in the menu.
mark=$(log_size)
main_window_alt o
expect_said "$mark" "Options menu" "the Options menu's name"
expect_said "$mark" "LED info" "the first entry of the Options menu"
mark=$(log_size)
xdotool key Down Return
expect_said "$mark" "dialog" "the popup opened from the Options menu"
opened=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^(LED info|USB Connector|I/O LED|Comm LEDs|I/O Pins|Serial Connector)\$" | head -n 1)
[ -n "$opened" ] || fail "no popup of the Options menu is open"
title=$(xdotool getwindowname "$opened")
expect_said "$mark" "$title" "the title of the popup the menu opened"
expect_said "$mark" "USB Connector dialog Options 2 of 6" "the USB popup's place in the Options menu"
# Its explanation once: the panel the focus is on says it, the window does not again.
expect_said_once "$mark" "The USB connector on this board" "the information popup's explanation"

# Right (Next) steps to the next popup of the menu, which says its place.
mark=$(log_size)
xdotool key Right
wait_for 10 window_shown "I/O LED" || fail "Right opened no I/O LED popup"
expect_said "$mark" "I/O LED dialog Options 3 of 6, opened from the circle at input and output activity LED" \
    "the next popup's place"
xdotool key Escape
wait_for 10 window_gone "I/O LED" || fail "Esc did not close I/O LED"

# A checked menu entry closes its popup and says so.
mark=$(log_size)
main_window_alt s
xdotool key Return
wait_for 10 window_shown "Mode Settings" || fail "the Settings menu opened no Mode Settings popup"
expect_said "$mark" "Mode Settings dialog" "the popup the Settings menu opened"
wait_until_quiet # Orca has said all it had to about the step before
# The main window activated with the popup open (what Alt+Tab from the popup does) is named
# with its focus, and the open popup is no unfocused dialog of it.
mark=$(log_size)
main_window_alt s
expect_said "$mark" "^Setup frame\.?\$" "the main window activated from the open popup"
expect_not_said "$mark" "unfocused" "the open popup was counted as an unfocused dialog"
expect_said "$mark" "Settings menu" "the Settings menu's name"
mark=$(log_size)
xdotool key Return
wait_for 10 window_gone "Mode Settings" || fail "the checked entry did not close Mode Settings"
expect_said "$mark" "Mode Settings closed" "closing by the checked entry"

# Help → Keyboard and screen reader: the keys are read as the window opens; Esc closes it.
mark=$(log_size)
main_window_alt h
expect_said "$mark" "Help menu" "the Help menu's name"
xdotool key Up Return
wait_for 10 window_shown "Keyboard and screen reader" || fail "no Keyboard and screen reader window"
expect_said "$mark" "Keyboard and screen reader dialog" "the keys window"
expect_said "$mark" "The board: the arrow keys or Tab move from circle to circle" "the keys"
expect_said "$mark" "Esc closes the popup" "the keys"
# The focus is in the keys themselves, which the arrow keys read.
expect_said "$mark" "Keys read only text" "the focus in the keys"
read_by_keys "The board: the arrow keys" "The" "the keys"
xdotool key Escape
wait_for 10 window_gone "Keyboard and screen reader" || fail "Esc did not close the keys window"

# Help → Technical Support opens with the focus in its text; Orca's Say All (the keypad's +)
# reads it to its last words, and the program warns of nothing while Orca walks it.
main_window_alt h
xdotool key Down Return
wait_for 10 window_shown "Technical Support" || fail "no Technical Support window"
wait_until_quiet # Orca has said all it had to about the step before
mark=$(log_size)
xdotool key KP_Add
# Say All reads line by line, so the last words are looked for on their own: where the line
# breaks depends on the font's widths.
wait_for 20 bash -c "tail -c +$((mark + 1)) '$ORCA_LOG' | grep -a 'SAY ALL:' | grep -a \"CD at hand\\.'\"" ||
    { [ -z "${MORVEX_ORCA_LOG:-}" ] || cp "$ORCA_LOG" "$MORVEX_ORCA_LOG"; fail "Say All did not read the support text to its end"; }
# The arrow keys read it by lines and words (Say All left the caret where it ended).
xdotool key ctrl+Home
read_by_keys "There are several ways" "There" "the technical-support text"
xdotool key Escape
wait_for 10 window_gone "Technical Support" || fail "Esc did not close Technical Support"

# File → Export Jumper Sheet: a change of the file type is said, and the sheet written is
# confirmed with where it went.
mark=$(log_size)
main_window_alt f
expect_said "$mark" "File menu" "the File menu"
xdotool key s
wait_for 10 window_shown "Export Jumper Sheet" || fail "no Export Jumper Sheet dialog"
for _ in $(seq 1 12); do
    mark=$(log_size)
    xdotool key Tab
    wait_for 5 said "$mark" "combo box" && said "$mark" "PDF document" && break
done
expect_said "$mark" "PDF document \(\*\.pdf\)" "Tab to the export's file types"
mark=$(log_size)
xdotool key Down
expect_said_once "$mark" "^PNG image \(\*\.png\)\.?\$" "the file type changed to PNG"
mark=$(log_size)
xdotool key Up
expect_said_once "$mark" "^PDF document \(\*\.pdf\)\.?\$" "the file type changed back to PDF"
mark=$(log_size)
xdotool key Return
wait_for 10 window_gone "Export Jumper Sheet" || fail "Return did not export the sheet"
expect_said_once "$mark" "^Jumper sheet written to $HOME/Morvex jumper sheet\.pdf\$" "the export confirmed"
[ -s "$HOME/Morvex jumper sheet.pdf" ] || fail "no sheet was written"

# File → Exit (its mnemonic: the File menu's first entries are the jumper caps and sheet) ends the program.
# The key is let go only once the program has ended: Qt's screen-reader bridge keeps a copy of
# each key event until the screen reader has answered for it, and a release still waiting for
# its answer when the program ends is left behind (the sanitizer build reports it as a leak).
main_window_alt f
xdotool keydown e
wait_for 10 bash -c "! kill -0 $APP_PID" || fail "File, Exit did not end the program"
xdotool keyup e
# Qt's screen-reader bridge asks the screen reader about each key and waits a bounded time for the
# answer; when the answer comes late (a slow sanitizer build), the bridge says so itself, either
# way round: its timing lines, not the program's warnings.
# An announcement is said as a message, never as a notification object.
expect_not_said 0 "[Nn]otification" "a role word was said before an announcement"
if grep -v -e keyEventError -e 'notifyKeyboardListenerCallback with no queued key' "$E2E_TMP/app.err" | grep . >&2; then
    fail "the program wrote warnings during the walk"
fi

echo "--- Orca said during the walk:"
spoken_since 0
echo "1 passed, 0 failed"
