// A one-line field keeps what was inserted up to its first line end, and
// the rest of its text around it: a table of edits worked out by hand, and
// a paste through the field itself.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "ui/single_line.h"

class SingleLineTest : public QObject {
  Q_OBJECT

 private slots:
  void OneLineCutsWhatWasInserted_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("caret");
    QTest::newRow("paste at the end") << "" << "3\n" << "3" << 1;
    QTest::newRow("CR LF") << "" << "3\r\n" << "3" << 1;
    QTest::newRow("in the middle") << "12" << "13\n42" << "132" << 2;
    QTest::newRow("over a selection") << "12" << "7\n8" << "7" << 1;
    QTest::newRow("a line end first") << "12" << "1\n52" << "12" << 1;
    QTest::newRow("same digits around") << "11" << "111\n" << "111" << 3;
    QTest::newRow("NEL") << "" << QString("5") + QChar(0x85) + "6" << "5" << 1;
    QTest::newRow("LINE SEPARATOR") << "" << QString("5") + QChar(0x2028) << "5" << 1;
    QTest::newRow("PARAGRAPH SEPARATOR") << "9" << QString("9") + QChar(0x2029) + "1" << "9" << 1;
    QTest::newRow("vertical tab") << "" << "2\v3" << "2" << 1;
    QTest::newRow("form feed") << "" << "2\f3" << "2" << 1;
  }
  void OneLineCutsWhatWasInserted() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, kept);
    QFETCH(int, caret);
    int got_caret = -1;
    QCOMPARE(OneLine(before, after, &got_caret), kept);
    QCOMPARE(got_caret, caret);
  }

  // Through the field: a paste at the caret, and typing after it.
  void PasteIntoAField() {
    QLineEdit field;
    KeepToOneLine(&field);
    field.setText("12");
    field.setCursorPosition(1);
    QApplication::clipboard()->setText("3\n4\n");
    field.paste();
    QCOMPARE(field.text(), QString("132"));
    QCOMPARE(field.cursorPosition(), 2);
    QTest::keyClicks(&field, "5");
    QCOMPARE(field.text(), QString("1352"));
  }
};

QTEST_MAIN(SingleLineTest)
#include "single_line_test.moc"
