#!/usr/bin/python3
"""Drives the running program through the AT-SPI accessibility bus the way a screen reader
does: finds it among the desktop's applications by process id, walks its accessible tree,
and presses and toggles controls through their actions. Exits non-zero on the first fault."""
import sys
import time
from collections import Counter

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

APP_PID = int(sys.argv[1])


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def poll(what, probe, limit=15.0):
    """Calls probe until it returns something true, at most limit seconds."""
    end = time.monotonic() + limit
    while True:
        try:
            result = probe()
        except Exception as error:  # the tree changes under the walk; try again
            result = None
            last_error = error
        else:
            last_error = None
        if result:
            return result
        if time.monotonic() > end:
            fail(what + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(0.2)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == APP_PID:
            # Read the live tree every time: the program's children change as windows open.
            Atspi.Accessible.set_cache_mask(app, Atspi.Cache.NONE)
            return app
    return None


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
if usb.description != "idle":
    fail(f"USB Connector starts as {usb.description!r}, not idle")
do_action(usb, "press")
poll("no dialog 'USB Connector' after pressing its circle", lambda: shown_dialog(app, "USB Connector"))
description = poll("the USB Connector circle does not say pinned",
                   lambda: usb.description if "pinned" in usb.description else None)
print("USB Connector after press:", description)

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
print("accessibility checks passed")
