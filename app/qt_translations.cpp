#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace {

// Qt's own texts are English: an English first choice needs no file.
bool NeedsNone(const QStringList& languages) {
  return languages.isEmpty() || languages.front() == QLatin1String("C") ||
         languages.front().startsWith(QLatin1String("en"));
}

}  // namespace

bool LoadQtTranslations(QCoreApplication& app) {
  const QLocale locale = QLocale::system();
  if (NeedsNone(locale.uiLanguages())) return false;
  // The file is mapped, not read: only the strings used are looked at.
  auto* qt = new QTranslator(&app);
  if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  return QCoreApplication::installTranslator(qt);
}
