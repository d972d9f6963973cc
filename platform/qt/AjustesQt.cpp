/*
 * Stores settings for the Ajustes interface in one INI file per application, at
 * carpeta_/aplicacion.ini. Each call opens that file afresh through QSettings, so nothing is
 * cached between calls. A section and key map to the INI group and key "seccion/clave".
 */
#include "platform/qt/AjustesQt.h"

#include <QSettings>
#include <QString>

AjustesQt::AjustesQt(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string AjustesQt::ArchivoDe(const std::string& aplicacion) const {
    return carpeta_ + "/" + aplicacion + ".ini";
}

static QString Clave(const std::string& seccion, const std::string& clave) {
    return QString::fromStdString(seccion) + "/" + QString::fromStdString(clave);
}

std::string AjustesQt::Lee(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                           const std::string& defecto) const {
    QSettings s(QString::fromStdString(ArchivoDe(aplicacion)), QSettings::IniFormat);
    const QVariant v = s.value(Clave(seccion, clave));
    // A key that is present but empty still returns "", not the default.
    return v.isValid() ? v.toString().toStdString() : defecto;
}

void AjustesQt::Guarda(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                       const std::string& valor) {
    QSettings s(QString::fromStdString(ArchivoDe(aplicacion)), QSettings::IniFormat);
    s.setValue(Clave(seccion, clave), QString::fromStdString(valor));
    // Written to disk at once, so a later Lee, or another instance, sees the change.
    s.sync();
}

void AjustesQt::Borra(const std::string& aplicacion, const std::string& seccion, const std::string& clave) {
    QSettings s(QString::fromStdString(ArchivoDe(aplicacion)), QSettings::IniFormat);
    // An empty key removes the whole section with all its keys.
    if (clave.empty())
        s.remove(QString::fromStdString(seccion));
    else
        s.remove(Clave(seccion, clave));
    s.sync();
}
