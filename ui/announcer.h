#pragma once
// Speaks a text through a screen reader without moving the focus: an
// object that assistive technology sees as a notification of the window,
// shown anew with each text. The window shows nothing of it.
//   announcer.Announce("Разность кубов равна 19")
//     -> a screen reader says "notification, Разность кубов равна 19"

#include <QObject>
#include <QString>

class QWidget;

class Announcer : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);

  void Announce(const QString& text);
  QString text() const { return text_; }

 signals:
  // After each announcement, whether or not a screen reader listens.
  void Announced(const QString& text);

 private:
  QString text_;
};
