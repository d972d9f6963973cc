// Zoom commands, zoom modes with their pointers and texts, Zoom Centro and
// the history of views.
#include <cmath>

#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

TEST(ZorviZoom, FactoresYTamanoReal) {
    Ventana w;
    w.v.AumentarVista();
    w.v.AumentarVista();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 4);
    w.v.TamañoReal();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1);
    EXPECT_DOUBLE_EQ(w.v.FactorZoomAnterior, 4);
    w.v.DisminuirVista();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 0.5);
    w.v.ZoomLimites();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1);
}

TEST(ZorviZoom, ModosConPunteroYTexto) {
    Ventana w;
    w.oyente.ultimoMensaje = "Línea: Punto 1.";
    w.v.ZoomArrastre();
    EXPECT_EQ(w.v.ModoZoom, 4);
    EXPECT_EQ(w.controles.puntero, 99);
    EXPECT_EQ(w.controles.icono, "ZoomArr");
    EXPECT_EQ(w.oyente.ultimoMensaje, "·Zoom por arrastre.");
    w.v.ZoomVentana();  // another mode: the message kept is the one from before the first
    EXPECT_EQ(w.controles.icono, "CruzGruesa");
    EXPECT_EQ(w.oyente.ultimoMensaje, "·Zoom Ventana.");
    const auto eventos = w.oyente.eventos.size();
    w.v.PonerModoZoom(3);  // already on: nothing
    EXPECT_EQ(w.oyente.eventos.size(), eventos);
    w.v.PonerModoZoom(0);
    EXPECT_EQ(w.oyente.ultimoMensaje, "Línea: Punto 1.");
    EXPECT_EQ(w.controles.puntero, w.v.PunteroPant);
    // Choosing the copy rectangle is refused during the adjustment.
    w.v.Fase = 1;
    w.v.PonerModoZoom(2);
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_EQ(w.Pitidos(), 1);
}

TEST(ZorviZoom, ZoomCentro) {
    Ventana w;
    w.v.ReDibuja();
    w.v.ZoomCentro(20);  // outside 0.1..10: kept, the zoom does not change
    EXPECT_DOUBLE_EQ(w.v.FactorZoomCentro, 20);
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1);
    EXPECT_EQ(w.v.ModoZoom, 5);
    w.v.PonerModoZoom(0);
    w.v.CalculaZoomCentro(2);
    // The visible width becomes AnchoMundo × scale / (2000 z).
    const double esperado = (w.v.XMaxScroll - w.v.XMinScroll) * 2 * 2 * 1000 / (w.v.Graf.AnchoMundo() * 1000);
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, esperado);
    w.v.ReDibujaXY(30, 20, CoordenadaIndefinida);  // centres with the magnification kept
    EXPECT_NEAR(w.v.LeerCentroX(), 30, w.v.PasoScrollX);
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, esperado);
}

TEST(ZorviZoom, ZoomCentroSinMundoConocidoNoCambiaElFactor) {
    // A new window that has drawn nothing yet gives the pen no world size.
    Ventana w;
    w.v.CalculaZoomCentro(2);
    EXPECT_TRUE(std::isfinite(w.v.FactorZoom));
    EXPECT_GT(w.v.FactorZoom, 0);
}

TEST(ZorviZoom, HistorialDeVistas) {
    Ventana w;
    w.v.ZoomAnterior();  // empty history
    EXPECT_EQ(w.Pitidos(), 1);
    for (int i = 0; i < 27; ++i) {
        w.v.FactorZoom = 1 + i;
        w.v.ReDibuja();
    }
    EXPECT_EQ(w.v.UltimaVista, 25);
    EXPECT_DOUBLE_EQ(w.v.HistorialVistas[0].Factor, 2);  // the first view was dropped
    w.v.ReDibuja();  // the same view: nothing added
    EXPECT_EQ(w.v.UltimaVista, 25);
    w.v.ZoomSiguiente();  // at the newest
    EXPECT_EQ(w.Pitidos(), 2);
    w.v.ZoomAnterior();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 26);
    EXPECT_EQ(w.v.VistaActual, 24);
    w.v.ZoomSiguiente();
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, 27);
    for (int i = 0; i < 25; ++i) w.v.ZoomAnterior();
    EXPECT_EQ(w.v.VistaActual, 0);
    w.v.ZoomAnterior();
    EXPECT_EQ(w.Pitidos(), 3);
}

// The copy of the selection: clipped to the picture, corners in any order,
// too small a rectangle beeps.
TEST(ZorviSeleccion, CopiaRecortadaALaImagen) {
    struct Caso {
        double x1, y1, x2, y2;  // picture corners
        std::vector<int> copia;  // left, top, width, height; empty: nothing copied
    };
    const Caso casos[] = {
        {10, 20, 50, 60, {10, 20, 41, 41}},
        {50, 60, 10, 20, {10, 20, 41, 41}},
        {-30, -5, 40, 500, {0, 0, 41, 102}},
        {10, 10, 11, 40, {}},
        {10, 10, 12, 12, {10, 10, 3, 3}},
    };
    for (const auto& c : casos) {
        Ventana w;
        w.v.ReDibuja();
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        w.v.TransfAjuste.Aplica(c.x1, -c.y1, x1, y1);
        w.v.TransfAjuste.Aplica(c.x2, -c.y2, x2, y2);
        w.v.PonerSeleccion(x1, y1, x2, y2);
        w.v.Copiar();
        EXPECT_EQ(w.controles.copia, c.copia) << c.x1 << "," << c.y1;
        EXPECT_EQ(w.Pitidos(), c.copia.empty() ? 1 : 0);
        EXPECT_TRUE(w.v.SeleccionVisible);
    }
}
