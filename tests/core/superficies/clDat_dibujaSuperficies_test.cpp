// Drawing of the surface calculation on the screen pen, recorded by a canvas
// double. The world of the view is the picture itself (201 x 101 pixels,
// world x = column, world y = 100 - row), the reference scale 1000, so a
// mark of size 40 x TaMarca x 0.1 is 4 x TaMarca pixels.
#include <cmath>
#include <functional>
#include <memory>

#include "core/plumas/clGraf.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/LienzoGrabado.h"

using A = AccesoDocumento;
using prueba_documento::ErrorDe;

namespace {

// The colours the drawing uses for each class of mark and for unlabelled outlines.
constexpr std::int32_t Cian = 0xFFFF00, Lila = 0xFF7F7F, Amarillo = 0x3FFFFF, Magenta = 0xFF00FF,
                       Rosa = 0x7F7FFF, Verde = 0x7FFF7F;

// A screen pen bound to a recording canvas over the world 0..200 x 0..100.
struct Vista {
    LienzoGrabado lienzo{201, 101};
    std::unique_ptr<clGraf> pluma;
    Vista() {
        pluma = std::make_unique<clGraf>();
        pluma->ReInicio(&lienzo, {0, 200, 200, 0}, {100, 100, 0, 0});
        // Cleared after ReInicio, so the recording holds only the calls made by the drawing under
        // test.
        lienzo.Borra();
    }
};

// The recordings of a fresh view after the given pen calls.
std::vector<Grabado> Grabar(const std::function<void(clGraf&)>& dibujo) {
    Vista v;
    dibujo(*v.pluma);
    return v.lienzo.llamadas;
}

// Two recordings match when they have the same count and, call by call, the same type, colour and
// width, with coordinates and radius within tol. Pen state that draws nothing is not compared.
bool Iguales(const std::vector<Grabado>& a, const std::vector<Grabado>& b, double tol = 1e-6) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Grabado &x = a[i], &y = b[i];
        if (x.tipo != y.tipo || x.color != y.color || x.grosor != y.grosor) return false;
        for (auto [p, q] : {std::pair{x.x1, y.x1}, {x.y1, y.y1}, {x.x2, y.x2}, {x.y2, y.y2}, {x.radio, y.radio}})
            if (std::fabs(p - q) > tol) return false;
    }
    return true;
}

// The pen calls of one mark, as the drawing must make them.
void Marca(clGraf& g, std::int32_t color, std::int32_t simbolo, double tam, double grosor, double x, double y) {
    g.FijaColor(color);
    g.FijaTipoSimbolo(simbolo);
    g.FijaTamañoSimbolo(tam);
    g.FijaAnguloSimbolo(0);
    g.FijaGrosorSimbolo(grosor);
    g.Simbolo(x, y);
}
// A circle of size 4·t at symbol width 2 and a cross of the same size at width 3; size 4 records a
// radius of 2.
void NoCalculado(clGraf& g, double x, double y, double t = 1) {
    Marca(g, Lila, 2, 4 * t, 2, x, y);
    Marca(g, Lila, 4, 4 * t, 3, x, y);
}
// A circle of size 4·t, then symbol 3 shrunk by 0.7071 to fit inside it.
void Incidencia(clGraf& g, std::int32_t color, double x, double y, double t = 1) {
    Marca(g, color, 2, 4 * t, 2, x, y);
    Marca(g, color, 3, 4 * 0.7071 * t, 2, x, y);
}
// A cyan dot of size 0.001 at width 4, drawn at the label point of an outline.
void PuntoSinEtiqueta(clGraf& g, double x, double y) { Marca(g, Cian, 2, 0.001, 4, x, y); }
// A solid cyan line of width 3 from the first point through the rest.
void Arco(clGraf& g, const std::vector<PuntoXY>& p) {
    g.FijaColor(Cian);
    g.FijaTipoLinea(0);
    g.FijaTrazoEnLinea(1);
    g.FijaEspacioEnLinea(1);
    g.FijaGrosorLinea(3);
    g.FijaGrosorSimbolo(1);
    g.Mover(p[0].X, p[0].Y);
    for (std::size_t k = 1; k < p.size(); ++k) g.Trazar(p[k].X, p[k].Y);
}

struct SuperficiesDibujo : ::testing::Test {
    SuperficiesDibujo() { sistema->carpetaPrograma = QUIMBREL_BIN; }
    std::vector<Grabado> Dibuja(std::int16_t nivel, std::int16_t marca = 1, bool pseudo = false) {
        Vista v;
        s->doc.DibujaSuperficies(nivel, marca, pseudo, *v.pluma);
        return v.lienzo.llamadas;
    }
    SistemaDePrueba sistema;
    std::unique_ptr<DocumentoPrueba> s = std::make_unique<DocumentoPrueba>(DocumentoPrueba::DeSuperficies{});
};

