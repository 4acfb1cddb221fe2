"""What every AT-SPI script of the end-to-end tests needs: the accessibility bus's modules, the
running program's application object found by its process id and read live (no cache), the
nodes of its tree, waiting for a condition, and failing with a message."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (re-exported for the scripts)
import pyatspi  # noqa: E402,F401


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_app(pid):
    """The program's application object on the bus, or None. Its tree is read live every time:
    the program's children change as windows open."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            Atspi.Accessible.set_cache_mask(app, Atspi.Cache.NONE)
            return app
    return None


def tree(root):
    """Every node below root and root itself, breadth first; a node that goes away while it is
    read ends only its own branch."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        yield node
        try:
            queue.extend(c for c in (node.getChildAtIndex(j) for j in range(node.childCount)) if c is not None)
        except Exception:  # the tree changes under the walk
            pass


def poll(what, probe, limit=15.0):
    """Calls probe until it returns something true, at most limit seconds; fails with what."""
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
