"""Where the calculator's buttons stand, through AT-SPI, once a long token
has been typed into its formula: every one of Save picture, Copy curve and
Copy as command lies inside the calculator's frame, and the frame inside the
screen (on X11) or the output (Wayland, whose coordinates are the window's
own: only the first check applies there).

    calculator_fits_probe.py SCREEN_WIDTH SCREEN_HEIGHT x11|wayland [SCALE]
    calculator_fits_probe.py --formula TEXT   returns once the formula holds TEXT

It prints the calculator's and the curve's rectangles in the screen's
pixels, which are the program's own times SCALE.
"""

import sys

import pyatspi

from atspi_support import children, descendants, fail, pump, tabula

awaited = sys.argv[2] if sys.argv[1] == "--formula" else None
if awaited is None:
    width, height, platform = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    scale = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else 1.0


def calculator():
    app = tabula()
    for frame in children(app) if app else []:
        if frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Material calculator":
            return frame
    return None


def rect(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return tuple(round(v * scale) for v in (e.x, e.y, e.width, e.height))


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


if not pump(10, lambda: calculator() is not None):
    fail("no calculator frame")
frame = calculator()


def formula():
    for t in descendants(frame, pyatspi.ROLE_TEXT):
        if t.name == "Formula":
            return t.queryText().getText(0, -1)
    return ""


def formula_length():
    return len(formula())


# The program answers once it has taken every key typed before the question,
# and works the result out as it takes each one.
if awaited is not None:
    if not pump(10, lambda: formula() == awaited):
        fail("the formula holds %r, not %r" % (formula(), awaited))
    sys.exit(0)


if not pump(10, lambda: formula_length() >= 300):
    fail("the formula holds %d characters, not the 300 typed" % formula_length())
wanted = {"Save picture...", "Copy curve", "Copy as command"}


def buttons():
    return {b.name: b for b in descendants(frame, pyatspi.ROLE_PUSH_BUTTON) if b.name in wanted}


if not pump(10, lambda: set(buttons()) == wanted):
    fail("the calculator has only these buttons: %r" % sorted(buttons()))
frame_rect = rect(frame)
if platform == "x11" and not inside(frame_rect, (0, 0, width, height)):
    fail("the calculator %r is not wholly on the %dx%d screen" % (frame_rect, width, height))
for name, button in sorted(buttons().items()):
    if not inside(rect(button), frame_rect):
        fail("%s %r is not inside the calculator %r" % (name, rect(button), frame_rect))
# The curve's picture, named for a screen reader.
plots = [a for a in descendants(frame, pyatspi.ROLE_UNKNOWN) + descendants(frame, pyatspi.ROLE_CHART)
         + descendants(frame, pyatspi.ROLE_IMAGE) + descendants(frame, pyatspi.ROLE_PANEL)
         + descendants(frame, pyatspi.ROLE_FILLER)
         if a.name == "Transmission curve" or a.name.startswith("Neutron transmission")]
if not plots:
    fail("no curve found")
plot = rect(plots[0])
print("calculator", frame_rect, "curve", plot)
