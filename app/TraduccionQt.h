#pragma once
// Qt's own texts (the file and colour dialogs, the standard buttons, the
// context menus of text boxes) in Spanish, like the rest of the program.
#include <QString>

class QTranslator;

// The folder where Qt keeps its translations.
QString CarpetaTraduccionesQt();
// Loads Qt's Spanish translation from `carpeta` into `traductor` and installs
// it in the application. False, with nothing installed, when the translation
// is not there: Qt's texts then stay in English and the program runs on.
bool InstalaTraduccionQt(QTranslator& traductor, const QString& carpeta = CarpetaTraduccionesQt());
