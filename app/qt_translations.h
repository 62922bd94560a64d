#pragma once
// Qt's own texts in the user's language: the fields' context menu ("Undo",
// "Cut", ...), the error box's OK. The program's own texts are Russian in
// every locale and have no translations; "Close" is not Qt's and stays.
//   LANG=ru_RU.UTF-8 -> "&Undo" is "&Отменить", "OK" is "ОК"
//   LANG=C.UTF-8     -> nothing is loaded, Qt's texts stay English

class QCoreApplication;

// Installs Debian's qtbase translation for the first of the user's
// languages that has one (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); none
// for English or the C locale, where there is nothing to translate and
// nothing is read. Returns whether one was installed.
bool LoadQtTranslations(QCoreApplication& app);
