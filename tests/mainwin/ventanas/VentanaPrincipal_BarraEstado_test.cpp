// The main window's status area: the message or the progress strip, never
// both, the messages, the caption and the coordinates, and the restart
// after a MUC style.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "tests/mainwin/ventanas/EntornoPrincipal.h"

TEST(EstadoPrincipal, ExactamenteUnoDeMensajeYProgreso) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->PBarInicio("Calculando...", 500, 100);
    EXPECT_TRUE(w->Controles().picPBar->isVisible());
    EXPECT_FALSE(w->Controles().sbStatusBar->isVisible());
    EXPECT_EQ(w->Controles().lblPbar->text().toStdString(), "Calculando...");
    w->PBarValor(300);
    EXPECT_EQ(w->Controles().prgPBar->value(), 500);
    w->PBarValor(305);  // 12 per mille further: not redrawn
    EXPECT_EQ(w->Controles().prgPBar->value(), 500);
    // A message while the bar runs goes to the hidden panel.
    w->EBarMensaje("  Guardando...  ");
    w->PBarInicio("Otra", 0, 10);  // restarts the bar from 0
    EXPECT_EQ(w->Controles().prgPBar->value(), 0);
    w->PBarFinal();
    EXPECT_FALSE(w->Controles().picPBar->isVisible());
    EXPECT_TRUE(w->Controles().sbStatusBar->isVisible());
    EXPECT_EQ(w->Panel(1), "  Guardando...");
    EXPECT_EQ(w->EBarMensajeActual(), "Guardando...");
    w->PBarValor(5);  // no bar: ignored
    EXPECT_EQ(w->Controles().prgPBar->value(), 0);
}

TEST(EstadoPrincipal, MensajesTituloYCoordenadas) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    for (const char* vacio : {"", "    "}) {
        w->EBarMensaje("x");
        w->EBarMensaje(vacio);
        EXPECT_EQ(w->Panel(1), "  Quimbrel, digitalización y mantenimiento cartográfico del sistema Selvatro.");
        EXPECT_EQ(w->windowTitle().toStdString(), "Quimbrel");
    }
    // Without a document the way in beeps at the code chooser's gate, and
    // the automatic save timer is not started.
    w->PonerModoVisualizacion(false);
    EXPECT_EQ(e.avisos->pitidos, 1);
    w->EBarMensajeDefecto();
    EXPECT_EQ(w->Panel(1), "  Modo Dibujo/Edición.");
    EXPECT_FALSE(w->Controles().TimerGU->isActive());
    EXPECT_EQ(w->Entrada("mnuDibujoModoDibujo")->text().toStdString(), "&Modo Visualización");
    w->EBarCoordenadas(1234.5, -20, -999999999999.5, -999999999999.5);
    EXPECT_EQ(w->Panel(2), "1234.500  -20.000");
    EXPECT_EQ(w->Panel(3), "");
    // Re-initialising goes back to the view mode and the default texts.
    std::string t = "";
    w->Inicializar(t);
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_FALSE(w->Controles().TimerGU->isActive());
    EXPECT_EQ(w->Panel(2), "Coordenadas");
    EXPECT_EQ(w->Panel(1), "  Quimbrel, digitalización y mantenimiento cartográfico del sistema Selvatro.");
}

TEST(EstadoPrincipal, ReinicioSegunEstiloMUC) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    struct Caso {
        std::int16_t estilo;
        const char* refCat;
    } casos[] = {{22, "0000000000000N"}, {33, "00000A00000000"}, {44, "00000000000000"}, {66, "00000000000000"}};
    for (const auto& c : casos) {
        w->Sesion().EstiloMUC = c.estilo;
        w->Sesion().ValAnt.Parcela = 77;
        std::string t = "Load";
        w->Inicializar(t);
        EXPECT_EQ(t, "");
        EXPECT_EQ(w->Sesion().ValAnt.RefCat, c.refCat) << c.estilo;
        EXPECT_EQ(w->Sesion().ValAnt.Parcela, 0);
        EXPECT_EQ(w->Sesion().EstiloMUC, c.estilo);  // the style itself is kept
    }
}