// States -2, -4 and 7 draw the not-calculated mark, 2 and 3 draw nothing, and -6 draws the bare
// dot. Incidence 2 appears only in pseudo mode, as a magenta circle of size 3, and incidence 9
// never appears.
TEST_F(SuperficiesDibujo, SimbolosColoresYTamañosPorClase) {
    s->PonNivel(-2, 1, 10, 10);
    s->PonNivel(-4, 1, 20, 10);
    s->PonNivel(7, 1, 30, 10);
    s->PonNivel(2, 1, 40, 10);
    s->PonNivel(3, 1, 50, 10);
    s->PonNivel(-6, 1, 60, 10);
    const std::pair<std::int16_t, std::int32_t> tipos[] = {{1, Amarillo}, {3, Rosa}, {4, Magenta}, {5, Lila}, {6, Verde}};
    double x = 10;
    for (auto [tipo, color] : tipos) s->PonIncidencia(tipo, 1, x += 10, 50);
    s->PonIncidencia(2, 1, 150, 50);
    s->PonIncidencia(9, 1, 160, 50);
    s->doc.FechaSuperficies();

    const auto esperado = [&](bool pseudo) {
        return Grabar([&](clGraf& g) {
            NoCalculado(g, 10, 10);
            NoCalculado(g, 20, 10);
            NoCalculado(g, 30, 10);
            PuntoSinEtiqueta(g, 60, 10);
            double x = 10;
            for (auto [tipo, color] : tipos) Incidencia(g, color, x += 10, 50);
            if (pseudo) Marca(g, Magenta, 2, 3, 2, 150, 50);
        });
    };
    EXPECT_TRUE(Iguales(Dibuja(1), esperado(false)));
    const auto conPseudo = Dibuja(1, 1, true);
    EXPECT_TRUE(Iguales(conPseudo, esperado(true)));

    // The figures themselves: a circle and a cross of size 4 for a centroid
    // not calculated, in its colour and symbol pen widths.
    const auto todo = Dibuja(1);
    ASSERT_FALSE(todo.empty());
    EXPECT_EQ(todo[0].tipo, Grabado::Circulo);
    EXPECT_EQ(todo[0].color, Lila);
    EXPECT_DOUBLE_EQ(todo[0].radio, 2);
    EXPECT_EQ(todo[0].grosor, 2);
    const Grabado& brazo = todo[1];
    EXPECT_EQ(brazo.tipo, Grabado::Linea);
    EXPECT_EQ(brazo.grosor, 3);
    EXPECT_DOUBLE_EQ(std::hypot(brazo.x2 - brazo.x1, brazo.y2 - brazo.y1), 4);
}

TEST_F(SuperficiesDibujo, TamañoDeMarcaEntreUnoYDiez) {
    s->PonNivel(-2, 1, 100, 50);
    s->PonIncidencia(1, 1, 60, 50);
    s->doc.FechaSuperficies();
    const auto uno = Grabar([](clGraf& g) {
        NoCalculado(g, 100, 50);
        Incidencia(g, Amarillo, 60, 50);
    });
    const auto diez = Grabar([](clGraf& g) {
        NoCalculado(g, 100, 50, 10);
        Incidencia(g, Amarillo, 60, 50, 10);
    });
    // The mark size is clamped to 1..10, so 0 and -3 draw like 1 and 25 draws like 10.
    EXPECT_TRUE(Iguales(Dibuja(1, 0), uno));
    EXPECT_TRUE(Iguales(Dibuja(1, -3), uno));
    EXPECT_TRUE(Iguales(Dibuja(1, 25), diez));
    EXPECT_FALSE(Iguales(Dibuja(1, 2), uno));
}

// Level 1 draws only level 1, level -1 draws all levels, and level 3 has nothing. The window edge
// counts as inside, and 0.01 beyond it is outside.
TEST_F(SuperficiesDibujo, NivelesYVentana) {
    s->PonNivel(-2, 1, 10, 10);
    s->PonNivel(-2, 2, 20, 20);
    s->PonNivel(-2, 1, 200, 100);    // on the border: drawn
    s->PonNivel(-2, 1, 200.01, 50);  // just outside
    s->PonNivel(-2, 1, 50, -0.01);
    s->PonIncidencia(1, 2, 0, 0);
    s->PonIncidencia(1, 2, -1, 0);  // outside: only its colour is set
    s->doc.FechaSuperficies();
    EXPECT_TRUE(Iguales(Dibuja(1), Grabar([](clGraf& g) {
        NoCalculado(g, 10, 10);
        NoCalculado(g, 200, 100);
    })));
    EXPECT_TRUE(Iguales(Dibuja(2), Grabar([](clGraf& g) {
        NoCalculado(g, 20, 20);
        Incidencia(g, Amarillo, 0, 0);
    })));
    EXPECT_TRUE(Iguales(Dibuja(-1), Grabar([](clGraf& g) {
        NoCalculado(g, 10, 10);
        NoCalculado(g, 20, 20);
        NoCalculado(g, 200, 100);
        Incidencia(g, Amarillo, 0, 0);
    })));
    EXPECT_TRUE(Dibuja(3).empty());
}

