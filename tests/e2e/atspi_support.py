"""What the AT-SPI probes share: waiting on the bus's events, walking the
accessible tree, and finding the running TABULA in it."""

import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def pump(seconds, until=lambda: False):
    """Dispatches AT-SPI events until `until` holds or the time is up."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        try:
            if until():
                return True
        except Exception:  # an object that went away while it was read
            pass
        time.sleep(0.02)
    return False


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def descendants(acc, role):
    found, todo = [], [acc]
    while todo:
        a = todo.pop()
        if a is None:
            continue
        if a.getRole() == role:
            found.append(a)
        todo.extend(children(a))
    return found


def tabula():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name == "tabula":
            return app
    return None
