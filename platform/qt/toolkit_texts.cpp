/*
 * Loads Qt's Spanish catalogue from its translations directory; the application does not own the
 * translator, so the caller must keep it alive.
 */
#include "platform/qt/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform::backend {

void InstallSpanishToolkitTexts(QTranslator& translator) {
  if (translator.load(QStringLiteral("qtbase_es"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace platform::backend
