// The paper pen's polygon fill in a PDF: the page's own even-odd fill in one
// piece, rendered with poppler and compared pixel by pixel with the fill by
// strokes of the same calls.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/core/plumas/qt/PaginasRelleno.h"
#include "tests/support/PlotEnPdf.h"

namespace {
using namespace relleno;
constexpr double Margen = 5;  // 100 × 80 mm paper: a 90 × 70 mm area
constexpr std::int32_t Verde = 0x00A000, Azul = 0xFF0000;

struct Caso {
    const char* nombre;
    std::vector<PuntoXY> puntos;
    bool borde;
    // A point inside the fill and one left empty by it (paper mm).
    PuntoXY dentro, fuera;
    double coef = 1.0, orig = 0.0;
};

// Ring of n vertices about (cx, cy) whose radius swings by `onda` mm `ondas`
// times round.
std::vector<PuntoXY> Ondulado(int n, double cx, double cy, double r, double onda, int ondas) {
    std::vector<PuntoXY> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double radio = r + onda * std::sin(ondas * a);
        p.push_back({cx + radio * std::cos(a), cy + radio * std::sin(a)});
    }
    return p;
}

std::vector<Caso> Casos() {
    std::vector<Caso> c;
    c.push_back({"convexo", {{5, 5}, {60, 9}, {30, 50}}, false, {30, 20}, {55, 40}});
    c.push_back({"concavo", {{5, 5}, {80, 5}, {80, 60}, {60, 60}, {60, 25}, {5, 25}}, true, {70, 40}, {30, 45}});
    // A figure eight and a five-pointed star drawn in one stroke: even-odd
    // leaves the star's middle empty.
    c.push_back({"ocho", {{10, 5}, {80, 60}, {80, 5}, {10, 60}}, false, {20, 32}, {45, 10}});
    std::vector<PuntoXY> pentagrama;
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 4 * M_PI / 5;
        pentagrama.push_back({45 + 30 * std::cos(a), 35 + 30 * std::sin(a)});
    }
    c.push_back({"pentagrama", pentagrama, true, {45, 60}, {45, 35}});
    // An outer ring and its hole joined by a bridge.
    c.push_back({"hueco",
                 {{5, 5}, {85, 5}, {85, 65}, {5, 65}, {5, 5}, {25, 20}, {25, 50}, {65, 50}, {65, 20}, {25, 20}},
                 true,
                 {15, 40},
                 {45, 35}});
    // Beyond the printable area, one vertex very far away.
    c.push_back({"fuera", {{60, 40}, {1e7, 40}, {120, 100}, {50, 75}}, false, {80, 60}, {30, 30}});
    // Scale corrections and a shifted origin.
    c.push_back({"corregido", {{5, 5}, {70, 10}, {40, 55}, {20, 30}}, true, {40, 25}, {75, 55}, 1.08, 4});
    c.push_back({"5000 vértices", Ondulado(5000, 45, 35, 28, 4, 60), true, {45, 35}, {3, 3}});
    c.push_back({"estrella", Estrella(5000, 45, 35, 32), false, {45, 35}, {3, 3}});
    return c;
}

// The case plotted into a PDF, the polygon in one piece or by strokes.
struct Plano : PlotEnPdf {
    Plano(const Caso& c, bool entero) : PlotEnPdf(100, 80, Margen) {
        imp.FijaPoligonosEnteros(entero);
        EXPECT_TRUE(plot.Inicio(1, 1, c.coef, c.coef, c.orig, c.orig));
        plot.FijaColorTrama(Verde);
        plot.FijaColor(Azul);
        plot.FijaGrosorLinea(0.1);
        std::vector<PuntoXY> p = c.puntos;
        plot.RellenarPoligono(static_cast<std::int32_t>(p.size()), p, c.borde);
        plot.FinalDocumento();
    }
    // Picture pixel of a paper point.
    QPointF Pixel(double x, double y, int alto) const {
        return {(Margen + plot.ImpresoraX(x)) / 25.4 * Ppp, alto - (Margen + plot.ImpresoraY(y)) / 25.4 * Ppp};
    }
};

}  // namespace

// The strokes are 0.24 mm wide and 0.2 mm apart, so their edge runs up to
// 0.2 mm from the polygon's true edge; the fill in one piece is exact. The
// two pages may differ only in a band along the outline (and along the edge
// of the printable area, where both are cut).
TEST(clPlotRellenoPdf, EnUnaPiezaPintaLoQueLasTiras) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        Plano entero(c, true), tiras(c, false);
        // The band: 0.3 mm either side of every edge and of the area's edge.
        const Comparacion cmp = Compara(entero.Ruta(), tiras.Ruta(), [&](int alto) {
            QPolygonF anillo, area;
            for (const PuntoXY& q : c.puntos)
                // Far-off vertices are drawn toward, not at.
                anillo << entero.Pixel(std::clamp(q.X, -1000.0, 1000.0), std::clamp(q.Y, -1000.0, 1000.0), alto);
            area << entero.Pixel(entero.plot.XMin(), entero.plot.YMin(), alto)
                 << entero.Pixel(entero.plot.XMax(), entero.plot.YMin(), alto)
                 << entero.Pixel(entero.plot.XMax(), entero.plot.YMax(), alto)
                 << entero.Pixel(entero.plot.XMin(), entero.plot.YMax(), alto);
            return std::vector<QPolygonF>{anillo, area};
        });
        ASSERT_TRUE(cmp.valida);
        const int alto = cmp.a.height();
        const QImage &ia = cmp.a, &ib = cmp.b;
        EXPECT_EQ(cmp.fueraDeBanda, 0) << cmp.distintos << " distintos";
        // Both are filled where the polygon is, and empty where it is not.
        const QPointF d = entero.Pixel(c.dentro.X, c.dentro.Y, alto), f = entero.Pixel(c.fuera.X, c.fuera.Y, alto);
        EXPECT_TRUE(EsVerde(ia.pixelColor(d.toPoint())));
        EXPECT_TRUE(EsVerde(ib.pixelColor(d.toPoint())));
        EXPECT_EQ(ia.pixel(f.toPoint()) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(ib.pixel(f.toPoint()) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// The page holds the polygon as one even-odd path filled and stroked, and no
// fill strokes.
TEST(clPlotRellenoPdf, UnSoloCaminoEnLaPagina) {
    const Caso c{"estrella", Estrella(5000, 45, 35, 32), false, {45, 35}, {3, 3}};
    Plano entero(c, true), tiras(c, false);
    const std::string pagina = Contenido(entero.Ruta());
    EXPECT_EQ(CuentaOperador(pagina, "B*"), 1);
    EXPECT_EQ(CuentaOperador(pagina, "S"), 0);
    EXPECT_GT(CuentaOperador(Contenido(tiras.Ruta()), "S"), 1000);
    EXPECT_LT(std::filesystem::file_size(entero.Ruta()) * 5, std::filesystem::file_size(tiras.Ruta()));
}