TEST_F(SuperficiesDibujo, NadaSinCalculoNiEnEdicionDeCodigos) {
    s->PonNivel(-2, 1, 10, 10);
    Vista v;
    v.pluma->FijaColor(0x123456);
    v.pluma->FijaTamañoSimbolo(7);
    // Without the calculation, and again in code-editing mode, nothing is recorded and the pen
    // keeps the colour and symbol size set before.
    s->doc.DibujaSuperficies(-1, 1, true, *v.pluma);
    s->doc.FechaSuperficies();
    s->doc.FijaEdicionCodigos(true);
    s->doc.DibujaSuperficies(-1, 1, true, *v.pluma);
    EXPECT_TRUE(v.lienzo.llamadas.empty());
    EXPECT_EQ(v.pluma->Color(), 0x123456);
    EXPECT_EQ(v.pluma->TamañoSimbolo(), 7);
    s->doc.FijaEdicionCodigos(false);
    EXPECT_FALSE(Dibuja(-1).empty());

    clDat cerrado;
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.DibujaSuperficies(-1, 1, false, *v.pluma); }), "No Inicializado (clDat)");
}

TEST_F(SuperficiesDibujo, ContornoDePoligonoSinEtiqueta) {
    const std::vector<PuntoXY> a = {{10, 10}, {90, 10}, {90, 60}};
    const std::vector<PuntoXY> b = {{10, 60}, {10, 10}};
    const std::vector<PuntoXY> c = {{90, 60}, {50, 80}, {10, 60}};
    const std::int32_t la = s->LineaEnTabla(a);
    const std::int32_t lb = s->LineaEnTabla(b, 3);
    const std::int32_t lc = s->LineaEnTabla(c);
    const std::int32_t fuera = s->LineaEnTabla({{300, 10}, {400, 10}});
    const std::int32_t punto = s->ElementoEnTabla(2, 5, 5);
    // A negative line id draws that line reversed. The line outside the window, the point element
    // and the unknown id 9999 add no arc. Saving this record leaves its state at -6.
    s->GuardaNivel(2, 1, la, 50, 40, 100, {la, -lc, fuera, punto, -lb, 9999});
    ASSERT_EQ(s->UltimoNivel().Estado, -6);
    s->doc.FechaSuperficies();

    const auto reves = [](std::vector<PuntoXY> p) { return std::vector<PuntoXY>(p.rbegin(), p.rend()); };
    EXPECT_TRUE(Iguales(Dibuja(1), Grabar([&](clGraf& g) {
        Arco(g, a);
        Arco(g, reves(c));
        Arco(g, reves(b));
        PuntoSinEtiqueta(g, 50, 40);
    })));
    // The arcs are lines of width 3 in cyan, from (10, 10) on; the reversed
    // arc runs from its last point to its first.
    const auto lineas = [&] {
        Vista v;
        s->doc.DibujaSuperficies(1, 1, false, *v.pluma);
        return v.lienzo.De(Grabado::Linea);
    }();
    ASSERT_GE(lineas.size(), 4u);
    EXPECT_EQ(lineas[0].color, Cian);
    EXPECT_EQ(lineas[0].grosor, 3);
    EXPECT_DOUBLE_EQ(lineas[0].x1, 10);
    EXPECT_DOUBLE_EQ(lineas[0].y1, 90);
    // The third segment is the first of reversed c, from world (10, 60), which is row 40.
    EXPECT_DOUBLE_EQ(lineas[2].x1, 10);
    EXPECT_DOUBLE_EQ(lineas[2].y1, 40);
}

TEST_F(SuperficiesDibujo, CajaFueraOListaRotaSoloDibujanElPunto) {
    const std::int32_t l = s->LineaEnTabla({{10, 10}, {20, 20}});
    s->GuardaNivel(2, 1, l, 50, 40, 100, {l});
    s->GuardaNivel(2, 1, l, 60, 40, 100, {l});
    s->GuardaNivel(2, 1, l, 70, 40, 100, {l});
    // The second record's box lies outside the window; the third's run
    // passes the end of the list.
    s->Niveles().Datos[1].Caja = {500, 500, 600, 600};
    s->Niveles().Datos[2].NumLineas = 5;
    s->doc.FechaSuperficies();
    // The first record draws its arc and dot. The other two draw only their dots: one has its box
    // outside the window, and the other's run of five lines passes the end of the list.
    EXPECT_TRUE(Iguales(Dibuja(1), Grabar([&](clGraf& g) {
        Arco(g, {{10, 10}, {20, 20}});
        PuntoSinEtiqueta(g, 50, 40);
        PuntoSinEtiqueta(g, 60, 40);
        PuntoSinEtiqueta(g, 70, 40);
    })));
}

}  // namespace
