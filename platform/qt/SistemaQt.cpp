#include "platform/qt/SistemaQt.h"

#include <cmath>

#include <QCoreApplication>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QRegularExpression>
#include <QTime>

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

bool SistemaQt::LanzaPrograma(const std::string& ruta) {
    return QProcess::startDetached(QString::fromStdString(ruta), {});
}

std::string SistemaQt::SeparadorDecimalRegional() const {
    return QLocale().decimalPoint().toStdString();
}

std::string SistemaQt::NumeroRegional(double valor, int decimales) const {
    // The figures come from the locale without grouping and are grouped here
    // by threes: Qt's grouping of some locales (Spanish among them) skips or
    // misplaces the first separator.
    QLocale l;
    const bool agrupa = !(l.numberOptions() & QLocale::OmitGroupSeparator);
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    const QString texto = l.toString(std::fabs(valor), 'f', decimales < 0 ? 0 : decimales);
    if (!agrupa) return (std::signbit(valor) ? l.negativeSign() + texto : texto).toStdString();
    const QString punto = l.decimalPoint();
    qsizetype fin = texto.indexOf(punto);
    if (fin < 0) fin = texto.size();
    QString entera = texto.left(fin);
    for (qsizetype k = entera.size() - 3; k > 0; k -= 3) entera.insert(k, l.groupSeparator());
    const QString r = entera + texto.mid(fin);
    return (std::signbit(valor) ? l.negativeSign() + r : r).toStdString();
}

std::string SistemaQt::FechaRegional(double dias) const {
    int a, m, d;
    FechaDesdeDias(dias, a, m, d);
    // The locale's short form with the year in four figures, as a desktop
    // writes it ("12/12/2026", not "12/12/26").
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    if (!formato.contains(QStringLiteral("yyyy")))
        formato.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return QLocale().toString(QDate(a, m, d), formato).toStdString();
}

int SistemaQt::AnchoPantalla() const {
    // Without a screen (no GUI application yet) the standard width stands.
    const QScreen* pantalla = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
    return pantalla ? pantalla->size().width() : Sistema::AnchoPantalla();
}

std::string SistemaQt::PorcentajeRegional(double fraccion) const {
    const QLocale l;
    return (l.toString(fraccion * 100.0, 'f', 2) + l.percent()).toStdString();
}

std::string SistemaQt::FechaHoraRegional(double dias) const {
    const int s = SegundosDelDia(dias);
    if (s == 0) return FechaRegional(dias);
    // The locale's long time format with seconds, without the time zone.
    QString formato = QLocale().timeFormat(QLocale::LongFormat);
    formato.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    const QString hora = QLocale().toString(QTime(s / 3600, s / 60 % 60, s % 60), formato.trimmed());
    return FechaRegional(dias) + " " + hora.toStdString();
}
