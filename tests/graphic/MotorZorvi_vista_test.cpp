// View transform of the graphic window: scroll bars and world, drawing
// limits, corners of the visible window and the zoom factor's bounds.
#include <cmath>

#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

TEST(ZorviVista, BarrasYMundo) {
    Ventana w;
    MotorZorvi& v = w.v;
    v.PonerRangoX(5, 5, false);
    EXPECT_DOUBLE_EQ(v.XMinScroll, 5);
    EXPECT_DOUBLE_EQ(v.XMaxScroll, 5.0001);
    v.PonerRangoX(200, 100, false);  // ends in any order
    EXPECT_EQ(v.ValorH(), 15001);
    EXPECT_NEAR(v.LeerCentroX(), 100 + 100.0 * 15000 / 29999, 1e-9);

    v.PonerRangoY(0, 300, true);  // inverted: position 1 is the top, the largest Y
    v.ScrollActivo = false;
    v.PonerCentroY(300);
    EXPECT_EQ(v.ValorV(), 1);
    EXPECT_DOUBLE_EQ(v.LeerCentroY(), 300);
    v.PonerCentroY(0);
    EXPECT_EQ(v.ValorV(), 30000);
    EXPECT_DOUBLE_EQ(v.LeerCentroY(), 0);
    v.PonerCentroY(-1e6);  // outside: clamped to the nearest end
    EXPECT_EQ(v.ValorV(), 30000);
    v.PonerCentroX(1e6);
    EXPECT_EQ(v.ValorH(), 30000);
    v.PonerCentroX(std::nan(""));  // a position that cannot be computed
    EXPECT_EQ(v.ValorH(), 1);
}

// A programmed move repaints only while ScrollActivo is on.
TEST(ZorviVista, CambioDeBarraRepinta) {
    Ventana w;
    const int antes = w.oyente.pinturas;
    w.v.ScrollActivo = false;
    w.v.PonerCentroX(10);
    EXPECT_EQ(w.oyente.pinturas, antes);
    w.v.ScrollActivo = true;
    w.v.PonerCentroX(20);
    EXPECT_EQ(w.oyente.pinturas, antes + 1);
    w.v.HsbPant_Change(3);
    EXPECT_EQ(w.oyente.pinturas, antes + 2);
}

TEST(ZorviVista, LimitesDeDibujo) {
    struct Caso {
        const char* nombre;
        std::vector<std::vector<PuntoXY>> lineas;
        double ladoMinimo;
        double xMin, yMin, xMax, yMax;  // before the 1/8 margin
    };
    const Caso casos[] = {
        // No elements: the stored limits (0, 0)-(100, 50).
        {"vacío", {}, 0.01, 0, 0, 100, 50},
        // One point: 0.005 out on each side, then LadoMinimo / 2.
        {"un punto", {{{10, 20}, {10, 20}}}, 1, 10 - 0.005 - 0.5, 20 - 0.005 - 0.5, 10 + 0.005 + 0.5,
         20 + 0.005 + 0.5},
        // Height 0, width 100: Y moves out by half the width.
        {"delgado", {{{0, 7}, {100, 7}}}, 1, 0, 7 - 50, 100, 7 + 50},
        {"normal", {{{0, 0}, {40, 20}}}, 1, 0, 0, 40, 20},
    };
    for (const auto& c : casos) {
        Ventana w(false);
        for (const auto& l : c.lineas) w.doc.Linea(l);
        w.Inicia();
        w.v.LadoMinimo = c.ladoMinimo;
        w.v.CalculaLimites();
        const double mx = (c.xMax - c.xMin) / 8, my = (c.yMax - c.yMin) / 8;
        EXPECT_NEAR(w.v.XMinScroll, c.xMin - mx, 1e-6) << c.nombre;
        EXPECT_NEAR(w.v.XMaxScroll, c.xMax + mx, 1e-6) << c.nombre;
        EXPECT_NEAR(w.v.YMinScroll, c.yMin - my, 1e-6) << c.nombre;
        EXPECT_NEAR(w.v.YMaxScroll, c.yMax + my, 1e-6) << c.nombre;
        EXPECT_TRUE(w.v.InvertidoY);
        EXPECT_FALSE(w.v.InvertidoX);
        EXPECT_EQ(w.v.ValorH(), 15001);
        EXPECT_EQ(w.v.ValorV(), 15001);
    }
}

