"""A screen reader's view of a running TABULA, through AT-SPI.

Started after the viewer, as a screen reader started later would be, on the
private session bus of the test, once assistive technology is switched on. It checks what assistive technology finds
and hears: the frames and their names, the table of elements, the status
bar, where the keyboard focus is announced, the element sheet as text read
line by line, the quit question, the views' descriptions and the material
calculator. It drives the viewer with xdotool, as a user would.

    atspi_probe.py MAIN_WINDOW_ID FE_X FE_Y SHEET_FE_FILE
"""

import subprocess
import sys

import pyatspi

from atspi_support import children, descendants, fail, pump, tabula

main_window, fe_x, fe_y, sheet_file = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
with open(sheet_file, encoding="utf-8") as f:
    fe_sheet_lines = f.read().rstrip("\n").split("\n")

events = []  # (type, role, name, detail1) of every focus and caret event


def on_event(event):
    try:
        events.append((event.type, event.source.getRole(), event.source.name, event.detail1))
    except Exception:  # the source may be gone already
        pass


def key(*keys, window=None):
    if window:
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    subprocess.run(["xdotool", "key", *keys], check=True)


def frames():
    app = tabula()
    return [c for c in children(app) if c.getRole() == pyatspi.ROLE_FRAME] if app else []


def frame_named(name):
    for frame in frames():
        frame.clear_cache()
        if frame.name == name:
            return frame
    return None


def active(acc):
    acc.clear_cache()
    return acc.getState().contains(pyatspi.STATE_ACTIVE)


def focus_events_since(start):
    return [e for e in events[start:] if e[0] == "focus:" or (e[0] == "object:state-changed:focused" and e[3] == 1)]


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "focus:",
                                       "object:text-caret-moved")

# The viewer was started before assistive technology was switched on; it
# must join now.
if not pump(30, lambda: tabula() is not None):
    fail("tabula never appeared to assistive technology switched on after it started")

# The main window: a frame named by its title.
title = subprocess.run(["xdotool", "getwindowname", main_window], capture_output=True, text=True,
                       check=True).stdout.rstrip("\n")
if not pump(10, lambda: frame_named(title) is not None):
    fail("no frame named %r; frames: %r" % (title, [(f.getRoleName(), f.name) for f in frames()]))
main = frame_named(title)

# The table: named, 103 push buttons with names and descriptions, each in
# its row and column.
tables = descendants(main, pyatspi.ROLE_TABLE)
if len(tables) != 1:
    fail("expected one table in the main window, found %d" % len(tables))
table = tables[0]
if table.name != "Periodic table":
    fail("the table is named %r" % table.name)
buttons = children(table)
if len(buttons) != 103:
    fail("the table holds %d children, not 103" % len(buttons))
names = set()
for z, button in enumerate(buttons, start=1):
    if button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail("element %d is a %s" % (z, button.getRoleName()))
    if not button.name or button.name in names:
        fail("element %d has the empty or repeated name %r" % (z, button.name))
    names.add(button.name)
    symbol, _, number = button.description.partition(", atomic number ")
    if not symbol or number != str(z):
        fail("element %d is described as %r" % (z, button.description))
grid = table.queryTable()
if (grid.nRows, grid.nColumns) != (9, 18):
    fail("the table has %d rows and %d columns" % (grid.nRows, grid.nColumns))
cells = [grid.getAccessibleAt(r, c) for r in range(9) for c in range(18)]
placed = [c for c in cells if c is not None]
if len(placed) != 103 or len({c.name for c in placed}) != 103:
    fail("the table's rows and columns hold %d cells" % len(placed))
fe = grid.getAccessibleAt(3, 7)  # period 4, group 8
if fe is None or not fe.description.startswith("Fe, atomic number 26"):
    fail("row 4, column 8 is not iron but %r" % (fe and fe.description))
main_box = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
box = fe.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if not (main_box.x <= box.x <= int(fe_x) < box.x + box.width and box.y <= int(fe_y) < box.y + box.height):
    fail("iron's button at %r does not cover its cell's centre (%s, %s)" % (box, fe_x, fe_y))

# The status bar, with the name of the element under the pointer.
bars = descendants(main, pyatspi.ROLE_STATUS_BAR)
if len(bars) != 1 or bars[0].childCount != 3:
    fail("expected one status bar of three fields, found %r" % [b.childCount for b in bars])
subprocess.run(["xdotool", "mousemove", fe_x, fe_y], check=True)


def status_texts():
    fields = children(bars[0])
    for field in fields:
        field.clear_cache()
    return [field.name for field in fields]


if not pump(10, lambda: fe.name in status_texts()):
    fail("hovering iron, the status bar reads %r" % status_texts())

