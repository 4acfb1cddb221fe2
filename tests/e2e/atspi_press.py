#!/usr/bin/python3
"""Presses, through the AT-SPI accessibility bus, the first control named NAME (a push button,
a check box or a menu entry) of the running program with process id PID, as a screen reader would.
Usage: atspi_press.py PID NAME"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find(pid, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() != pid:
            continue
        Atspi.Accessible.set_cache_mask(app, Atspi.Cache.NONE)
        stack = [app]
        while stack:
            node = stack.pop(0)
            if node.name == name and node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX,
                                                      pyatspi.ROLE_MENU_ITEM):
                return node
            stack.extend(c for c in (node.getChildAtIndex(j) for j in range(node.childCount)) if c is not None)
    return None


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    pid, name = int(sys.argv[1]), sys.argv[2]
    end = time.monotonic() + 20
    node = None
    while node is None:
        try:
            node = find(pid, name)
        except Exception:  # the tree changes under the walk; look again
            node = None
        if node is None:
            if time.monotonic() > end:
                fail(f"no control named {name!r} in the accessibility tree of process {pid}")
            time.sleep(0.2)
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "toggle", "trigger"):
            if not action.doAction(i):
                fail(f"the action {action.getName(i)!r} of {name!r} failed")
            return
    fail(f"{name!r} has no press action")


if __name__ == "__main__":
    main()