// The reference graphic file and the title block widen the limits.
TEST(ZorviVista, LimitesConArchivoDeReferencia) {
    Ventana w;
    w.doc.Linea({{0, 0}, {10, 10}});
    auto ref = std::make_shared<Documento>();
    ref->Linea({{50, -20}, {60, 5}});
    auto ref2 = std::shared_ptr<clDat>(ref, &ref->dat);
    EstadoVentana e = w.v.valEstado();
    e.AGRefActivo = true;
    e.AGRefDat = ref2;
    w.v.valEstado(e);
    w.v.CalculaLimites();
    // (0, -20)-(60, 10) with 1/8 margins.
    EXPECT_NEAR(w.v.XMinScroll, -7.5, 1e-9);
    EXPECT_NEAR(w.v.XMaxScroll, 67.5, 1e-9);
    EXPECT_NEAR(w.v.YMinScroll, -23.75, 1e-9);
    EXPECT_NEAR(w.v.YMaxScroll, 13.75, 1e-9);
    // Not switched on: the same file is not bound.
    e.AGRefActivo = false;
    w.v.valEstado(e);
    EXPECT_EQ(w.v.DocRef, nullptr);
}

TEST(ZorviVista, EsquinasGiradasYAjusteDeAspecto) {
    Ventana w;  // picture 201 × 101, empty document: limits (0,0)-(100,50)
    MotorZorvi& v = w.v;
    v.PonerRangoX(0, 100, false);
    v.PonerRangoY(0, 10, true);  // a wide world: H grows to the picture's proportions
    v.ReDibuja();
    const double xc = v.LeerCentroX(), yc = v.LeerCentroY();
    const double W = 50, H = 100.0 * 101 / 201 / 2;
    EXPECT_NEAR(v.EsquinasX[0], xc - W, 1e-9);
    EXPECT_NEAR(v.EsquinasY[0], yc + H, 1e-9);
    EXPECT_NEAR(v.EsquinasX[2], xc + W, 1e-9);
    EXPECT_NEAR(v.EsquinasY[2], yc - H, 1e-9);
    // The mouse mapping follows the corners: picture (0, 0) is corner 0.
    double x = 0, y = 0;
    v.TransfAjuste.Aplica(0, 0, x, y);
    EXPECT_NEAR(x, v.EsquinasX[0], 1e-6);
    EXPECT_NEAR(y, v.EsquinasY[0], 1e-6);
    v.TransfAjuste.Aplica(200, -100, x, y);
    EXPECT_NEAR(x, v.EsquinasX[2], 1e-6);
    EXPECT_NEAR(y, v.EsquinasY[2], 1e-6);

    // 90 degrees: the top edge lies along the world's −X side.
    v.DatosIni.AnguloGiro[0] = std::acos(-1.0) / 2;
    v.ReDibuja();
    EXPECT_NEAR(v.EsquinasX[0], xc - H, 1e-9);
    EXPECT_NEAR(v.EsquinasY[0], yc - W, 1e-9);
    EXPECT_NEAR(v.EsquinasX[1], xc - H, 1e-9);
    EXPECT_NEAR(v.EsquinasY[1], yc + W, 1e-9);
}

TEST(ZorviVista, FactorDeZoomFueraDeRangoPitaYVuelve) {
    struct Caso {
        double factor;
        bool rechazado;
    };
    const Caso casos[] = {{1, false}, {2, false}, {1.0 / 6, false}, {0.1, true}, {100 / 0.0099, true}, {5000, false}};
    for (const auto& c : casos) {
        Ventana w;
        w.v.PonerRangoX(0, 100, false);
        w.v.PonerRangoY(0, 100, true);
        const int antes = w.Pitidos();
        w.v.FactorZoomAnterior = 3;
        w.v.FactorZoom = c.factor;
        w.v.ReDibuja();
        EXPECT_EQ(w.Pitidos() > antes, c.rechazado) << c.factor;
        EXPECT_DOUBLE_EQ(w.v.FactorZoom, c.rechazado ? 3 : c.factor) << c.factor;
    }
}
