#!/usr/bin/python3
"""Drives the open "Check Jumpers" window of the running program through AT-SPI, as a screen
reader user would: each cap site is a check box named by its block, column and purpose; what the
caps make is read from the text beside the block and from the program's last announcement (a
description change carrying the message, sent for the focused object and those around it).
Usage: atspi_check_jumpers.py PID PHASE
  modes   every mode's cap set on each block, the empty block, and sets that make no mode
  shot    JP1 with a set that makes no mode, JP2 with port 2's own mode, for a screenshot
  use     JP1 set to the four-wire caps and taken over with "Use for Port 1"; then Close
  kept    the window opened again after "use": JP1 still as it was left
  german  the same window in a German session: names and advice in German"""
import sys

from atspi_lib import GLib, fail, find_app, poll, pyatspi, tree

APP_PID = int(sys.argv[1])
PHASE = sys.argv[2]
TITLE = "Jumper prüfen" if PHASE == "german" else "Check Jumpers"
COLUMN = "Spalte" if PHASE == "german" else "column"

# The mode table by the board's columns (1 to 6: RS-232 place, RS-422/485 place, RS485 Mode TX,
# RS485 Mode RX, RS485 TERM, the two-wire link).
MODES = [
    ("RS 232 Mode", {1}),
    ("RS 422 Mode", {2}),
    ("RS 485 Two Wire Mode", {2, 3, 4, 6}),
    ("RS 485 Two Wire Mode-TERM", {2, 3, 4, 5, 6}),
    ("RS 485 Four Wire Mode", {2, 3}),
    ("RS 485 Four Wire Mode-TERM", {2, 3, 5}),
    ("Channel Disabled", set()),
]
# Sets that make no mode, and the advice: the nearest mode (fewest caps changed, the earlier in
# the list on a tie) and the caps to add or take off.
INVALID = [
    ({2, 3, 4}, "no mode: for RS 485 Two Wire Mode also cap column 6"),
    ({1, 2}, "no mode: for RS 232 Mode take the cap off column 2"),
    ({3}, "no mode: for RS 485 Four Wire Mode also cap column 2"),
    ({4, 6}, "no mode: for RS 485 Two Wire Mode also cap columns 2 and 3"),
    ({1, 2, 3, 6}, "no mode: for RS 485 Two Wire Mode also cap column 4 and take the cap off column 1"),
    ({5}, "no mode: for Channel Disabled take the cap off column 5"),
]


SAID = []
CONTEXT = GLib.MainContext.default()


def on_description(event):
    if isinstance(event.any_data, str) and event.any_data:
        SAID.append(event.any_data)


pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")


def window():
    app = find_app(APP_PID)
    if app is None:
        return None
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == TITLE and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def nodes():
    w = poll(f"a showing window named {TITLE!r}", window)
    return list(tree(w))


