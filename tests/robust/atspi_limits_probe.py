"""Hostile arguments over AT-SPI: every method of every interface of the
window's objects, called through libatspi with negative, out-of-range and
extreme numbers. The window must answer each call within a deadline and go
on answering; where clamping decides the answer, the answer is checked
against the clamped call.

Run by atspi_limits_test.sh inside a private session bus, with formulas on
the display and a window manager.

    atspi_limits_probe.py PROGRAM_NAME
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

INT_MAX, INT_MIN = 2**31 - 1, -2**31
NUMBERS = [-1, 0, 1, 6, 7, 9, -100000, INT_MAX, INT_MIN]
PAIRS = [(-1, -1), (6, 0), (0, 7), (9, 9), (-100000, INT_MAX), (-1, INT_MAX), (INT_MAX, INT_MIN),
         (INT_MIN, INT_MIN), (INT_MAX, INT_MAX), (3, 1)]
COORDS = [Atspi.CoordType.SCREEN, Atspi.CoordType.WINDOW]
# A call that takes longer than this is a hang (a healthy one takes a few ms).
CALL_SECONDS = 5.0

failures = []
slow_calls = []
calls = 0


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def call(what, function, *arguments):
    """Calls function(*arguments): an error reply is an answer too, but no
    answer within the deadline, or a lost connection, is a failure."""
    global calls
    calls += 1
    start = time.monotonic()
    result = None
    try:
        result = function(*arguments)
    except GLib.Error as error:
        lost = any(word in error.message for word in ("Timeout", "NoReply", "Disconnected", "ServiceUnknown",
                                                     "did not receive a reply"))
        check(not lost, "%s: %s" % (what, error.message))
        if lost:
            raise SystemExit("atspi limits: the window stopped answering at %s (%d failures)"
                             % (what, len(failures)))
    elapsed = time.monotonic() - start
    check(elapsed < CALL_SECONDS, "%s took %.1f s" % (what, elapsed))
    if elapsed >= CALL_SECONDS:
        slow_calls.append(what)
        if len(slow_calls) >= 3:
            raise SystemExit("atspi limits: three calls went unanswered in time, the last %s" % what)
    return result


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find_application(name, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for application in children(Atspi.get_desktop(0)):
            if application is not None and application.get_name() == name:
                return application
        time.sleep(0.1)
    raise SystemExit("atspi limits: gave up after %d s waiting for %s on the AT-SPI bus" % (seconds, name))


def abuse_accessible(name, obj):
    for n in NUMBERS:
        call("%s GetChildAtIndex(%d)" % (name, n), obj.get_child_at_index, n)


def abuse_component(name, obj):
    for coord in COORDS:
        call("%s GetExtents(%s)" % (name, coord), Atspi.Component.get_extents, obj, coord)
        call("%s GetPosition(%s)" % (name, coord), Atspi.Component.get_position, obj, coord)
        for x, y in PAIRS:
            call("%s Contains(%d, %d)" % (name, x, y), Atspi.Component.contains, obj, x, y, coord)
            call("%s GetAccessibleAtPoint(%d, %d)" % (name, x, y), Atspi.Component.get_accessible_at_point,
                 obj, x, y, coord)
    call("%s GetSize" % name, Atspi.Component.get_size, obj)


def abuse_action(name, obj):
    count = call("%s NActions" % name, Atspi.Action.get_n_actions, obj) or 0
    for n in NUMBERS:
        call("%s GetName(%d)" % (name, n), Atspi.Action.get_action_name, obj, n)
        call("%s GetDescription(%d)" % (name, n), Atspi.Action.get_action_description, obj, n)
        call("%s GetKeyBinding(%d)" % (name, n), Atspi.Action.get_key_binding, obj, n)
        if not 0 <= n < count:  # a valid index would press the button
            call("%s DoAction(%d)" % (name, n), Atspi.Action.do_action, obj, n)


def abuse_text(name, obj):
    for n in NUMBERS:
        call("%s GetCharacterAtOffset(%d)" % (name, n), Atspi.Text.get_character_at_offset, obj, n)
        for boundary in (Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
                         Atspi.TextBoundaryType.LINE_START):
            call("%s GetTextAtOffset(%d)" % (name, n), Atspi.Text.get_text_at_offset, obj, n, boundary)
            call("%s GetTextBeforeOffset(%d)" % (name, n), Atspi.Text.get_text_before_offset, obj, n, boundary)
            call("%s GetTextAfterOffset(%d)" % (name, n), Atspi.Text.get_text_after_offset, obj, n, boundary)
        call("%s GetStringAtOffset(%d)" % (name, n), Atspi.Text.get_string_at_offset, obj, n,
             Atspi.TextGranularity.WORD)
        for coord in COORDS:
            call("%s GetCharacterExtents(%d)" % (name, n), Atspi.Text.get_character_extents, obj, n, coord)
        call("%s GetAttributeRun(%d)" % (name, n), Atspi.Text.get_attribute_run, obj, n, True)
        call("%s GetAttributes(%d)" % (name, n), Atspi.Text.get_text_attributes, obj, n)
        call("%s GetAttributeValue(%d)" % (name, n), Atspi.Text.get_text_attribute_value, obj, n, "x")
        call("%s GetSelection(%d)" % (name, n), Atspi.Text.get_selection, obj, n)
        call("%s RemoveSelection(%d)" % (name, n), Atspi.Text.remove_selection, obj, n)
        call("%s SetCaretOffset(%d)" % (name, n), Atspi.Text.set_caret_offset, obj, n)
    for a, b in PAIRS:
        call("%s GetText(%d, %d)" % (name, a, b), Atspi.Text.get_text, obj, a, b)
        for coord in COORDS:
            call("%s GetRangeExtents(%d, %d)" % (name, a, b), Atspi.Text.get_range_extents, obj, a, b, coord)
            call("%s GetOffsetAtPoint(%d, %d)" % (name, a, b), Atspi.Text.get_offset_at_point, obj, a, b, coord)
        call("%s AddSelection(%d, %d)" % (name, a, b), Atspi.Text.add_selection, obj, a, b)
        call("%s RemoveSelection(0)" % name, Atspi.Text.remove_selection, obj, 0)
        for n in (-1, 0, 1, INT_MAX):
            call("%s SetSelection(%d, %d, %d)" % (name, n, a, b), Atspi.Text.set_selection, obj, n, a, b)
        call("%s ScrollSubstringTo(%d, %d)" % (name, a, b), Atspi.Text.scroll_substring_to, obj, a, b,
             Atspi.ScrollType.ANYWHERE)
        call("%s GetBoundedRanges(%d, %d)" % (name, a, b), Atspi.Text.get_bounded_ranges, obj, a, b, b, a,
             Atspi.CoordType.SCREEN, Atspi.TextClipType.NONE, Atspi.TextClipType.NONE)


def abuse_editable_text(name, obj):
    for n in NUMBERS:
        for length in NUMBERS:
            call("%s InsertText(%d, 'x', %d)" % (name, n, length), Atspi.EditableText.insert_text, obj, n, "x", length)
        call("%s PasteText(%d)" % (name, n), Atspi.EditableText.paste_text, obj, n)
    for a, b in PAIRS:
        call("%s CopyText(%d, %d)" % (name, a, b), Atspi.EditableText.copy_text, obj, a, b)
        call("%s CutText(%d, %d)" % (name, a, b), Atspi.EditableText.cut_text, obj, a, b)
        call("%s DeleteText(%d, %d)" % (name, a, b), Atspi.EditableText.delete_text, obj, a, b)


def abuse_table(name, obj):
    for n in NUMBERS:
        for function in (Atspi.Table.get_row_at_index, Atspi.Table.get_column_at_index,
                         Atspi.Table.get_row_description, Atspi.Table.get_column_description,
                         Atspi.Table.get_row_header, Atspi.Table.get_column_header,
                         Atspi.Table.is_row_selected, Atspi.Table.is_column_selected,
                         Atspi.Table.add_row_selection, Atspi.Table.add_column_selection,
                         Atspi.Table.remove_row_selection, Atspi.Table.remove_column_selection,
                         Atspi.Table.get_row_column_extents_at_index):
            call("%s %s(%d)" % (name, function.__name__, n), function, obj, n)
    for row, column in PAIRS:
        for function in (Atspi.Table.get_accessible_at, Atspi.Table.get_index_at, Atspi.Table.get_row_extent_at,
                         Atspi.Table.get_column_extent_at, Atspi.Table.is_selected):
            call("%s %s(%d, %d)" % (name, function.__name__, row, column), function, obj, row, column)


def abuse_table_cell(name, obj):
    for function in (Atspi.TableCell.get_position, Atspi.TableCell.get_row_column_span, Atspi.TableCell.get_table,
                     Atspi.TableCell.get_row_header_cells, Atspi.TableCell.get_column_header_cells):
        call("%s %s" % (name, function.__name__), function, obj)


ABUSERS = {"Accessible": abuse_accessible, "Component": abuse_component, "Action": abuse_action,
           "Text": abuse_text, "EditableText": abuse_editable_text, "Table": abuse_table,
           "TableCell": abuse_table_cell}


def abuse(name, obj, frame):
    for interface in obj.get_interfaces():
        if interface in ABUSERS:
            ABUSERS[interface](name, obj)
    # Still answering, with its own extents.
    check(call("window extents after %s" % name, Atspi.Component.get_extents, frame, Atspi.CoordType.SCREEN)
          is not None, "the window answers after %s" % name)


def check_clamped_answers(frame, table, answer, field):
    """Where an argument outside the range is brought into it, the answer
    is that of the call with the argument clamped."""
    for row, column in [(6, 0), (-1, -1), (9, 9), (INT_MIN, INT_MAX)]:
        check(call("IsSelected(%d, %d)" % (row, column), Atspi.Table.is_selected, table, row, column) is False,
              "cell %d,%d outside the table is not selected" % (row, column))
        check(call("GetRowExtentAt", Atspi.Table.get_row_extent_at, table, row, column) == 0,
              "cell %d,%d outside the table has no rows" % (row, column))
    count = Atspi.Text.get_character_count(answer)
    check(count > 0, "the answer field holds a text")
    whole = Atspi.Text.get_range_extents(answer, 0, count, Atspi.CoordType.SCREEN)
    clamped = call("GetRangeExtents(-1, INT_MAX)", Atspi.Text.get_range_extents, answer, -1, INT_MAX,
                   Atspi.CoordType.SCREEN)
    check(clamped is not None and (clamped.x, clamped.y, clamped.width, clamped.height)
          == (whole.x, whole.y, whole.width, whole.height) and whole.width > 0,
          "GetRangeExtents(-1, INT_MAX) on the answer is the whole text's box")
    check(call("GetText", Atspi.Text.get_text, answer, -100000, INT_MAX) == Atspi.Text.get_text(answer, 0, -1),
          "GetText(-100000, INT_MAX) is the whole text")
    Atspi.EditableText.set_text_contents(field, "12345")
    call("AddSelection(-100000, INT_MAX)", Atspi.Text.add_selection, field, -100000, INT_MAX)
    selection = Atspi.Text.get_selection(field, 0)
    check((selection.start_offset, selection.end_offset) == (0, 5),
          "AddSelection(-100000, INT_MAX) selects %d..%d of 5 characters"
          % (selection.start_offset, selection.end_offset))
    call("InsertText(0, 'ab', INT_MAX)", Atspi.EditableText.insert_text, field, 0, "ab", INT_MAX)
    check(Atspi.Text.get_text(field, 0, -1) == "ab12345", "InsertText(0, 'ab', INT_MAX) inserts 'ab'")


def main():
    Atspi.set_timeout(int(CALL_SECONDS * 1000), 30000)
    application = find_application(sys.argv[1])
    frame = application.get_child_at_index(0)
    controls = children(frame)
    table = [c for c in controls if c.get_role() == Atspi.Role.TABLE][0]
    texts = [c for c in controls if c.get_role() == Atspi.Role.TEXT]
    answer = [c for c in texts if c.get_name() not in ("Значение A", "Значение B")][0]
    field = [c for c in texts if c.get_name() == "Значение A"][0]
    # The answer field holds an answer first: 3 and 2, and a formula's
    # button pressed through its action.
    Atspi.EditableText.set_text_contents(field, "3")
    Atspi.EditableText.set_text_contents([c for c in texts if c.get_name() == "Значение B"][0], "2")
    button = [c for c in controls if c.get_name() == "Разность кубов"][0]
    Atspi.Action.do_action(button, 0)
    deadline = time.monotonic() + 10
    while Atspi.Text.get_text(answer, 0, -1) != "19" and time.monotonic() < deadline:
        time.sleep(0.1)
    check(Atspi.Text.get_text(answer, 0, -1) == "19", "the answer field holds 19 after the press")
    check_clamped_answers(frame, table, answer, field)
    abuse("the window", frame, frame)
    for control in controls:
        abuse("%s %r" % (control.get_role_name(), control.get_name()), control, frame)
    for index in (0, 1, 8, 9, 49):
        cell = table.get_child_at_index(index)
        abuse("calendar part %d" % index, cell, frame)
    print("atspi limits: %d calls, %d failures" % (calls, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
