// Qt's own texts (context menus, standard buttons) in Spanish, as the rest of
// the program, whatever the user's locale: Debian's qt6-translations-l10n
// holds them.
#pragma once

#include <QTranslator>

namespace platform::backend {

// Loads Qt's Spanish texts into `translator` and installs it in the
// application; where the translation is missing Qt keeps its English.
void InstallSpanishToolkitTexts(QTranslator& translator);

}  // namespace platform::backend
