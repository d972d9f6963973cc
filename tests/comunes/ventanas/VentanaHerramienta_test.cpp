#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "tests/support/ColocacionVentana.h"

namespace {

struct Herramienta : VentanaHerramienta {
    QWidget ventana;
    QWidget* Ventana() override { return &ventana; }
};

}  // namespace

// A tool window shown without a place of its own opens over the window the
// user works in and wholly inside the screen's free area, wherever that
// window stands.
TEST(VentanaHerramienta, SeAbreSobreLaActivaYDentroDeLaPantalla) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* nombre;
        QPoint esquina;  // of the main window, relative to the free area
    } casos[] = {
        {"en el centro", {libre.width() / 2 - 150, libre.height() / 2 - 100}},
        {"abajo a la derecha", {libre.width() - 320, libre.height() - 220}},
        {"arriba a la izquierda", {0, 0}},
    };
    for (const Caso& c : casos) {
        QWidget principal;
        principal.setGeometry(QRect(libre.topLeft() + c.esquina, QSize(300, 200)));
        principal.show();
        QApplication::setActiveWindow(&principal);
        Herramienta h;
        h.ventana.resize(500, 350);
        h.MuestraNoModal();
        QApplication::processEvents();
        const QRect r = h.ventana.frameGeometry();
        EXPECT_TRUE(libre.contains(r)) << c.nombre;
        // Centred on the main window unless the screen's edge pushes it.
        const QPoint centro = principal.frameGeometry().center();
        if (libre.contains(QRect(QPoint(0, 0), r.size()).translated(centro - QPoint(r.width() / 2, r.height() / 2)))) {
            EXPECT_LE((r.center() - centro).manhattanLength(), 40) << c.nombre;
        }
        h.ventana.hide();
    }
}

// A window the user already placed keeps its place when shown again.
TEST(VentanaHerramienta, ConservaElSitioElegido) {
    Herramienta h;
    h.ventana.setGeometry(20, 30, 200, 100);
    h.MuestraNoModal();
    QApplication::processEvents();
    EXPECT_EQ(h.ventana.geometry().topLeft(), QPoint(20, 30));
}

// A picker (reference points, orthophotos) opens over the dialog whose button
// asked for it, wherever that stands, never past the screen's edge.
TEST(VentanaHerramienta, ElSelectorSeAbreSobreSuDialogo) {
    for (const QPoint& esquina : PrincipalEnPantalla::Esquinas()) {
        PrincipalEnPantalla dialogo(esquina);
        QWidget selector(nullptr, Qt::Window);
        selector.resize(600, 360);
        bool visto = false;
        QTimer::singleShot(0, &selector, [&] {
            visto = true;
            EXPECT_TRUE(AbiertaSobre(dialogo.ventana, selector));
            selector.close();
        });
        MuestraSelector(&selector, &dialogo.ventana);
        EXPECT_TRUE(visto);
    }
}

// Shown while no window has the focus (a message box has just closed and the
// focus is not back), a window opens over the program's main window, not in
// the middle of the screen apart from it.
TEST(VentanaHerramienta, SinVentanaActivaSeAbreSobreLaPrincipal) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // Away from the middle of the screen, with room around it.
    for (const QPoint& esquina : {QPoint(20, 20), QPoint(libre.width() - 320, libre.height() - 220)}) {
        QMainWindow principal;
        principal.setGeometry(QRect(libre.topLeft() + esquina, QSize(300, 200)));
        principal.show();
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        Herramienta h;
        h.ventana.resize(150, 80);
        h.MuestraNoModal();
        EXPECT_TRUE(AbiertaSobre(principal, h.ventana));
        h.ventana.hide();
    }
}
