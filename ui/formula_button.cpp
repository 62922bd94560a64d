/*
 * Emits Clicking() from Qt's check-state step, after the base class's own.
 */
#include "ui/formula_button.h"

void FormulaButton::nextCheckState() {
  QPushButton::nextCheckState();
  emit Clicking();
}
