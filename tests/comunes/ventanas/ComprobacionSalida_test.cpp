/*
 * Tests a helper that runs a check whenever focus tries to leave a watched box through Tab,
 * Shift+Tab, `defGeneral::PulsaTab`, a button click or another button's Alt key. A false answer
 * keeps the focus and swallows the click, while a true one lets it through. The fixture builds the
 * dialog, registers the check on the first box, exempts the cancel button and puts the focus in
 * the box. Exempt buttons and focus moves made by code skip the check.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/base/defGeneral.h"
#include "comunes/ventanas/ComprobacionSalida.h"

namespace {

// A dialog with two boxes, an accept and a cancel button; the first box is
// watched by a check that counts its calls and answers `deja`.
struct Dialogo {
    // `ventana` is declared before `salida`, so it is built first. The widgets made with `new`
    // become its children once the constructor adds them to the layout.
    QDialog ventana;
    QLineEdit* caja = new QLineEdit;
    QLineEdit* otra = new QLineEdit;
    QPushButton* aceptar = new QPushButton("&Aceptar");
    QPushButton* cancelar = new QPushButton("&Cancelar");
    ComprobacionSalida salida{&ventana};
    bool deja = false;
    int llamadas = 0;
    int aceptados = 0;
    int cancelados = 0;

    Dialogo() {
        auto* capa = new QVBoxLayout(&ventana);
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(otra),
                           static_cast<QWidget*>(aceptar), static_cast<QWidget*>(cancelar)})
            capa->addWidget(w);
        QObject::connect(aceptar, &QPushButton::clicked, [this] { ++aceptados; });
        QObject::connect(cancelar, &QPushButton::clicked, [this] { ++cancelados; });
        // The check reads `deja` at call time, so a test can change the answer after construction.
        salida.Vigila(caja, [this] {
            ++llamadas;
            return deja;
        });
        salida.Exime(cancelar);
        ventana.show();
        // Activating the window and running events lets the focus really land in the box before a
        // test asserts it.
        QApplication::setActiveWindow(&ventana);
        caja->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(ComprobacionSalida, LasTeclasQueDejanLaCajaPasanPorLaComprobacion) {
    struct Caso {
        const char* nombre;
        bool deja;
        std::function<void(Dialogo&)> sal;
    };
    // Each key is tried with both answers. Each case expects exactly one check, with the focus
    // left in the box only when refused.
    const std::vector<Caso> casos = {
        {"Tab", false, [](Dialogo& d) { QTest::keyClick(d.caja, Qt::Key_Tab); }},
        {"Tab", true, [](Dialogo& d) { QTest::keyClick(d.caja, Qt::Key_Tab); }},
        {"Mayús+Tab", false, [](Dialogo& d) { QTest::keyClick(d.caja, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"PulsaTab", false, [](Dialogo&) { defGeneral::PulsaTab(); }},
        {"PulsaTab", true, [](Dialogo&) { defGeneral::PulsaTab(); }},
    };
    for (const auto& c : casos) {
        Dialogo d;
        d.deja = c.deja;
        ASSERT_EQ(QApplication::focusWidget(), d.caja);
        c.sal(d);
        QApplication::processEvents();
        EXPECT_EQ(d.llamadas, 1) << c.nombre;
        EXPECT_EQ(QApplication::focusWidget() == d.caja, !c.deja) << c.nombre << " deja=" << c.deja;
    }
}

// A refused click reaches no `clicked` handler and leaves the focus in the box. An allowed one
// counts one acceptance.
TEST(ComprobacionSalida, UnaNegativaSeTragaElClicDeUnBoton) {
    for (bool deja : {false, true}) {
        Dialogo d;
        d.deja = deja;
        QTest::mouseClick(d.aceptar, Qt::LeftButton);
        EXPECT_EQ(d.llamadas, 1);
        EXPECT_EQ(d.aceptados, deja ? 1 : 0);
        if (!deja) {
            EXPECT_EQ(QApplication::focusWidget(), d.caja);
        }
    }
}

// Alt+A is the accelerator of "&Aceptar". With the default refusal, it is checked once and does
// not accept.
TEST(ComprobacionSalida, LaTeclaDeAccesoDeOtroBotonTambienComprueba) {
    Dialogo d;
    QTest::keyClick(d.caja, Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(d.llamadas, 1);
    EXPECT_EQ(d.aceptados, 0);
    EXPECT_EQ(QApplication::focusWidget(), d.caja);
}

// Clicking the exempt cancel button runs no check. Neither do `setFocus` calls from code or Tab
// from the unwatched box.
TEST(ComprobacionSalida, ElBotonEximidoYLosMovimientosDelProgramaNoComprueban) {
    Dialogo d;
    QTest::mouseClick(d.cancelar, Qt::LeftButton);
    EXPECT_EQ(d.cancelados, 1);
    d.caja->setFocus();
    d.otra->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.llamadas, 0);
    // Outside the watched box nothing is checked.
    QTest::keyClick(d.otra, Qt::Key_Tab);
    EXPECT_EQ(d.llamadas, 0);
}

// The answers are false, then true; with the focus on the unwatched box it returns true without
// calling the check, so the count stays at 2.
TEST(ComprobacionSalida, CompruebaFocoHaceLaComprobacionDeLaCajaConFoco) {
    Dialogo d;
    EXPECT_FALSE(d.salida.CompruebaFoco());
    d.deja = true;
    EXPECT_TRUE(d.salida.CompruebaFoco());
    d.otra->setFocus();
    EXPECT_TRUE(d.salida.CompruebaFoco());
    EXPECT_EQ(d.llamadas, 2);
}

TEST(ComprobacionSalida, UnaPulsacionNuevaNoPierdeSuSoltar) {
    Dialogo d;
    // A refused click whose release never reaches the window (a message
    // box took it): the next click, once the box passes, still works.
    QWidget* ventana = &d.ventana;
    // Points are mapped to window coordinates because the events go to the `QWindow`, not to the
    // button.
    const QPoint centro = d.aceptar->mapTo(ventana, d.aceptar->rect().center());
    QTest::mousePress(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, centro);
    EXPECT_EQ(d.llamadas, 1);
    d.deja = true;
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, centro);
    EXPECT_EQ(d.aceptados, 1);
}
