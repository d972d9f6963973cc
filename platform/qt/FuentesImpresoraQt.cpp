#include "platform/qt/FuentesImpresoraQt.h"

#include <QFontDatabase>
#include <QStringList>

#include "platform/FuentesAlias.h"

std::vector<std::string> FuentesImpresoraQt::Familias() const {
    std::vector<std::string> r;
    const QStringList familias = QFontDatabase::families();
    for (const QString& f : familias) r.push_back(f.toStdString());
    // The Windows names whose stand-in font is installed are offered too.
    for (const std::string& nombre : NombresConAlias())
        if (familias.contains(QString::fromStdString(FuenteLocal(nombre)), Qt::CaseInsensitive)) r.push_back(nombre);
    return r;
}
