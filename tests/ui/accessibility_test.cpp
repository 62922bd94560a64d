// What assistive technology sees of the main window, through QAccessible:
// names and roles, the fields' text, the announcement after a press, and
// the calendar's table. What the desktop's bridge makes of it, events too,
// is seen by the AT-SPI and Orca tests in tests/window.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <algorithm>
#include <climits>
#include <QSignalSpy>
#include <QTest>
#include <utility>

#include "app/application.h"
#include "app/error_reporting.h"
#include "ui/announcer.h"
#include "ui/calendar_accessible.h"
#include "input.h"
#include "support/window_fixture.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

// What a screen reader hears of a line it splits into attribute runs, as
// Orca does: each run from its start to its end, the next one asked for at
// max(end, offset + 1).
QString ReadByAttributeRuns(QAccessibleTextInterface* text) {
  QString heard;
  for (int offset = 0; offset < text->characterCount();) {
    int start = 0, end = 0;
    text->attributes(offset, &start, &end);
    // A run may begin before the offset, so the later of the two is taken and characters already
    // heard are not repeated.
    heard += text->text(std::max(start, offset), end);
    // An empty run, or one that ends at or before the offset, still moves the reading on by one
    // character, so the loop ends. The skipped character is then missing from what is heard, which
    // is how a run that ends too early shows up in the comparison.
    offset = std::max(end, offset + 1);
  }
  return heard;
}

}  // namespace

