"""Where a screen reader is told the window's parts are, at a device pixel
ratio of 1.5, against where the window really is and draws them: the X
server's geometry of the window, and a screenshot's areas of one colour.
Every box is in screen pixels (AT-SPI's screen coordinates).

Run by atspi_test.sh with formulas started at QT_SCALE_FACTOR=1.5:

    atspi_extents.py PROGRAM_NAME PID PIXEL_PROBE SCREENSHOT
"""

import datetime
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_probe import check, children, failures, find_application, key, pump, states, type_text

YELLOW = (255, 255, 0)
# Painting rounds an edge at a half pixel either way: one pixel of play.
PLAY = 1
# A field's frame and a heading's raised edge, inside its box: at most.
EDGE = 3


def run(*command):
    return subprocess.run(command, check=True, timeout=20, capture_output=True, text=True).stdout


def x_geometry(pid):
    """The window's client area on the screen, from the X server."""
    window = run("xdotool", "search", "--onlyvisible", "--pid", pid).split()[0]
    info = dict(line.strip().split(":", 1) for line in run("xwininfo", "-id", window).splitlines() if ":" in line)
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


class Screen:
    def __init__(self, probe, shot):
        self.probe, self.shot = probe, shot

    def fill(self, x, y):
        """The box of the one-colour area around x,y, and its colour."""
        v = [int(n) for n in run(self.probe, self.shot, "--fill", "%d,%d" % (x, y)).split()]
        return tuple(v[:4]), tuple(v[4:])

    def largest_fill(self, box):
        """The largest one-colour area around a point near a corner of the
        box, where a centred text is not."""
        x, y, w, h = box
        areas = [self.fill(px, py)[0] for px, py in ((x + 3, y + 3), (x + 3, y + h - 4), (x + w - 4, y + 3))]
        return max(areas, key=lambda a: a[2] * a[3])

    def unlike(self, box, colour):
        out = run(self.probe, self.shot, "--unlike", "%d,%d,%d,%d" % box, "%d,%d,%d" % colour).split()
        return None if out == ["none"] else tuple(int(n) for n in out)


def extents(accessible):
    e = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
    return (e.x, e.y, e.width, e.height)


def inside(inner, outer, play):
    """inner lies in outer, each edge allowed `play` pixels beyond."""
    return (inner[0] >= outer[0] - play and inner[1] >= outer[1] - play and
            inner[0] + inner[2] <= outer[0] + outer[2] + play and inner[1] + inner[3] <= outer[1] + outer[3] + play)


def check_area(what, reported, area, inset):
    """The drawn area lies in the reported box, at most `inset` in from each edge."""
    grown = (area[0] - inset, area[1] - inset, area[2] + 2 * inset, area[3] + 2 * inset)
    check(inside(area, reported, PLAY) and inside(reported, grown, 0),
          "%s is said to be at %s, drawn at %s" % (what, reported, area))


def main():
    name, pid, probe, shot = sys.argv[1:5]
    screen = Screen(probe, shot)
    frame = find_application(name).get_child_at_index(0)
    pump(10, lambda: "active" in states(frame))
    # A character in field A, and the focus away from it: no caret.
    type_text("3")
    key("Tab")
    pump(0.5)

    geometry = x_geometry(pid)
    check(extents(frame) == geometry, "the window is said to be at %s, the X server has it at %s"
          % (extents(frame), geometry))

    field = [c for c in children(frame) if c.get_role() == Atspi.Role.TEXT and c.get_name() == "Значение A"][0]
    box = extents(field)
    yellow, colour = screen.fill(box[0] + box[2] - 6, box[1] + box[3] // 2)
    check(colour == YELLOW, "inside the box said to be field A's, %s, the screen is %s" % (box, colour))
    check_area("field A", box, yellow, EDGE)
    c = Atspi.Text.get_character_extents(field, 0, Atspi.CoordType.SCREEN)
    character = (c.x, c.y, c.width, c.height)
    glyph = screen.unlike((yellow[0] + 1, yellow[1] + 1, yellow[2] - 2, yellow[3] - 2), YELLOW)
    check(glyph is not None and inside(glyph, character, PLAY) and inside(character, yellow, PLAY),
          "field A's '3' is said to be at %s, drawn at %s in the field's %s" % (character, glyph, yellow))

    if glyph is not None:
        middle = (glyph[0] + glyph[2] // 2, glyph[1] + glyph[3] // 2)
        offset = Atspi.Text.get_offset_at_point(field, middle[0], middle[1], Atspi.CoordType.SCREEN)
        check(offset == 0, "the '3' drawn at %s is said to be the character at %d" % (glyph, offset))

    table = [c for c in children(frame) if c.get_role() == Atspi.Role.TABLE][0]
    today = datetime.date.today()
    cells = [Atspi.Table.get_accessible_at(table, r, c) for r in range(6) for c in range(7)]
    selected = [cell for cell in cells if "selected" in states(cell)]
    check(len(selected) == 1 and selected[0].get_name() == str(today.day), "today's cell is not the selected one")
    if selected:
        box = extents(selected[0])
        area, _ = screen.fill(box[0] + 2, box[1] + box[3] // 2)
        check_area("today's cell", box, area, PLAY)
        # The point in the middle of the drawn cell finds it from the window.
        middle = (area[0] + area[2] // 2, area[1] + area[3] // 2)
        found = Atspi.Component.get_accessible_at_point(frame, middle[0], middle[1], Atspi.CoordType.SCREEN)
        check(found is not None and found.get_role() == Atspi.Role.TABLE_CELL and found.get_name() == str(today.day),
              "at %s, the middle of today's cell, the window has %s" % (middle, found and found.get_name()))
    header = Atspi.Table.get_column_header(table, 0)
    box = extents(header)
    area = screen.largest_fill(box)
    check_area("the heading %r" % header.get_name(), box, area, EDGE)

    # Qt's own controls too: the heading strip, a label filled with a colour
    # of its own, and a point in it in screen pixels.
    strip = [c for c in children(frame) if c.get_role() == Atspi.Role.LABEL
             and c.get_name() == "Введите значения переменных"][0]
    box = extents(strip)
    check_area("the heading strip", box, screen.largest_fill(box), PLAY)
    strip_area = screen.largest_fill(box)
    middle = (strip_area[0] + strip_area[2] // 2, strip_area[1] + strip_area[3] // 2)
    found = Atspi.Component.get_accessible_at_point(frame, middle[0], middle[1], Atspi.CoordType.SCREEN)
    check(found is not None and found.get_name() == strip.get_name(),
          "at %s, the middle of the heading strip, the window has %s" % (middle, found and found.get_name()))
    inner = (box[0] + box[2] - 2, box[1] + box[3] - 2)
    check(Atspi.Component.contains(strip, inner[0], inner[1], Atspi.CoordType.SCREEN),
          "the heading strip at %s does not contain %s" % (box, inner))

    print("atspi extents at 1.5: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
