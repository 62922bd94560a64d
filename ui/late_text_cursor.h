#pragma once
// The fields' text cursor, given only once the window has first been
// painted. A field's I-beam is read from the cursor theme (several index
// files searched, the "ibeam" name missing from most themes) the moment the
// pointer is over the field; when the window opens under the pointer, that
// search would come before the first paint. Until the first paint the
// fields show the window's arrow, as every control there does.
//   LateTextCursor::Give(window, {Edit1, Edit2, Edit3});

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

class LateTextCursor : public QObject {
  Q_OBJECT

 public:
  static void Give(QWidget* window, std::initializer_list<QWidget*> fields);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LateTextCursor(QWidget* window, std::initializer_list<QWidget*> fields);
  void GiveNow();

  std::vector<QPointer<QWidget>> fields_;
};
