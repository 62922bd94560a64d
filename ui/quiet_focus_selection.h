#pragma once
// A field's selection changes as the focus comes and goes (Tab selects its
// text, leaving it unselects it), and Qt tells a screen reader of that
// before it tells of the focus: Orca then read the number, "selected", then
// the field's name and the number again, and "Text unselected." on the way
// out. While a field handles its focus coming or going, these updates are
// held back; the screen reader reads the selection with the focus:
//   Tab into field A holding 3 -> "Значение A text. 3 selected."

#include <QObject>

class QLineEdit;

class QuietFocusSelection : public QObject {
  Q_OBJECT

 public:
  explicit QuietFocusSelection(QObject* parent) : QObject(parent) {}
  void Watch(QLineEdit* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
