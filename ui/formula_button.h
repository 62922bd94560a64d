#pragma once
// A formula button: a push button that says when it is clicked before it
// is drawn up again. QPushButton repaints itself in its released state, and
// flushes that frame to the screen, before it emits clicked(); a handler of
// Clicking() runs first, so that what it changes reaches the screen with
// the released button, or before it, and not one frame after.
//   connect(button, &FormulaButton::Clicking, form, &TForm1::Button1Click);

#include <QPushButton>

class FormulaButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 signals:
  // Each click, however it came (the mouse, the space bar, click(), a
  // shortcut, an accessibility action), once the button is up and before
  // it is repainted and clicked() is emitted. Qt's click handling is on
  // the stack: a handler must not throw.
  void Clicking();

 protected:
  // Qt calls this on every click, just before the button is repainted.
  void nextCheckState() override;
};