# The keyboard focus: an element, never the table that holds them.
start = len(events)
key("Right", window=main_window)
if not pump(10, lambda: any(e[1] == pyatspi.ROLE_PUSH_BUTTON and e[2] == buttons[0].name
                            for e in focus_events_since(start))):
    fail("the first arrow key announced %r" % focus_events_since(start))

# Pressing iron's button opens its sheet: a frame named for it, whose text
# is the sheet, line by line.
action = fe.queryAction()
action_names = [action.getName(i).lower() for i in range(action.nActions)]
if "press" not in action_names:
    fail("iron's button offers no press, only %r" % action_names)
action.doAction(action_names.index("press"))
sheet_name = "Fe Fer \u2014 element sheet"
if not pump(10, lambda: frame_named(sheet_name) is not None):
    fail("no sheet frame named %r; frames: %r" % (sheet_name, [f.name for f in frames()]))
sheet = frame_named(sheet_name)
texts = descendants(sheet, pyatspi.ROLE_TEXT)
if len(texts) != 1:
    fail("the sheet has %d text objects" % len(texts))
text_object = texts[0]
state = text_object.getState()
if state.contains(pyatspi.STATE_EDITABLE) or not state.contains(pyatspi.STATE_MULTI_LINE):
    fail("the sheet's text is editable or not multi-line")
text = text_object.queryText()
lines = text.getText(0, -1).split("\n")
if lines != fe_sheet_lines:
    fail("the sheet reads %r, not what tabula-sheet prints, %r" % (lines, fe_sheet_lines))
# Line review: Down moves the reading position to the next line, announced.
if not pump(10, lambda: active(sheet)):
    fail("the sheet never became the active window")
start = len(events)
key("Down")
if not pump(10, lambda: any(e[0] == "object:text-caret-moved" for e in events[start:])):
    fail("Down in the sheet moved no reading position")
caret = text.caretOffset
line = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip("\n")
if line != fe_sheet_lines[1]:
    fail("after Down the reading position is on %r" % line)

# Back in the main window, the element that has the focus is announced.
start = len(events)
key("Escape")
if not pump(10, lambda: frame_named(sheet_name) is None):
    fail("Escape did not close the sheet")
if not pump(10, lambda: any(e[1] == pyatspi.ROLE_PUSH_BUTTON and e[2] == buttons[0].name
                            for e in focus_events_since(start))):
    fail("back in the main window, the focus went to %r" % focus_events_since(start))
focused = [a for a in [table] + buttons if a.getState().contains(pyatspi.STATE_FOCUSED)]
if [a.name for a in focused] != [buttons[0].name]:
    fail("focused in the main window: %r" % [(a.getRoleName(), a.name) for a in focused])
container_focus = [e for e in focus_events_since(0) if e[1] in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LABEL)]
if container_focus:
    fail("the table itself was announced as focused: %r" % container_focus)

# A coloured view says what its colours mean and each element's value.
key("ctrl+4", window=main_window)
gd = buttons[63]


def described(acc, part):
    acc.clear_cache()
    return part in acc.description


if not pump(10, lambda: described(gd, "sigma_abs = 49700 barns") and described(table, "(barns) from ")):
    fail("in the sigma_abs view gadolinium reads %r and the table %r" % (gd.description, table.description))
key("ctrl+0", window=main_window)

# The quit question: an alert that reads its question.
key("ctrl+q", window=main_window)


def alert():
    app = tabula()
    found = [c for c in children(app) if c.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)]
    return found[0] if found else None


if not pump(10, lambda: alert() is not None):
    fail("Ctrl+Q showed no question to assistive technology")
question = alert()
if not pump(10, lambda: active(question)):
    fail("the question never became the active window")
said = [a.name for a in descendants(question, pyatspi.ROLE_LABEL)] + [question.name]
if not any("Do you really want to quit TABULA?" in s for s in said):
    fail("the question reads %r" % said)
if sorted(b.name for b in descendants(question, pyatspi.ROLE_PUSH_BUTTON)) != ["No", "Yes"]:
    fail("the question's buttons are not Yes and No")
key("Escape")
if not pump(10, lambda: alert() is None):
    fail("Escape left the question open")

# The material calculator: a frame whose fields are named by their labels.
key("ctrl+m", window=main_window)
if not pump(10, lambda: frame_named("Material calculator") is not None):
    fail("Ctrl+M opened no calculator frame")
calculator = frame_named("Material calculator")
fields = {a.name for a in descendants(calculator, pyatspi.ROLE_TEXT)}
for name in ("Formula", "Density", "Thickness", "Wavelength", "Result"):
    if name not in fields:
        fail("the calculator has no text named %r, only %r" % (name, sorted(fields)))

print("ok")