def toggles(block):
    """The check boxes of block JP<block>, by column (1 to 6)."""
    found = {}
    prefix = f"JP{block} {COLUMN} "
    for n in nodes():
        if n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name.startswith(prefix):
            found[int(n.name[len(prefix):].split(",")[0])] = n
    if sorted(found) != [1, 2, 3, 4, 5, 6]:
        fail(f"JP{block}: check boxes for columns {sorted(found)}, not 1 to 6")
    return found


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def toggle(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("toggle", "press", "click"):
            if not action.doAction(i):
                fail(f"toggling {node.name!r} failed")
            return
    fail(f"{node.name!r} has no toggle action")


def set_caps(block, columns):
    boxes = toggles(block)
    for column, box in sorted(boxes.items()):
        if checked(box) != (column in columns):
            toggle(box)
            poll(f"{box.name!r} to follow its toggle", lambda b=box, c=column: checked(b) == (c in columns))


def verdict(port):
    prefix = f"Port {port}:"
    for n in nodes():
        if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith(prefix):
            return n.name
    return None


def announcement():
    while CONTEXT.iteration(False):
        pass
    return SAID[-1] if SAID else None


def expect_verdict(port, first, second=None):
    def probe():
        text = verdict(port)
        if text is None:
            return False
        lines = text.split("\n")
        return lines[0] == first and (second is None or lines[1:2] == [second])
    poll(f"port {port} to read {first!r}" + (f" / {second!r}" if second else "") + f", not {verdict(port)!r}",
         probe)
    # The change was announced once from the window, in the same words on one line.
    said = verdict(port).replace("\n", "; ")
    poll(f"the announcement {said!r}, not {announcement()!r}", lambda: announcement() == said)


def press(name):
    for n in nodes():
        if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name:
            action = n.queryAction()
            action.doAction(0)
            return
    fail(f"no button named {name!r}")


def phase_modes():
    for block in (1, 2):
        for box in toggles(block).values():
            if checked(box):
                fail(f"{box.name!r} is checked in a window just opened")
    names = {n.name for n in toggles(1).values()}
    for wanted in ("JP1 column 3, RS485 Mode TX", "JP1 column 1, Mode jumper, RS232 place",
                   "JP1 column 6, RS 485 TxRx+ and TxRx-"):
        if wanted not in names:
            fail(f"no check box named {wanted!r}: {sorted(names)}")
    # Each mode's caps on each block; the program has RS 232 Mode for port 1 and port 2 has its
    # own RS 485 Four Wire Mode.
    program = {1: "RS 232 Mode", 2: "RS 485 Four Wire Mode"}
    for block in (1, 2):
        for mode, columns in MODES + [MODES[0]]:
            set_caps(block, columns)
            expect_verdict(block, f"Port {block}: {mode}",
                           f"matches the program's mode for port {block}" if mode == program[block]
                           else f"does not match: the program has {program[block]} for port {block}")
        set_caps(block, set())
        expect_verdict(block, f"Port {block}: Channel Disabled")
    for columns, advice in INVALID:
        set_caps(1, columns)
        expect_verdict(1, f"Port 1: {advice}", "does not match: the program has RS 232 Mode for port 1")
    set_caps(2, {3})
    expect_verdict(2, "Port 2: no mode: for RS 485 Four Wire Mode also cap column 2")
    set_caps(1, set())
    set_caps(2, set())
    print("every mode on both blocks, the empty blocks and the advice for sets that make no mode")


def phase_use():
    set_caps(1, {2, 3})
    expect_verdict(1, "Port 1: RS 485 Four Wire Mode", "does not match: the program has RS 232 Mode for port 1")
    press("Use for Port 1")
    expect_verdict(1, "Port 1: RS 485 Four Wire Mode", "matches the program's mode for port 1")
    press("Close")
    poll("the window to close", lambda: window() is None)
    print("JP1's mode taken over by the program")


def phase_kept():
    poll("JP1's four-wire caps kept", lambda: {c for c, b in toggles(1).items() if checked(b)} == {2, 3})
    if not (verdict(1) or "").startswith("Port 1: RS 485 Four Wire Mode\nmatches"):
        fail(f"JP1 reads {verdict(1)!r} when opened again")
    print("the caps kept")


def phase_shot():
    set_caps(1, {2, 3, 4})
    set_caps(2, {2, 3})
    expect_verdict(2, "Port 2: RS 485 Four Wire Mode", "matches the program's mode for port 2")


def phase_german():
    names = {n.name for n in toggles(1).values()}
    if "JP1 Spalte 3, RS485 Mode TX" not in names:
        fail(f"no German check box names: {sorted(names)}")
    set_caps(1, {2, 3, 4})
    expect_verdict(1, "Port 1: kein Modus: für RS 485 Zweidrahtmodus zusätzlich Spalte 6 stecken",
                   "weicht ab: Das Programm hat RS 232 Modus für Port 1")
    set_caps(2, {1})
    expect_verdict(2, "Port 2: RS 232 Modus", "entspricht dem Modus des Programms für Port 2")
    print("German names and advice")


{"modes": phase_modes, "shot": phase_shot, "use": phase_use, "kept": phase_kept, "german": phase_german}[PHASE]()
