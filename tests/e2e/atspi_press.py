#!/usr/bin/python3
"""Presses, through the AT-SPI accessibility bus, the first control named NAME (a push button,
a check box or a menu entry) of the running program with process id PID, as a screen reader would.
Usage: atspi_press.py PID NAME"""
import sys
import time

from atspi_lib import fail, find_app, pyatspi, tree

PRESSABLE = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_MENU_ITEM)


def find(pid, name):
    app = find_app(pid)
    if app is None:
        return None
    return next((n for n in tree(app) if n.name == name and n.getRole() in PRESSABLE), None)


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
