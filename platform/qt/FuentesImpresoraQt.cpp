#include "platform/qt/FuentesImpresoraQt.h"

#include <QFontDatabase>
#include <QStringList>

std::vector<std::string> FuentesImpresoraQt::Familias() const {
    std::vector<std::string> r;
    for (const QString& f : QFontDatabase::families()) r.push_back(f.toStdString());
    return r;
}
