"""What a screen reader sees of formulas over AT-SPI, through libatspi.

Run by atspi_test.sh inside a private session bus, with formulas on the
display and a window manager: checks the tree (roles, names, states), the
calendar's table, a field's text as a reader splits it, and the events after
a press (the notification, once, the focus staying on the button) and on the
calendar (today's cell takes the focus). Keys go through xdotool, as a
user's would. Every wait has a deadline. Expected dates come from Python's
own calendar, not from the program.

    atspi_probe.py PROGRAM_NAME
"""

import calendar
import datetime
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CAPTION = "Формулы сокращённого умножения"
MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def pump(seconds, done=lambda: False):
    """Dispatches AT-SPI events for up to `seconds`, or until done()."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if done():
            return True
        time.sleep(0.02)
    return done()


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True, timeout=20)
    pump(0.2)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=20)
    pump(0.2)


def states(accessible):
    return {s.value_nick for s in accessible.get_state_set().get_states()}


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def describe(accessible):
    return "%s %r" % (accessible.get_role_name(), accessible.get_name())


def find_application(name, seconds=30):
    found = []

    def look():
        desktop = Atspi.get_desktop(0)
        for application in children(desktop):
            if application is not None and application.get_name() == name:
                found.append(application)
                return True
        return False

    if not pump(seconds, look):
        sys.exit("atspi: gave up after %d s waiting for %s on the AT-SPI bus" % (seconds, name))
    return found[0]


def focused_control(frame):
    for child in children(frame):
        if "focused" in states(child):
            return child
    return None


def check_tree(frame):
    check(frame.get_role() == Atspi.Role.FRAME, "the window is a %s" % frame.get_role_name())
    check(frame.get_name() == CAPTION, "the window is named %r" % frame.get_name())
    seen = [(child.get_role(), child.get_name()) for child in children(frame)]
    today = datetime.date.today()
    expected = [
        (Atspi.Role.LABEL, "Значение A"), (Atspi.Role.LABEL, "Значение B"),
        (Atspi.Role.LABEL, "Введите значения переменных"),
        (Atspi.Role.TEXT, "Значение A"), (Atspi.Role.TEXT, "Значение B"),
        (Atspi.Role.PUSH_BUTTON, "Квадрат суммы"), (Atspi.Role.TEXT, "Ответ"),
        (Atspi.Role.PUSH_BUTTON, "Квадрат разности"), (Atspi.Role.PUSH_BUTTON, "Куб суммы"),
        (Atspi.Role.PUSH_BUTTON, "Куб разности"), (Atspi.Role.PUSH_BUTTON, "Разность квадратов"),
        (Atspi.Role.PUSH_BUTTON, "Сумма кубов"), (Atspi.Role.PUSH_BUTTON, "Разность кубов"),
        (Atspi.Role.PUSH_BUTTON, "Close"),
        (Atspi.Role.TABLE, "Календарь, %s %d" % (MONTHS[today.month - 1], today.year)),
        (Atspi.Role.NOTIFICATION, ""),
    ]
    check(sorted(seen, key=str) == sorted(expected, key=str),
          "the window's children: %s" % [(r.value_nick, n) for r, n in seen])
    for child in children(frame):
        check(child.get_parent() == frame, "%s has the window as its parent" % describe(child))


def day_rows(today):
    """The month as six weeks of seven days, Monday first, 0 outside it."""
    weeks = calendar.Calendar(firstweekday=0).monthdayscalendar(today.year, today.month)
    return weeks + [[0] * 7] * (6 - len(weeks))


def check_calendar(table_object):
    today = datetime.date.today()
    table = table_object
    check(Atspi.Table.get_n_rows(table) == 6, "the calendar has %d rows" % Atspi.Table.get_n_rows(table))
    check(Atspi.Table.get_n_columns(table) == 7, "the calendar has %d columns" % Atspi.Table.get_n_columns(table))
    caption = Atspi.Table.get_caption(table)
    want_caption = "%s %d" % (MONTHS[today.month - 1], today.year)
    check(caption is not None and caption.get_name() == want_caption,
          "the calendar's caption is %r" % (caption and caption.get_name()))
    headers = [Atspi.Table.get_column_header(table, c).get_name() for c in range(7)]
    check(headers == WEEKDAYS, "the column headers are %s" % headers)
    selected = []
    for row, week in enumerate(day_rows(today)):
        for column, day in enumerate(week):
            cell = Atspi.Table.get_accessible_at(table, row, column)
            name = cell.get_name()
            check(name == (str(day) if day else ""), "cell %d,%d is %r, expected day %d" % (row, column, name, day))
            check(cell.get_role() == Atspi.Role.TABLE_CELL, "cell %d,%d is a %s" % (row, column, cell.get_role_name()))
            if "selected" in states(cell):
                selected.append(name)
    check(selected == [str(today.day)], "the selected cells are %s, expected today, %d" % (selected, today.day))


def check_field_reads_whole(field):
    """Every character of the field, as a reader that splits text into
    attribute runs hears it."""
    count = Atspi.Text.get_character_count(field)
    heard, offset = "", 0
    while offset < count:
        run = Atspi.Text.get_attribute_run(field, offset, True)
        heard += Atspi.Text.get_text(field, max(run.start_offset, offset), run.end_offset)
        offset = max(run.end_offset, offset + 1)
    whole = Atspi.Text.get_text(field, 0, -1)
    check(heard == whole and whole != "", "field %r is heard as %r, its text is %r" % (field.get_name(), heard, whole))


def tab_to(frame, name, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        control = focused_control(frame)
        if control is not None and control.get_name() == name:
            return control
        key("Tab")
        pump(0.3, lambda: focused_control(frame) is not None)
    sys.exit("atspi: gave up after %d s tabbing to %r" % (seconds, name))


def main():
    application = find_application(sys.argv[1])
    frame = application.get_child_at_index(0)
    pump(10, lambda: "active" in states(frame))
    check("active" in states(frame), "the window is active: %s" % sorted(states(frame)))
    check_tree(frame)
    table = [c for c in children(frame) if c.get_role() == Atspi.Role.TABLE][0]
    check_calendar(table)

    events = []

    def on_event(event):
        source = event.source
        events.append((event.type, event.detail1, source.get_role(), source.get_name()))

    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:showing", "object:state-changed:focused", "focus:",
                 "object:text-selection-changed"):
        listener.register(kind)

    # The notification shows only while it speaks: not from the start.
    notification = [c for c in children(frame) if c.get_role() == Atspi.Role.NOTIFICATION][0]
    check("showing" not in states(notification),
          "the notification is showing before anything was said: %s" % sorted(states(notification)))

    # The focus starts in field A.
    type_text("3")
    field_a = focused_control(frame)
    check(field_a is not None and field_a.get_name() == "Значение A", "the focus starts in field A")
    if field_a is not None:
        pump(5, lambda: Atspi.Text.get_text(field_a, 0, -1) == "3")
        check_field_reads_whole(field_a)
    key("Tab")
    type_text("2")
    button = tab_to(frame, "Разность кубов")
    events.clear()
    key("space")

    def announced():
        return [e for e in events if e[0] == "object:state-changed:showing" and e[2] == Atspi.Role.NOTIFICATION]

    pump(10, lambda: announced())
    pump(1.0)  # a second announcement would come within this
    shown = announced()
    check([(e[1], e[3]) for e in shown] == [(1, "Разность кубов равна 19")],
          "after the press the notifications shown were %s" % shown)
    check("showing" in states(notification), "the notification is not showing while it speaks")
    check("focused" in states(button), "the focus stays on the pressed button")
    answer = [c for c in children(frame) if c.get_role() == Atspi.Role.TEXT and c.get_name() != "Значение A"
              and c.get_name() != "Значение B"][0]
    check(answer.get_name() == "Разность кубов равна", "the answer field is named %r" % answer.get_name())
    check(Atspi.Text.get_text(answer, 0, -1) == "19", "the answer field holds %r" % Atspi.Text.get_text(answer, 0, -1))
    check_field_reads_whole(answer)

    # The calendar: its today's cell takes the focus after the table.
    events.clear()
    tab_to(frame, table.get_name())
    today = str(datetime.date.today().day)
    cell_focused = lambda: [e for e in events if e[0] == "object:state-changed:focused" and e[1] == 1
                            and e[2] == Atspi.Role.TABLE_CELL]
    pump(10, cell_focused)
    check([e[3] for e in cell_focused()] == [today], "focus events on cells: %s" % cell_focused())
    # Read out with the focus, and again on a key that would move the
    # selection, which stays on today.
    said_today = lambda: [e for e in announced() if e[1] == 1 and e[3] == "%s, сегодня, выделен" % today]
    pump(5, said_today)
    check(len(said_today()) == 1, "with the focus the calendar said %s" % announced())
    for name in ("Right", "Up", "Home", "End", "Page_Down", "Page_Up", "ctrl+Home"):
        events.clear()
        key(name)
        pump(5, said_today)
        pump(0.3)
        check(len(said_today()) == 1, "after %s the calendar said %s" % (name, announced()))
        check(cell_focused() == [], "after %s the focus moved to the cells %s" % (name, cell_focused()))
    cells = [Atspi.Table.get_accessible_at(table, r, c) for r in range(6) for c in range(7)]
    selected = [cell.get_name() for cell in cells if "selected" in states(cell)]
    check(selected == [today], "after the keys the selected cells are %s" % selected)

    # Hidden again once said: a showing change to 0 within its time.
    pump(8, lambda: "showing" not in states(notification))
    check("showing" not in states(notification), "the notification still shows long after it spoke")

    # Tab into a field selects its text; a reader hears of it with the focus,
    # not before it in an event of its own, and not when the focus leaves.
    events.clear()
    key("Tab")
    pump(5, lambda: (focused_control(frame) or frame).get_name() == "Значение A")
    key("Tab")
    pump(1.0)
    selections = [e for e in events if e[0] == "object:text-selection-changed"]
    check(selections == [], "Tab into and out of field A sent %s" % selections)

    listener.deregister("object:state-changed:showing")
    print("atspi: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
