// The tracer's solid polygon fill in a PDF: one even-odd path cut to the
// sheet (upright or turned on the paper), rendered with poppler and compared
// pixel by pixel with the rows of strokes of the same calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/plumas/clTrazar.h"
#include "tests/core/plumas/qt/PaginasRelleno.h"
#include "tests/support/PlotEnPdf.h"

namespace {
using namespace relleno;
constexpr double Margen = 5;  // 150 × 120 mm paper: a 140 × 110 mm area
constexpr std::int32_t Verde = 0x00A000, Azul = 0xFF0000;
constexpr double Lado = 80;  // the sheet: 80 m square, 80 mm at 1:1000

// A case in the sheet's own axes (metres from its lower-left corner); the
// sheet is turned by `angulo` on the terrain and, with `girar`, the plot
// turns it back upright.
struct Caso {
    const char* nombre;
    double angulo;
    bool girar, borde;
    std::vector<PuntoXY> puntos;
    // A point inside the fill and one left empty (sheet axes).
    PuntoXY dentro, fuera;
};

std::vector<Caso> Casos() {
    std::vector<PuntoXY> pentagrama;
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 4 * M_PI / 5;
        pentagrama.push_back({40 + 30 * std::cos(a), 40 + 30 * std::sin(a)});
    }
    // A U lying on its side across the sheet's left edge: outside the sheet
    // its arms join, inside they are two pieces with the notch between.
    const std::vector<PuntoXY> u = {{-20, 20}, {30, 20}, {30, 60}, {-20, 60}, {-20, 50}, {20, 50}, {20, 30}, {-20, 30}};
    return {
        {"recta, cóncava", 0, false, true, {{5, 5}, {75, 5}, {75, 70}, {55, 70}, {55, 25}, {5, 25}}, {65, 40}, {30, 45}},
        {"girada en el papel, U por el borde", 0.3, false, false, u, {10, 25}, {0.08, 40}},
        {"girada en el papel, pentagrama", 0.3, false, true, pentagrama, {40, 65}, {40, 40}},
        {"girada con el plano, por arriba", 0.3, true, true, {{10, 60}, {70, 60}, {40, 120}}, {40, 70}, {12, 75}},
        {"girada en el papel, estrella de 5000 por los cuatro bordes", -0.2, false, true, Estrella(5000, 40, 40, 50),
         {40, 40}, {1, 79}},
    };
}

// The case plotted into a PDF at 1:1000, the fill in one piece or by rows.
struct Plano : PlotEnPdf {
    clTrazar t;
    double c = 1, s = 0;
    Plano(const Caso& caso, bool entero) : PlotEnPdf(150, 120, Margen), c(std::cos(caso.angulo)), s(std::sin(caso.angulo)) {
        imp.FijaPoligonosEnteros(entero);
        EXPECT_TRUE(plot.Inicio(1, 1, 1, 1, 0, 0));
        const PuntoXY h1 = Terreno({0, 0}), h2 = Terreno({0, Lado}), h3 = Terreno({Lado, Lado}), h4 = Terreno({Lado, 0});
        EXPECT_TRUE(t.InicioTrazado(&plot, 1000, h1.X, h1.Y, h2.X, h2.Y, h3.X, h3.Y, h4.X, h4.Y, 20, 5, false,
                                    caso.girar, clTrazar::Indefinido));
        plot.FijaColorTrama(Verde);
        plot.FijaColor(Azul);
        plot.FijaGrosorLinea(0.1);
        std::vector<PuntoXY> p;
        for (const PuntoXY& q : caso.puntos) p.push_back(Terreno(q));
        t.RellenarPoligono(static_cast<std::int32_t>(p.size()), p, caso.borde, false);
        plot.FinalDocumento();
    }
    // Terrain point of a point in the sheet's axes.
    PuntoXY Terreno(PuntoXY q) const { return {500 + q.X * c - q.Y * s, 700 + q.X * s + q.Y * c}; }
    // Picture pixel of a point in the sheet's axes.
    QPointF Pixel(PuntoXY q, int alto) const {
        q = Terreno(q);
        t.TerrenoAPapel(q.X, q.Y);
        return {(Margen + plot.ImpresoraX(q.X)) / 25.4 * Ppp, alto - (Margen + plot.ImpresoraY(q.Y)) / 25.4 * Ppp};
    }
};

}  // namespace

// The rows are 0.24 mm wide and 0.2 mm of paper apart, cut where they leave
// the sheet; the fill in one piece is exact and cut to the sheet grown by
// half its pen. The two pages may differ only in a band along the polygon's
// edges, the sheet's border and the printable area's edge.
TEST(clTrazarRellenoPdf, EnUnaPiezaPintaLoQueLasFilas) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        Plano entero(c, true), filas(c, false);
        const Comparacion cmp = Compara(entero.Ruta(), filas.Ruta(), [&](int alto) {
            QPolygonF anillo, hoja, area;
            for (const PuntoXY& q : c.puntos) anillo << entero.Pixel(q, alto);
            for (const PuntoXY q : {PuntoXY{0, 0}, PuntoXY{0, Lado}, PuntoXY{Lado, Lado}, PuntoXY{Lado, 0}})
                hoja << entero.Pixel(q, alto);
            const clPlot& pl = entero.plot;
            for (const PuntoXY q : {PuntoXY{pl.XMin(), pl.YMin()}, PuntoXY{pl.XMax(), pl.YMin()},
                                    PuntoXY{pl.XMax(), pl.YMax()}, PuntoXY{pl.XMin(), pl.YMax()}})
                area << QPointF((Margen + pl.ImpresoraX(q.X)) / 25.4 * Ppp,
                                alto - (Margen + pl.ImpresoraY(q.Y)) / 25.4 * Ppp);
            return std::vector<QPolygonF>{anillo, hoja, area};
        });
        ASSERT_TRUE(cmp.valida);
        EXPECT_EQ(cmp.fueraDeBanda, 0) << cmp.distintos << " distintos";
        std::printf("[ relleno  ] %s: %.3f %% de píxeles distintos\n", c.nombre, 100 * cmp.Proporcion());
        // Both filled where the polygon is inside the sheet, both empty where
        // it is not (in the U's notch, 0.08 mm inside the sheet's edge).
        const int alto = cmp.a.height();
        const QPoint d = entero.Pixel(c.dentro, alto).toPoint(), f = entero.Pixel(c.fuera, alto).toPoint();
        EXPECT_TRUE(EsVerde(cmp.a.pixelColor(d)));
        EXPECT_TRUE(EsVerde(cmp.b.pixelColor(d)));
        EXPECT_EQ(cmp.a.pixel(f) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(cmp.b.pixel(f) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// Without its outline, the page holds the fill as one even-odd path filled
// and stroked, and no strokes.
TEST(clTrazarRellenoPdf, UnSoloCaminoEnLaPagina) {
    Caso c = Casos().back();
    c.borde = false;
    Plano entero(c, true), filas(c, false);
    const std::string pagina = Contenido(entero.Ruta());
    EXPECT_EQ(CuentaOperador(pagina, "B*"), 1);
    EXPECT_EQ(CuentaOperador(pagina, "S"), 0);
    EXPECT_GT(CuentaOperador(Contenido(filas.Ruta()), "S"), 1000);
}
