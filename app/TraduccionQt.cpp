#include "app/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString CarpetaTraduccionesQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstalaTraduccionQt(QTranslator& traductor, const QString& carpeta) {
    // Spanish whatever the system's language: every text of the program is.
    if (!traductor.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                        carpeta))
        return false;
    return QCoreApplication::installTranslator(&traductor);
}
