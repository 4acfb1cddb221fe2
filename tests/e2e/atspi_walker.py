#!/usr/bin/python3
"""A screen reader's load on the program over AT-SPI, for the random-input run: listens to the
events a screen reader listens to (reading each source's name, role and states as they come),
and walks the program's whole accessible tree again and again (every object's name,
description, role, states, text and children), straight from the program each time (no cache),
while windows open, close and change under it.

  atspi_walker.py PID STOPFILE  walks until STOPFILE exists, then prints what it did; fails when
                                it never finished a walk.
  atspi_walker.py PID --answer  fails unless the program's main window "Setup" answers: found
                                on the bus, its name, role and children read."""
import os
import sys
import time
from collections import Counter

from atspi_lib import Atspi, GLib, find_app as find_app_of, pyatspi

APP_PID = int(sys.argv[1])
# A sanitizer build under random input answers slowly; a call waits this long (ms) before it
# counts as unanswered.
Atspi.set_timeout(10000, 20000)


def find_app():
    return find_app_of(APP_PID)


def answer():
    end = time.monotonic() + 30
    while time.monotonic() < end:
        try:
            app = find_app()
            frames = [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []
            main = [f for f in frames if f is not None and f.getRole() == pyatspi.ROLE_FRAME and f.name == "Setup"]
            if main and main[0].childCount > 0:
                print(f"walker: the main window answers: {main[0].getRoleName()} {main[0].name!r}, "
                      f"{main[0].childCount} children")
                return 0
        except GLib.Error as error:
            print(f"walker: no answer yet ({error.message})")
        time.sleep(0.5)
    print("FAIL: the program's main window does not answer over AT-SPI", file=sys.stderr)
    return 1


if sys.argv[2] == "--answer":
    sys.exit(answer())

STOP = sys.argv[2]
errors = Counter()
events = Counter()
unanswered = []


def note(error):
    """A call that failed: an object gone under the walk is expected; one the program left
    unanswered is a fault."""
    if "Timeout" in error.message or "NoReply" in error.message:
        unanswered.append(error.message)
    errors[error.message.split(":")[0]] += 1
context = GLib.MainContext.default()


def on_event(event):
    # What a screen reader does first with an event: who sent it and what it is now.
    events[event.type.split(":")[0] + ":" + event.type.split(":")[1]] += 1
    try:
        source = event.source
        if source is not None:
            _ = (source.name, source.getRole(), source.getState().getStates())
    except GLib.Error as error:
        note(error)


pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed", "object:children-changed",
                                       "object:text-changed", "object:property-change", "window:activate",
                                       "window:deactivate")


def read(node):
    """Everything a screen reader asks of one object; its children."""
    _ = (node.name, node.description, node.getRole(), node.getRoleName(), node.getState().getStates())
    try:
        text = node.queryText()
    except NotImplementedError:
        text = None
    if text is not None:
        _ = text.getText(0, text.characterCount)
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(app):
    count = 0
    pending = [(app, 0)]
    while pending:
        node, depth = pending.pop()
        context.iteration(False)  # the events that arrived meanwhile
        try:
            children = read(node)
        except GLib.Error as error:  # the object went away under the walk
            note(error)
            if unanswered:  # a program that does not answer: no use asking it more
                break
            continue
        count += 1
        if depth < 40:
            pending.extend((c, depth + 1) for c in reversed(children) if c is not None)
    return count


walks = objects = 0
start = time.monotonic()
while not os.path.exists(STOP) and not unanswered:
    try:
        app = find_app()
    except GLib.Error as error:
        note(error)
        app = None
    if app is None:
        time.sleep(0.2)
        continue
    objects += walk(app)
    walks += 1
print(f"walker: {walks} whole walks, {objects} objects read in {time.monotonic() - start:.0f} s; "
      f"events {dict(events)}; calls that failed as objects went {dict(errors) or 'none'}")
if unanswered:
    print(f"FAIL: {len(unanswered)} calls were not answered within 10 s: {unanswered[:3]}", file=sys.stderr)
    sys.exit(1)
sys.exit(0 if walks > 0 else 1)
