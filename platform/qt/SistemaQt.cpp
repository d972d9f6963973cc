#include "platform/qt/SistemaQt.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>

std::vector<std::string> SistemaQt::ArgumentosLinea() const {
    std::vector<std::string> r;
    const QStringList a = QCoreApplication::arguments();
    for (qsizetype i = 1; i < a.size(); ++i) r.push_back(a[i].toStdString());
    return r;
}

std::string SistemaQt::CarpetaConfiguracion() const {
    const QString c = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return c.isEmpty() ? Sistema::CarpetaConfiguracion() : (c + "/Selvatro").toStdString();
}

void SistemaQt::ProcesaEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SistemaQt::PulsaTab() {
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return;
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(foco, &pulsa);
    // The press may have moved the focus; the release goes where it now is.
    if (QWidget* ahora = QApplication::focusWidget()) QApplication::sendEvent(ahora, &suelta);
}

std::string SistemaQt::SeparadorDecimalRegional() const {
    return QLocale().decimalPoint().toStdString();
}

std::string SistemaQt::NumeroRegional(double valor, int decimales) const {
    return QLocale().toString(valor, 'f', decimales < 0 ? 0 : decimales).toStdString();
}

std::string SistemaQt::FechaRegional(double dias) const {
    int a, m, d;
    FechaDesdeDias(dias, a, m, d);
    return QLocale().toString(QDate(a, m, d), QLocale::ShortFormat).toStdString();
}

int SistemaQt::AnchoPantalla() const {
    // Without a screen (no GUI application yet) the standard width stands.
    const QScreen* pantalla = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
    return pantalla ? pantalla->size().width() : Sistema::AnchoPantalla();
}
