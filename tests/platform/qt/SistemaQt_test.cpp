/*
 * Checks the Qt system services inside a running application. A simulated Tab press moves keyboard
 * focus to the next control without typing into the first one. The decimal separator, number
 * format and date format follow whatever locale is set as Qt's default.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/SistemaQt.h"

TEST(SistemaQt, PulsaTabPasaAlSiguienteControl) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    capa->addWidget(a);
    capa->addWidget(b);
    ventana.show();
    // Activating the window and processing events first lets the focus given to a settle before it
    // is asserted.
    QApplication::setActiveWindow(&ventana);
    a->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), a);
    SistemaQt s;
    // The key press is delivered through the event queue, so events are processed again before
    // focus is checked.
    s.PulsaTab();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(a->text(), "");
}

TEST(SistemaQt, FormatosRegionales) {
    SistemaQt s;
    struct Caso {
        const char* locale;
        const char* separador;
        const char* numero;
        const char* fecha;
    } casos[] = {{"C", ".", "12345.50", "12 Dec 2026"},
                 {"es_ES", ",", "12.345,50", "12/12/2026"},
                 {"en_US", ".", "12,345.50", "12/12/2026"},
                 {"de_DE", ",", "12.345,50", "12.12.2026"}};
    for (const auto& c : casos) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(s.SeparadorDecimalRegional(), c.separador) << c.locale;
        EXPECT_EQ(s.NumeroRegional(12345.5, 2), c.numero) << c.locale;
        EXPECT_EQ(s.FechaRegional(46368), c.fecha) << c.locale;
    }
    // Restores the system locale so that tests run afterwards do not inherit the last case's
    // default.
    QLocale::setDefault(QLocale::system());
}
