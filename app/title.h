#pragma once

#include <QString>

// The application title from the program file's path: the text after the
// last "/", cut at its first ".", every character after the first lower-cased.
//   TitleFromPath("/usr/bin/formulas") -> "formulas"
//   TitleFromPath("C:/ALGEBRA.EXE") -> "Algebra"    TitleFromPath("my.calc.exe") -> "my"
QString TitleFromPath(const QString& path);

// The application title, set once at start: the caption of every error box.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
