#!/usr/bin/python3
"""Drives the running program through the AT-SPI accessibility bus the way a screen reader
does: finds it among the desktop's applications by process id, walks its accessible tree,
and presses and toggles controls through their actions. Exits non-zero on the first fault."""
import subprocess
import sys
import time
from collections import Counter, deque

from atspi_lib import fail, find_app as find_app_of, poll, pyatspi

APP_PID = int(sys.argv[1])


def find_app():
    return find_app_of(APP_PID)


def walk(node, depth=0):
    yield node
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def nodes(app, role=None, name=None):
    app.clear_cache()
    return [n for n in walk(app) if (role is None or n.getRole() == role) and (name is None or n.name == name)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def shown_dialog(app, name):
    return [d for d in app_windows(app) if d.getRole() == pyatspi.ROLE_DIALOG and d.name == name and showing(d)]


def app_windows(app):
    app.clear_cache()
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def do_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() == wanted:
            if not action.doAction(i):
                fail(f"the {wanted} action of {node.name!r} reported failure")
            return
    fail(f"{node.name!r} offers no {wanted} action, only {names}")


app = poll("the program did not appear on the accessibility bus", find_app, 30)

# The help window opens by itself, as a dialog.
help_dialog = poll("no dialog 'Instructions for Settings utility'",
                   lambda: shown_dialog(app, "Instructions for Settings utility"))[0]
print("help window: role", help_dialog.getRoleName())

# The ten highlight circles, as push buttons named after their titles.
expected = Counter({"Mode Settings": 2, "LED info": 1, "USB Connector": 1, "I/O LED": 1, "Comm LEDs": 1,
                    "I/O Pins": 1, "Serial Connector": 2, "Input Filters": 1})
buttons = nodes(app, role=pyatspi.ROLE_PUSH_BUTTON)
circles = Counter(b.name for b in buttons if b.name in expected)
if circles != expected:
    fail(f"circle buttons {dict(circles)}, expected {dict(expected)}")
print("circle buttons:", sorted(circles.elements()))

# Pressing "USB Connector" opens its popup as a dialog and pins it.
usb = [b for b in buttons if b.name == "USB Connector"][0]
if usb.description != "USB connector, information":
    fail(f"USB Connector is described as {usb.description!r}")
do_action(usb, "press")
poll("no dialog 'USB Connector' after pressing its circle", lambda: shown_dialog(app, "USB Connector"))
if usb.description != "USB connector, information":
    fail(f"pressing USB Connector changed its description to {usb.description!r}")

# The "Mode Settings" popup: its jumpers are check boxes named by their labels.
mode = [b for b in nodes(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Mode Settings")][0]
do_action(mode, "press")
mode_dialog = poll("no dialog 'Mode Settings' after pressing its circle",
                   lambda: shown_dialog(app, "Mode Settings"))[0]
names = ["RS485 Mode TX", "RS485 Mode RX", "RS485 TERM", "RS 485 TxRx+", "RS 485 TxRx-"]


def boxes():
    mode_dialog.clear_cache()
    found = {n.name: n for n in walk(mode_dialog) if n.getRole() == pyatspi.ROLE_CHECK_BOX}
    missing = [n for n in names if n not in found]
    if missing:
        fail(f"check boxes missing in the Mode Settings popup: {missing} (found {sorted(found)})")
    return found


for name, box in boxes().items():
    if name in names and checked(box):
        fail(f"{name!r} starts checked")
print("Mode Settings check boxes:", names)
do_action(boxes()["RS485 Mode RX"], "toggle")
# Two-wire RS485: the transmitter jumper closes too, the termination stays open.
want = {"RS485 Mode TX": True, "RS485 Mode RX": True, "RS485 TERM": False, "RS 485 TxRx+": True,
        "RS 485 TxRx-": True}


def states():
    found = boxes()
    now = {n: checked(found[n]) for n in names}
    return now if now == want else None


poll(f"check states after toggling RS485 Mode RX are not {want}", states)
print("after toggling RS485 Mode RX:", want)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def focused_in(root):
    root.clear_cache()
    found = [n for n in walk(root) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    return found[0] if len(found) == 1 else None


def close_with_escape(title):
    # Esc goes to the active window: make the popup active first (another may have the focus), and
    # wait until it is. The main window may still be taking the activation back from a popup that
    # closed just before, after the request (a slow build shows it): ask again until it holds.
    def activated():
        if any(d.getState().contains(pyatspi.STATE_ACTIVE) for d in shown_dialog(app, title)):
            return True
        subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(APP_PID), "--name",
                        f"^{title}$", "windowactivate", "--sync"], check=False, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)
        return False

    poll(f"the popup {title!r} did not become the active window", activated, 10)
    key("Escape")
    poll(f"Esc did not close the popup {title!r}", lambda: not shown_dialog(app, title))


# Every popup puts the focus on a named control inside it.
close_with_escape("Mode Settings")
close_with_escape("USB Connector")
for title in ["Mode Settings", "LED info", "USB Connector", "I/O LED", "Comm LEDs", "I/O Pins", "Serial Connector",
              "Input Filters"]:
    circle = nodes(app, role=pyatspi.ROLE_PUSH_BUTTON, name=title)[0]
    do_action(circle, "press")
    dialog = poll(f"no dialog {title!r} after pressing its circle", lambda: shown_dialog(app, title))[0]
    focus = poll(f"nothing in the popup {title!r} holds the focus", lambda: focused_in(dialog))
    if not focus.name:
        fail(f"the focus in the popup {title!r} is on an unnamed {focus.getRoleName()}")
    print(f"popup {title!r}: focus on {focus.getRoleName()} {focus.name!r}")
    close_with_escape(title)

# The mode jumpers by keys alone: arrows move the focus, Space clicks, and the mode list
# follows the same transition table as clicks. The walk covers every jumper from every mode.
MODES = ["RS 232 Mode", "RS 422 Mode", "RS 485 Two Wire Mode", "RS 485 Two Wire Mode-TERM", "RS 485 Four Wire Mode",
         "RS 485 Four Wire Mode-TERM", "Channel Disabled"]
# Per mode: the cap of the three-pin jumper, then ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus closed.
CAP = {"left": "cap on RS232 side", "right": "cap on RS422/RS485 side", "open": "no cap"}
ROWS = [("left", [0, 0, 0, 0, 0]), ("right", [0, 0, 0, 0, 0]), ("right", [1, 1, 0, 1, 1]), ("right", [1, 1, 1, 1, 1]),
        ("right", [1, 0, 0, 0, 0]), ("right", [1, 0, 1, 0, 0]), ("open", [0, 0, 0, 0, 0])]
# The row a click on each jumper leads to; columns modeJMP, ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus.
CLICK_TO = [[1, 4, 2, 5, 2, 2], [6, 4, 2, 5, 2, 2], [6, 1, 4, 3, 4, 4], [6, 1, 4, 2, 4, 4], [6, 1, 2, 5, 2, 2],
            [6, 1, 2, 4, 2, 2], [0, 4, 2, 5, 2, 2]]
# The jumpers in the order the keyboard reaches them: top to bottom on the panel.
JUMPERS = ["RS422/RS485 or RS232 jumper", "RS485 Mode TX", "RS485 Mode RX", "RS485 TERM", "RS 485 TxRx+", "RS 485 TxRx-"]

mode = nodes(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Mode Settings")[0]
do_action(mode, "press")
mode_dialog = poll("no dialog 'Mode Settings'", lambda: shown_dialog(app, "Mode Settings"))[0]
poll("the Mode Settings popup is not the active window",
     lambda: mode_dialog.getState().contains(pyatspi.STATE_ACTIVE))


# The selector's controls, found once: each poll below only reads their name and states.
mode_dialog.clear_cache()
SELECTOR = {n.name: n for n in walk(mode_dialog) if n.getRole() in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON)}
COMBO = [n for n in walk(mode_dialog) if n.getRole() == pyatspi.ROLE_COMBO_BOX][0]


def selector_state():
    cap = SELECTOR[JUMPERS[0]].description.split(",")[0]
    return COMBO.name, cap, [int(checked(SELECTOR[n])) for n in JUMPERS[1:]]


def focused_jumper():
    return [n for n in JUMPERS if SELECTOR[n].getState().contains(pyatspi.STATE_FOCUSED)]


def expect_row(row, what):
    want = (MODES[row], CAP[ROWS[row][0]], ROWS[row][1])
    poll(f"{what}: the selector is {selector_state()}, not {want}", lambda: selector_state() == want, 10)


expect_row(2, "the mode before the walk")  # RS485 Mode RX was toggled above: two-wire RS485
at = 0  # the popup opens with the focus on the first jumper
focus = poll("no focus in the Mode Settings popup", lambda: focused_in(mode_dialog))
if focus.name != JUMPERS[0]:
    fail(f"the Mode Settings popup opened with the focus on {focus.name!r}, not {JUMPERS[0]!r}")


def press(column):
    global at
    steps = (column - at) % len(JUMPERS)
    if steps:
        key(*(["Down"] * steps))
    at = column
    poll(f"the arrows did not bring the focus to {JUMPERS[column]!r}",
         lambda: focused_jumper() == [JUMPERS[column]])
    key("space")


row = 2
unvisited = {(r, c) for r in range(7) for c in range(6)}
steps = 0
while unvisited:
    here = [c for c in range(6) if (row, c) in unvisited]
    if not here:  # the shortest way to a row that still has a jumper to try
        seen, queue, path = {row}, deque([(row, [])]), None
        while queue and path is None:
            r, p = queue.popleft()
            for c in range(6):
                n = CLICK_TO[r][c]
                if n not in seen:
                    seen.add(n)
                    if any((n, cc) in unvisited for cc in range(6)):
                        path = p + [c]
                        break
                    queue.append((n, p + [c]))
        here = path[:1]
    column = here[0]
    unvisited.discard((row, column))
    press(column)
    new = CLICK_TO[row][column]
    expect_row(new, f"Space on {JUMPERS[column]!r} from {MODES[row]!r}")
    row = new
    steps += 1
print(f"mode jumpers by keys: {steps} presses, every jumper from every mode as the transition table says")
close_with_escape("Mode Settings")

# The board by keys: the main window's board holds the focus, and Tab reaches every circle, in
# reading order of their places on the photograph.
main = [w for w in app_windows(app) if w.getRole() == pyatspi.ROLE_FRAME and w.name == "Setup"][0]
subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(APP_PID), "--name", "^Setup$",
                "windowactivate", "--sync"], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
poll("the main window is not active", lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
ORDER = ["Serial Connector", "Serial Connector", "Comm LEDs", "Mode Settings", "Mode Settings", "Input Filters",
         "USB Connector", "I/O Pins", "I/O LED", "LED info"]
start = poll("no circle holds the focus in the main window", lambda: focused_in(main))
if start.getRole() != pyatspi.ROLE_PUSH_BUTTON or start.name not in ORDER:
    fail(f"the focus in the main window is on {start.getRoleName()} {start.name!r}, not a circle")
# Home is not a key of the board: step to the first circle of the order by name and position.
reached = []
for _ in range(2 * len(ORDER)):
    key("Tab")
    time.sleep(0.05)
    node = poll("the focus left the circles", lambda: focused_in(main))
    reached.append((node.name, node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
names = [n for n, _ in reached]
# Two passes round the board: every circle comes once a pass, in the reading order.
first = [i for i in range(len(ORDER)) if names[i:i + len(ORDER)] == ORDER]
if not first:
    fail(f"Tab reached {names}, which is not the circles in reading order {ORDER}")
print("circles by Tab:", names[first[0]:first[0] + len(ORDER)])

# The arrow keys go the way they point: to a circle whose centre lies that way on the screen, or
# nowhere when none does. Left from the serial-port LEDs is the connector left of them.
CENTRES = {}
for name, box in reached:
    CENTRES.setdefault(name, set()).add((box.x + box.width // 2, box.y + box.height // 2))
WAYS = {"Left": (-1, 0), "Right": (1, 0), "Up": (0, -1), "Down": (0, 1)}


def focused_circle():
    node = poll("the focus left the circles", lambda: focused_in(main))
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return node.name, (box.x + box.width // 2, box.y + box.height // 2)


here = focused_circle()
moves = 0
for way in ["Right", "Right", "Down", "Down", "Left", "Left", "Left", "Up", "Up", "Right", "Down", "Left", "Down",
            "Right", "Right", "Right", "Up", "Left", "Up", "Up"]:
    dx, dy = WAYS[way]
    ahead = [c for centres in CENTRES.values() for c in centres if (c[0] - here[1][0]) * dx + (c[1] - here[1][1]) * dy > 0]
    key(way)
    time.sleep(0.1)
    now = focused_circle()
    gone = (now[1][0] - here[1][0]) * dx + (now[1][1] - here[1][1]) * dy
    if ahead and gone <= 0:
        fail(f"{way} from {here[0]!r} at {here[1]} went to {now[0]!r} at {now[1]}, not {way.lower()}")
    if not ahead and now != here:
        fail(f"{way} from {here[0]!r} with no circle that way went to {now[0]!r}")
    moves += now != here
    here = now
print(f"arrows on the board: {moves} moves, each the way its key points")
for _ in range(12):
    if focused_circle()[0] == "Comm LEDs":
        break
    key("Tab")
    time.sleep(0.1)
start = focused_circle()
if start[0] != "Comm LEDs":
    fail("Tab did not reach Comm LEDs")
key("Left")
time.sleep(0.1)
left = focused_circle()
if left[0] != "Serial Connector" or left[1][0] >= start[1][0]:
    fail(f"Left from Comm LEDs at {start[1]} went to {left[0]!r} at {left[1]}, not the connector left of it")
print(f"Left from Comm LEDs: {left[0]!r} at {left[1]}, left of {start[1]}")
key("Return")
poll("Return on a focused circle opened no popup", lambda: any(
    d.getRole() == pyatspi.ROLE_DIALOG and showing(d) and d.name in ORDER for d in app_windows(app)))
opened = [d.name for d in app_windows(app) if d.getRole() == pyatspi.ROLE_DIALOG and showing(d) and d.name in ORDER][0]
close_with_escape(opened)


# Exactly one object of the program reports the focus, and it is the one the keyboard is on,
# after the mode is changed by the list or by a jumper and the focus then goes anywhere.
def focused_everywhere():
    app.clear_cache()
    return [n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)]


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


def one_focused(what, wanted):
    """Waits until exactly one object is focused and wanted(it) holds; fails otherwise."""
    def probe():
        found = focused_everywhere()
        return found[0] if len(found) == 1 and wanted(found[0]) else None
    def explain():
        return [describe(n) for n in focused_everywhere()]
    end = time.monotonic() + 10
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail(f"{what}: the focused objects are {explain()}")


def role_is(role, name=None):
    return lambda n: n.getRole() == role and (name is None or n.name == name)


def tab_until(what, wanted, keys=("Tab",)):
    """Presses the keys until the focus is where wanted says; after every press exactly one
    object is focused."""
    for _ in range(14):
        found = focused_everywhere()
        if len(found) != 1:
            fail(f"{what}: {len(found)} focused objects: {[describe(n) for n in found]}")
        if wanted(found[0]):
            return found[0]
        key(*keys)
        time.sleep(0.3)
    fail(f"{what}: the keys never brought the focus there")


def open_mode_popup():
    do_action(nodes(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Mode Settings")[0], "press")
    dialog = poll("no dialog 'Mode Settings'", lambda: shown_dialog(app, "Mode Settings"))[0]
    poll("the Mode Settings popup is not active", lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE))
    # The popup keeps the control the keyboard was last on (the first time, a jumper).
    return one_focused("the popup opened", lambda n: True)


CHANGES = ["list", "jumper"]
NEXT = ["jumper", "list", "drop-down", "memo", "button", "board"]
for change in CHANGES:
    for target in NEXT:
        cell = f"change by {change}, then the focus to the {target}"
        open_mode_popup()
        if change == "list":
            tab_until(cell, role_is(pyatspi.ROLE_COMBO_BOX))
            key("Down")
        else:
            tab_until(cell, lambda n: n.name in JUMPERS)
            tab_until(cell, role_is(pyatspi.ROLE_CHECK_BOX, JUMPERS[1]), ("Down",))
            key("space")
        time.sleep(0.5)
        one_focused(cell + " (after the change)", lambda n: n.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX))
        if target == "jumper":
            tab_until(cell, role_is(pyatspi.ROLE_CHECK_BOX), ("shift+Tab",))
        elif target == "list":
            tab_until(cell, role_is(pyatspi.ROLE_COMBO_BOX))
        elif target == "drop-down":
            tab_until(cell, role_is(pyatspi.ROLE_COMBO_BOX))
            key("alt+Down")
            one_focused(cell + " (the drop-down open)", role_is(pyatspi.ROLE_LIST_ITEM))
            key("Escape")
            one_focused(cell + " (the drop-down closed)", role_is(pyatspi.ROLE_COMBO_BOX))
        elif target == "memo":
            tab_until(cell, role_is(pyatspi.ROLE_TEXT, "Explanation"))
        elif target == "button":
            tab_until(cell, role_is(pyatspi.ROLE_PUSH_BUTTON, "Done"))
        if target != "board":
            close_with_escape("Mode Settings")
        else:
            key("Escape")
            poll("Esc did not close the popup", lambda: not shown_dialog(app, "Mode Settings"))
        # The board takes the focus back, on the circle the popup was opened from.
        one_focused(cell + " (back on the board)", role_is(pyatspi.ROLE_PUSH_BUTTON, "Mode Settings"))
        print(f"{cell}: one focused object at every step")

# Typed text completed to an entry: the drop-down opens on that entry, the only one selected.
open_mode_popup()
tab_until("typing into the list", role_is(pyatspi.ROLE_COMBO_BOX))
key("ctrl+a")
subprocess.run(["xdotool", "type", "--delay", "40", "RS 485 F"], check=True)
poll(f"the list shows {COMBO.name!r} after typing 'RS 485 F'", lambda: COMBO.name == "RS 485 Four Wire Mode", 10)
key("alt+Down")
entry = one_focused("the drop-down opened after typing", role_is(pyatspi.ROLE_LIST_ITEM))
drop_down = entry.parent
selected = [drop_down.getChildAtIndex(i).name for i in range(drop_down.childCount)
            if drop_down.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]
if entry.name != "RS 485 Four Wire Mode" or selected != ["RS 485 Four Wire Mode"]:
    fail(f"the drop-down opened on {entry.name!r} with {selected} selected, not on the typed mode")
key("Escape")
one_focused("the drop-down closed after typing", role_is(pyatspi.ROLE_COMBO_BOX))
close_with_escape("Mode Settings")
one_focused("back on the board after typing", role_is(pyatspi.ROLE_PUSH_BUTTON, "Mode Settings"))
print("typed 'RS 485 F': the drop-down opened on 'RS 485 Four Wire Mode', the one selected entry")

# While a menu is open exactly one object reports the focus: the highlighted entry, or the menu
# bar's item while no drop-down is open; Esc twice gives the focus back to the board's circle.
MENU_STEPS = [
    (["alt+s"], "Mode Settings"),
    (["alt+s", "Down"], "Input Filters"),
    (["alt+o", "Up"], "Serial Connector"),
    (["alt+h", "Right"], "Show Jumper Caps on Photograph"),
    (["alt+s", "Escape"], "Settings"),
    (["alt+s", "Escape", "Right"], "Options"),
    (["alt+s", "Escape", "Escape"], None),  # back on the circle that had the focus
]
subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(APP_PID), "--name", "^Setup$",
                "windowactivate", "--sync"], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
circle = one_focused("the board before the menus", role_is(pyatspi.ROLE_PUSH_BUTTON))
circle_name = circle.name
for keys, entry in MENU_STEPS:
    cell = "menu keys " + ", ".join(keys)
    for k in keys:
        key(k)
        time.sleep(0.3)
    if entry is None:
        one_focused(cell, role_is(pyatspi.ROLE_PUSH_BUTTON, circle_name))
    else:
        # The caps entry is a toggle: a check box in its menu.
        role = pyatspi.ROLE_CHECK_BOX if entry == "Show Jumper Caps on Photograph" else pyatspi.ROLE_MENU_ITEM
        one_focused(cell, role_is(role, entry))
        key("Escape")
        time.sleep(0.2)
        key("Escape")
        one_focused(cell + " (closed again)", role_is(pyatspi.ROLE_PUSH_BUTTON, circle_name))
    print(f"{cell}: one focused object, {entry or circle_name!r}")

# From one menu to another and out again: one focused object after every key, and the circle
# that had the focus has it again at the end.
SWITCH = [("alt+f", "Show Jumper Caps on Photograph"), ("Escape", "File"), ("alt+o", "LED info"),
          ("Escape", "Options"), ("Escape", None)]
for k, entry in SWITCH:
    key(k)
    if entry is None:
        one_focused(f"menus switched, then {k}", role_is(pyatspi.ROLE_PUSH_BUTTON, circle_name))
    else:
        one_focused(f"menus switched, then {k}", lambda n, e=entry: n.name == e and n.getRole() in (
            pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_BOX))
print("Alt+F, Esc, Alt+O, Esc, Esc: one focused object at every step, back on", repr(circle_name))


# Every read-only text has a caret that the arrow keys move: Down takes it from the start to the
# next line, and the text interface reports the new offset.
def activate(title):
    def active():
        if any(d.getState().contains(pyatspi.STATE_ACTIVE) for d in shown_dialog(app, title)):
            return True
        subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(APP_PID), "--name",
                        f"^{title}$", "windowactivate", "--sync"], check=False, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)
        return False
    poll(f"the window {title!r} did not become active", active, 10)
    return shown_dialog(app, title)[0]


def caret_moves(what, text_node):
    text = text_node.queryText()
    text.setCaretOffset(0)
    poll(f"{what}: the caret did not go to the start", lambda: text_node.queryText().caretOffset == 0, 5)
    start, end = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[1:]
    key("Down")
    poll(f"{what}: Down did not move the caret past the first line (it ends at {end})",
         lambda: text_node.queryText().caretOffset >= end > 0, 5)
    key("Up")
    poll(f"{what}: Up did not move the caret back to the start", lambda: text_node.queryText().caretOffset == 0, 5)
    print(f"{what}: Down moved the caret to {end} or past, Up back to 0")


def press_menu_entry(name):
    entry = [n for n in nodes(app, role=pyatspi.ROLE_MENU_ITEM, name=name)][0]
    do_action(entry, "press")


def text_focused(name=None):
    return one_focused(f"the text {name or ''} holds the focus", role_is(pyatspi.ROLE_TEXT, name))


open_mode_popup()
explanation = tab_until("the popup's explanation", role_is(pyatspi.ROLE_TEXT, "Explanation"))
caret_moves("the popup's explanation", explanation)
close_with_escape("Mode Settings")

press_menu_entry("Keyboard and screen reader")
activate("Keyboard and screen reader")
caret_moves("the keys", text_focused("Keys"))
close_with_escape("Keyboard and screen reader")

press_menu_entry("Technical Support")
activate("Technical Support")
caret_moves("the technical-support text", text_focused())
close_with_escape("Technical Support")

press_menu_entry("How to use this program")
activate("Instructions for Settings utility")
instructions = tab_until("the help window's instructions", role_is(pyatspi.ROLE_TEXT, "Instructions"))
caret_moves("the help window's instructions", instructions)
print("read-only texts: a moving caret in each")
# The last step by an action, not a key: Qt's bridge keeps a copy of each key event until the
# accessibility bus has answered for it, and one still waiting when the program ends is left
# behind (the sanitizer build reports it as a leak).
do_action(nodes(app, role=pyatspi.ROLE_PUSH_BUTTON, name="USB Connector")[0], "press")
poll("no dialog 'USB Connector' after pressing its circle", lambda: shown_dialog(app, "USB Connector"))
print("accessibility checks passed")
