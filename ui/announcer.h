#pragma once
// Speaks a text through a screen reader without moving the focus: an
// object that assistive technology sees as a notification of the window,
// shown anew with each text. The window shows nothing of it.
//   announcer.Announce("Разность кубов равна 19")
//     -> a screen reader says "notification, Разность кубов равна 19"

#include <QObject>
#include <QString>

// How long an announcement stays shown: a long answer's sentence is read
// in about this time.
inline constexpr int kAnnouncementShownMs = 4000;

class QWidget;

class Announcer : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);

  void Announce(const QString& text);
  QString text() const { return text_; }
  // Shown from an announcement for as long as a reader takes to say it,
  // hidden otherwise (from the start, too).
  bool isShown() const { return shown_; }

 signals:
  // After each announcement, whether or not a screen reader listens.
  void Announced(const QString& text);

 private:
  void Hide(int generation);

  QString text_;
  bool shown_ = false;
  int generation_ = 0;  // of the last announcement, so only its own hiding counts
};