// Qt Test calls init and cleanup around each data row as well as each plain test, so every case
// starts with a new window and an empty error list. A slot ending in _data fills the table whose
// columns the slot of the same name fetches, so the column names and types must agree between the
// two.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

  // The interface belongs to Qt's accessibility cache, so callers must not delete it. A null
  // object gives a null interface.
  static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
  QAccessibleTableInterface* Table() { return Of(window_.form->Calendar1)->tableInterface(); }

 private slots:
  // Runs once, before the first init opens a window with WindowFont.
  void initTestCase() { LoadWindowFonts(); }

  void init() { QVERIFY(window_.Open()); }
  void cleanup() { window_.Close(); }

  // Roles are kept as int in the table and cast the same way in the test. Each field is expected
  // to have the name of the label that describes it: Edit1 and Label1 are both "Значение A", told
  // apart by role.
  void namesAndRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("Edit1") << "Edit1" << "Значение A" << int(QAccessible::EditableText);
    QTest::newRow("Edit2") << "Edit2" << "Значение B" << int(QAccessible::EditableText);
    QTest::newRow("Edit3") << "Edit3" << "Ответ" << int(QAccessible::EditableText);
    QTest::newRow("Button1") << "Button1" << "Квадрат суммы" << int(QAccessible::Button);
    QTest::newRow("Button2") << "Button2" << "Квадрат разности" << int(QAccessible::Button);
    QTest::newRow("Button3") << "Button3" << "Куб суммы" << int(QAccessible::Button);
    QTest::newRow("Button4") << "Button4" << "Куб разности" << int(QAccessible::Button);
    QTest::newRow("Button5") << "Button5" << "Разность квадратов" << int(QAccessible::Button);
    QTest::newRow("Button6") << "Button6" << "Сумма кубов" << int(QAccessible::Button);
    QTest::newRow("Button7") << "Button7" << "Разность кубов" << int(QAccessible::Button);
    QTest::newRow("BitBtn1") << "BitBtn1" << "Close" << int(QAccessible::Button);
    QTest::newRow("Label1") << "Label1" << "Значение A" << int(QAccessible::StaticText);
    QTest::newRow("Label2") << "Label2" << "Значение B" << int(QAccessible::StaticText);
    QTest::newRow("Label3") << "Label3" << "Введите значения переменных" << int(QAccessible::StaticText);
  }

  void namesAndRoles() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    // The control is found by its objectName. A name the window does not have gives null, which
    // passes through Of and stops the test at the next check.
    QAccessibleInterface* iface = Of(window_.form->findChild<QWidget*>(control));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
  }

  // A frame, not a filler; its children are the fifteen controls, then the
  // announcer.
  void windowIsAFrameNamedByItsCaption() {
    QAccessibleInterface* window = Of(window_.form.get());
    QCOMPARE(int(window->role()), int(QAccessible::Window));
    QCOMPARE(window->text(QAccessible::Name), QString("Формулы сокращённого умножения"));
    // Fifteen widgets and the announcer. A control added to the window changes this count, the
    // announcer's index and the loop below.
    QCOMPARE(window->childCount(), 16);
    QAccessibleInterface* last = window->child(15);
    QCOMPARE(int(last->role()), int(QAccessible::Notification));
    // Both directions must agree: child(15) gives the announcer, and indexOfChild takes it back to
    // 15.
    QCOMPARE(window->indexOfChild(last), 15);
    QCOMPARE(last->parent(), window);
    for (int i = 0; i < 15; ++i) QVERIFY(window->child(i)->object()->isWidgetType());
  }

  // Asks just that a description is there, so its wording can change without touching this test.
  void fieldsAndCalendarAreDescribed() {
    QVERIFY(!Of(window_.form->Edit1)->text(QAccessible::Description).isEmpty());
    QVERIFY(!Of(window_.form->Edit2)->text(QAccessible::Description).isEmpty());
    QVERIFY(!Of(window_.form->Calendar1)->text(QAccessible::Description).isEmpty());
  }

  // Every character of a field is heard, the last one too.
  void aFieldIsReadWhole_data() {
    QTest::addColumn<QString>("text");
    // One digit is the sharpest case: a run that ended one character early would be (0, 0), and
    // nothing at all would be heard.
    QTest::newRow("one digit") << "3";
    QTest::newRow("two digits") << "19";
    // The leading blanks are part of the text and must come back through each way of reading it.
    QTest::newRow("the answer field's first text") << "              ОТВЕТ";
    QTest::newRow("a long answer") << "-2.16840434497101E-19";
  }

  void aFieldIsReadWhole() {
    QFETCH(QString, text);
    for (QLineEdit* field : {window_.form->Edit1, window_.form->Edit2, window_.form->Edit3}) {
      field->setText(text);
      QAccessibleTextInterface* iface = Of(field)->textInterface();
      QVERIFY(iface);
      QCOMPARE(iface->characterCount(), int(text.size()));
      // An end of -1 stands for the end of the text.
      QCOMPARE(iface->text(0, -1), text);
      QCOMPARE(ReadByAttributeRuns(iface), text);
      int start = 0, end = 0;
      // One past the end position there is no run. Both numbers start at 0, so the expected (-1,
      // -1) shows that the call wrote them.
      iface->attributes(int(text.size()) + 1, &start, &end);
      QCOMPARE(std::pair(start, end), std::pair(-1, -1));
      QCOMPARE(Of(field)->text(QAccessible::Value), text);
    }
  }

  void aFieldReportsCaretAndSelection() {
    window_.form->Edit1->setText("12345");
    QAccessibleTextInterface* text = Of(window_.form->Edit1)->textInterface();
    // QLineEdit takes a start and a length, while the accessible interface reports a start and an
    // end: 1 and 3 here become 1 and 4 below.
    window_.form->Edit1->setSelection(1, 3);
    QCOMPARE(text->selectionCount(), 1);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 4));
    // The first argument is the number of the selection, and a line edit has one at most, number
    // 0. The other two are start and end, so "12" is selected.
    text->setSelection(0, 0, 2);
    QCOMPARE(window_.form->Edit1->selectedText(), QString("12"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(2);
    QCOMPARE(window_.form->Edit1->cursorPosition(), 2);
    QCOMPARE(text->cursorPosition(), 2);
    // Digits alone hold no word boundary, so the word around offset 2 is the whole text.
    QString word = text->textAtOffset(2, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(word, QString("12345"));
  }

  // A character's box holds the point that finds the character again.
  // Offsets a client gives outside the text are brought into it: the
  // selection, the caret and scrolling from 0 to the text's length.
  void aFieldTakesOffsetsOutsideItsText_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("selected_start");
    QTest::addColumn<int>("selected_end");
    // The text from start to end; an end below 0 means the text's end.
    QTest::addColumn<QString>("read");
    QTest::newRow("both beyond") << -100000 << INT_MAX << 0 << 5 << "12345";
    // The two uses of an end below 0 part here. As a selection, the ends are brought to 5 and 0
    // and put in order, which selects everything; as a text to read, it runs from 5 to the text's
    // end, which is empty.
    QTest::newRow("extremes reversed") << INT_MAX << INT_MIN << 0 << 5 << "";
    QTest::newRow("start before") << -1 << 2 << 0 << 2 << "12";
    QTest::newRow("end beyond") << 3 << 9 << 3 << 5 << "45";
    // The selection collapses to nothing at 0, but reading from 0 to the text's end gives all five
    // characters.
    QTest::newRow("both at INT_MIN") << INT_MIN << INT_MIN << 0 << 0 << "12345";
  }

  void aFieldTakesOffsetsOutsideItsText() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, selected_start);
    QFETCH(int, selected_end);
    QFETCH(QString, read);
    window_.form->Edit1->setText("12345");
    QAccessibleTextInterface* text = Of(window_.form->Edit1)->textInterface();
    text->removeSelection(0);
    text->addSelection(start, end);
    // QLineEdit reports -1 for both ends when nothing is selected; the table writes that case as 0
    // and 0.
    QCOMPARE(window_.form->Edit1->selectionStart() < 0 ? 0 : window_.form->Edit1->selectionStart(), selected_start);
    QCOMPARE(window_.form->Edit1->selectionEnd() < 0 ? 0 : window_.form->Edit1->selectionEnd(), selected_end);
    text->setCursorPosition(end);
    // 5 is a valid place for the caret, after the last character, so the clamp includes it.
    QCOMPARE(window_.form->Edit1->cursorPosition(), std::clamp(end, 0, 5));
    text->scrollToSubstring(start, end);
    // Scrolling is observed through the caret, which is expected at the start of the range brought
    // into the text.
    QCOMPARE(window_.form->Edit1->cursorPosition(), std::clamp(start, 0, 5));
    QCOMPARE(text->text(start, end), read);
    // A box belongs to a character, so it exists for offsets 0 to 4 and not for 5, unlike the
    // caret's place above.
    QVERIFY(text->characterRect(end).isValid() == (end >= 0 && end < 5));
    // Selecting, moving the caret and scrolling must leave the text itself as it was.
    QCOMPARE(window_.form->Edit1->text(), QString("12345"));
  }

  void characterBoxesFindTheirCharacters() {
    window_.form->Edit2->setText("-1.5E+10");
    QAccessibleTextInterface* text = Of(window_.form->Edit2)->textInterface();
    // Character boxes are in screen coordinates, so the field's rectangle is mapped to the screen
    // before they are compared.
    const QRect field(window_.form->Edit2->mapToGlobal(QPoint(0, 0)), window_.form->Edit2->size());
    int previous_right = -1;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
      const QRect box = text->characterRect(offset);
      QVERIFY2(field.contains(box), qPrintable(QString::number(offset)));
      QVERIFY(box.left() >= previous_right);
      // Left plus width is the first pixel after the box, one more than QRect::right().
      // Neighbouring boxes may therefore touch but not overlap: a box at 10 with a width of 6 lets
      // the next one start at 16.
      previous_right = box.left() + box.width();
      QCOMPARE(text->offsetAtPoint(box.center()), offset);
    }
    // The offset after the last character is a place for the caret, not a character, and has an
    // empty box.
    QCOMPARE(text->characterRect(text->characterCount()), QRect());
    // Five pixels beyond the lower right corner is outside the field, where no character is found.
    QCOMPARE(text->offsetAtPoint(field.bottomRight() + QPoint(5, 5)), -1);
  }

  void aFieldIsEditedThroughItsInterface() {
    window_.form->Edit1->setText("125");
    QAccessibleEditableTextInterface* edit = Of(window_.form->Edit1)->editableTextInterface();
    QVERIFY(edit);
    // Offsets count characters from 0 and an end is exclusive. "125" becomes "1.25"; deleting 0 to
    // 2 removes "1." and leaves "25"; replacing 1 to 2 changes the "5" into "0e3", which gives
    // "20e3".
    edit->insertText(1, ".");
    QCOMPARE(window_.form->Edit1->text(), QString("1.25"));
    edit->deleteText(0, 2);
    QCOMPARE(window_.form->Edit1->text(), QString("25"));
    edit->replaceText(1, 2, "0e3");
    QCOMPARE(window_.form->Edit1->text(), QString("20e3"));
    Of(window_.form->Edit1)->setText(QAccessible::Value, "7");
    QCOMPARE(window_.form->Edit1->text(), QString("7"));
    // A read-only field must refuse edits that come through the interface as well as typed ones,
    // and its state must say so; the insertion below therefore leaves "7".
    window_.form->Edit1->setReadOnly(true);
    edit->insertText(0, "9");
    QCOMPARE(window_.form->Edit1->text(), QString("7"));
    QVERIFY(Of(window_.form->Edit1)->state().readOnly);
    QVERIFY(!Of(window_.form->Edit1)->state().editable);
  }

  // The answer field reads as the window shows it: the sentence, then the
  // answer.
  void answerFieldIsNamedByTheSentence() {
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    PressWithSpace(window_.form->Button7);
    // Fetched once and read after both presses, so its name and value have to follow the field
    // instead of being fixed when it was first asked for.
    QAccessibleInterface* answer = Of(window_.form->Edit3);
    QCOMPARE(answer->text(QAccessible::Name), QString("Разность кубов равна"));
    QCOMPARE(answer->text(QAccessible::Value), QString("19"));
    // The operands are still 3 and 2: the cubes gave 27 - 8 = 19, the squares now give 9 - 4 = 5.
    PressWithSpace(window_.form->Button5);  // the sentence with a leading blank reads without it
    QCOMPARE(answer->text(QAccessible::Name), QString("Разность квадратов равна"));
    QCOMPARE(answer->text(QAccessible::Value), QString("5"));
  }

  // Each successful press announces the sentence and the answer once, and
  // the focus stays on the button; a failed press announces nothing (the
  // error box is read instead). The notification the announcement shows is
  // seen through the desktop's bridge in the AT-SPI test.
  void eachAnswerIsAnnouncedOnce_data() {
    // An empty "spoken" marks a press that must fail: the test then expects an error box in place
    // of an announcement.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("difference of cubes") << "3" << "2" << "Button7" << "Разность кубов равна 19";
    QTest::newRow("sentence with a leading blank") << "3" << "2" << "Button5" << "Разность квадратов равна 5";
    QTest::newRow("square of a sum") << "1.5" << "2" << "Button1" << "Квадрат суммы двух чисел равен 12.25";
    QTest::newRow("invalid A") << "x" << "2" << "Button1" << "";
    // The sum is 2e200 and its cube 8e600, far above the largest double, although both operands
    // are valid.
    QTest::newRow("overflow") << "1e200" << "1e200" << "Button3" << "";
  }

  void eachAnswerIsAnnouncedOnce() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, button);
    QFETCH(QString, spoken);
    Type(window_.form->Edit1, a);
    Type(window_.form->Edit2, b);
    auto* pressed = window_.form->findChild<QPushButton*>(button);
    auto* announcer = window_.form->findChild<Announcer*>();
    QVERIFY(announcer);
    QSignalSpy announced(announcer, &Announcer::Announced);
    for (int press = 1; press <= 2; ++press) {  // the same answer again is read again
      // Clearing before the press makes the count below that of one press, not of both.
      announced.clear();
      PressWithSpace(pressed);
      QCOMPARE(QApplication::focusWidget(), pressed);
      if (spoken.isEmpty()) {
        QCOMPARE(announced.size(), 0);
        // The error list is not cleared between presses, so it holds one entry after the first and
        // two after the second.
        QCOMPARE(window_.errors.size(), press);
      } else {
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced[0][0].toString(), spoken);
        // The announcer's own accessible name also holds the sentence last announced, so a client
        // that asks for it later gets the same words.
        QCOMPARE(Of(announcer)->text(QAccessible::Name), spoken);
      }
    }
  }

  void closeButtonAnnouncesItsAccessKey() {
    QAccessibleActionInterface* actions = Of(window_.form->BitBtn1)->actionInterface();
    QVERIFY(actions);
    const QStringList keys = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    // The button may list other keys too, so the check is that Alt+C is among them; a failure
    // prints the whole list.
    QVERIFY2(keys.contains("Alt+C"), qPrintable(keys.join(", ")));
  }

  void everyControlButTheLabelsTakesTheKeyboardFocus() {
    // Direct children alone, so that widgets a control may hold inside itself are not held to this
    // rule.
    for (QWidget* child : window_.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const bool label = qobject_cast<QLabel*>(child) != nullptr;
      QCOMPARE(child->focusPolicy() == Qt::NoFocus, label);
      // Focus policies are combinations of bits: a control that took the focus by click alone
      // would pass the comparison above but lacks the Tab bit tested here.
      if (!label) QVERIFY2(child->focusPolicy() & Qt::TabFocus, qPrintable(child->objectName()));
    }
  }

  // The calendar as a table of six weeks, for months that start on each
  // kind of day. Expected places are from a printed calendar.
  void calendarIsATableOfTheMonth_data() {
    // Rows and columns count from 0, with Monday as column 0 and the weekday names outside the
    // rows. A place gives its day as row * 7 + column - first_column + 1: 22 December 2026 is at
    // row 3, column 1, so 21 + 1 - 1 + 1 = 22.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("today_row");
    QTest::addColumn<int>("today_column");
    QTest::addColumn<int>("first_column");  // of the 1st, in row 0
    QTest::addColumn<int>("last_row");
    QTest::addColumn<int>("last_column");  // of the month's last day
    QTest::newRow("December 2026, from a Tuesday") << QDate(2026, 12, 22) << "December 2026" << 3 << 1 << 1 << 4 << 3;
    // The longest layout: the 1st is in the last column of row 0, so the 30th and 31st fall into
    // the sixth row.
    QTest::newRow("March 2026, from a Sunday, six weeks") << QDate(2026, 3, 31) << "March 2026" << 5 << 1 << 6 << 5 << 1;
    // The shortest layout: 28 days from a Monday fill rows 0 to 3 exactly, and the last two rows
    // have no days.
    QTest::newRow("February 2027, four weeks") << QDate(2027, 2, 1) << "February 2027" << 0 << 0 << 0 << 3 << 6;
  }

  void calendarIsATableOfTheMonth() {
    QFETCH(QDate, today);
    QFETCH(QString, caption);
    QFETCH(int, today_row);
    QFETCH(int, today_column);
    QFETCH(int, first_column);
    QFETCH(int, last_row);
    QFETCH(int, last_column);
    window_.form->Calendar1->setSelectedDate(today);
    QAccessibleInterface* calendar = Of(window_.form->Calendar1);
    QCOMPARE(int(calendar->role()), int(QAccessible::Table));
    QCOMPARE(calendar->text(QAccessible::Name), "Календарь, " + caption);
    QAccessibleTableInterface* table = calendar->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->caption()->text(QAccessible::Name), caption);
    const QStringList weekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    QStringList expected_days;
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 7; ++column) {
        // Days since the 1st, negative for the places before it in row 0. In March 2026, row 0
        // column 5 gives -1 and column 6 gives 0, the 1st.
        const int index = row * 7 + column - first_column;
        // The end of the month is compared by place, row first and then column, so it is checked
        // against the table's expected corner and not against a computed month length.
        const bool in_month = index >= 0 && (row < last_row || (row == last_row && column <= last_column));
        QAccessibleInterface* cell = table->cellAt(row, column);
        QVERIFY(cell);
        QCOMPARE(int(cell->role()), int(QAccessible::Cell));
        // Places before the 1st and after the last day are still cells, with an empty name, so the
        // table keeps its six full rows.
        QCOMPARE(cell->text(QAccessible::Name), in_month ? QString::number(index + 1) : QString());
        const bool is_today = row == today_row && column == today_column;
        QCOMPARE(bool(cell->state().selected), is_today);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(int(headers[0]->role()), int(QAccessible::ColumnHeader));
        QCOMPARE(headers[0]->text(QAccessible::Name), weekdays[column]);
        // The calendar's flat list of children must lead back to the same interface object that
        // cellAt gave, not to an equal copy.
        QCOMPARE(calendar->child(calendar->indexOfChild(cell)), cell);
        QCOMPARE(cell->parent(), calendar);
      }
    }
    QCOMPARE(table->selectedCellCount(), 1);
    // value(0) gives null on an empty list, so a missing selection fails the comparison instead of
    // stopping the program.
    QCOMPARE(table->selectedCells().value(0), table->cellAt(today_row, today_column));
    // Outside the table: one cell that is no child, never null (Qt's AT-SPI
    // bridge calls into what cellAt gives without looking).
    const QPoint outside[] = {{6, 0}, {0, 7}, {-1, -1}, {9, 9}, {INT_MIN, INT_MAX}, {INT_MAX, 0}};
    // The x of each point is a row and the y a column. The first two are one step past the last
    // row and the last column; the INT_MIN and INT_MAX places are ones where row * 7 + column
    // would overflow if it were computed before the range check.
    for (const QPoint& place : outside) {
      QAccessibleInterface* cell = table->cellAt(place.x(), place.y());
      QVERIFY(cell);
      // The cell for an outside place has no index among the children, which tells it apart from
      // the nameless cells inside the table.
      QCOMPARE(calendar->indexOfChild(cell), -1);
      QCOMPARE(cell->text(QAccessible::Name), QString());
      QVERIFY(!cell->state().selected);
      QVERIFY(cell->rect().isEmpty());
      QVERIFY(cell->tableCellInterface());
      QVERIFY(!cell->tableCellInterface()->isSelected());
      QCOMPARE(cell->tableCellInterface()->rowExtent(), 0);
      QCOMPARE(cell->tableCellInterface()->columnExtent(), 0);
      QVERIFY(cell->tableCellInterface()->columnHeaderCells().isEmpty());
    }
  }

  // A cell is where the calendar paints it, and the point finds it again.
  void calendarCellsAreWherePainted() {
    window_.form->Calendar1->setSelectedDate(QDate(2026, 12, 22));
    QAccessibleInterface* calendar = Of(window_.form->Calendar1);
    const CalendarGrid grid = CalendarGrid::ForSize(window_.form->Calendar1->size());
    const QPoint origin = window_.form->Calendar1->mapToGlobal(QPoint(0, 0));
    // The painted grid has the weekday names in its row 0, which the accessible table leaves out
    // of its rows. Table row 3 is therefore grid row 4, while the header "Tue" is found at grid
    // row 0 below.
    QAccessibleInterface* today = Table()->cellAt(3, 1);
    QCOMPARE(today->rect(), grid.CellRect(4, 1).translated(origin));
    // childAt takes screen coordinates, the same as rect() returns, so the centre needs no
    // mapping.
    QCOMPARE(calendar->childAt(today->rect().center().x(), today->rect().center().y()), today);
    QAccessibleInterface* tuesday = today->tableCellInterface()->columnHeaderCells().value(0);
    QCOMPARE(tuesday->text(QAccessible::Name), QString("Tue"));
    QCOMPARE(tuesday->rect(), grid.CellRect(0, 1).translated(origin));
  }

  // While the calendar has the focus, today's cell has it; nothing else in
  // it can be selected. (The focus event for the cell is seen through the
  // desktop's bridge in the AT-SPI test.)
  void calendarFocusGoesToToday() {
    window_.form->Calendar1->setSelectedDate(QDate(2026, 12, 22));
    window_.form->Calendar1->setFocus(Qt::TabFocusReason);
    // Lets pending events be handled before the focus is read.
    QCoreApplication::processEvents();
    QAccessibleInterface* today = Table()->cellAt(3, 1);
    QVERIFY(today->state().focused);
    QCOMPARE(Of(window_.form->Calendar1)->focusChild(), today);
    // Selecting is refused with false, since the selected cell stands for today and is not the
    // client's to choose.
    QVERIFY(!Table()->selectRow(0));
    QVERIFY(!Table()->selectColumn(0));
    window_.form->Edit1->setFocus();
    // The same cell interface is asked again, so its state must be worked out from the present
    // focus and not kept from the first query.
    QVERIFY(!today->state().focused);
  }
};

// The test runs under the program's own application class, which has to exist before any window is
// made. qExec returns the number of failed checks, so the process exits with 0 when the tests
// pass. The generated .moc is included after the class because Q_OBJECT is used in a source file.
int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  AccessibilityTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
