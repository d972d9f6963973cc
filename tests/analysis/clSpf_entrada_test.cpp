// Area engine input: grid values, centroids, lines into arcs, refused and
// failing elements, table growth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/analysis/clSpf_prueba.h"

namespace {

// The comment in the next test reads the last two values as an origin that truncates to (0, -1).
VistaSpf& Preparado(VistaSpf& s, OyenteGrabado& o) {
    s.FijaOyente(&o);
    s.Inicializar(3, 10, 100, 0.7, -0.2, nullptr);
    return s;
}

TEST(clSpfEntrada, ValoresDeRejilla) {
    // Origin Int(0.7) = 0 and Int(-0.2) = -1; an exact half goes down.
    struct Caso {
        double x, y;
        std::int32_t gx, gy;
    };
    // Grid value is (coordinate - origin) x 100, with an exact half going down. x 0.125 gives
    // 12.5, so 12; y 0.005 gives (0.005 + 1) x 100 = 100.5, so 100; x -0.125 gives -12.5, so -13.
    for (const auto& c : std::vector<Caso>{{0.125, -1.0, 12, 0}, {0.135, -0.995, 13, 0}, {0.145, 0.005, 14, 100},
                                           {0.126, -0.9949, 13, 1}, {-0.125, -1.125, -13, -13}}) {
        VistaSpf s;
        OyenteGrabado o;
        Preparado(s, o);
        AñadeCentroide(s, 7, c.x, c.y);
        EXPECT_EQ(s.Centroides[1].X, c.gx) << c.x;
        EXPECT_EQ(s.Centroides[1].Y, c.gy) << c.y;
    }
}

TEST(clSpfEntrada, CentroidesYLineas) {
    VistaSpf s;
    OyenteGrabado o;
    Preparado(s, o);
    AñadeCentroide(s, 5, 1, 2, 102);
    AñadeCentroide(s, 6, 3, 4, 303);
    ASSERT_EQ(s.NCentroides, 2);
    EXPECT_EQ(s.Centroides[2].Id, 6);
    EXPECT_EQ(s.Centroides[1].Estado, 0);
    // No arc yet: the extents stay at their start values.
    EXPECT_EQ(s.XMinRed, 2147483647);
    EXPECT_EQ(s.XMaxRed, -2147483647);

    // With origin y = -1, point (0, 1) becomes (0, 200). From the inner point (1, 1), the end (0,
    // 1) lies west (pi) and (1, 2) north (pi/2).
    AñadeLinea(s, 10, {{0, 1}, {1, 1}, {1, 2}}, 203);
    // A one-point line is kept as an arc with both ends equal; the empty line adds nothing.
    AñadeLinea(s, 11, {{5, 5}});
    AñadeLinea(s, 12, {});
    ASSERT_EQ(s.NTramos, 2);
    const TramoSpf& t = s.Tramos[1];
    EXPECT_EQ(t.Id, 10);
    EXPECT_EQ(t.NumPuntos, 3);
    EXPECT_EQ(t.PrimerPunto, 1);
    EXPECT_EQ((std::array{t.X[0], t.Y[0], t.X[1], t.Y[1]}), (std::array{0, 200, 100, 300}));
    // From the inside of the arc towards each end.
    EXPECT_DOUBLE_EQ(t.Azimut[0], std::numbers::pi);
    EXPECT_DOUBLE_EQ(t.Azimut[1], std::numbers::pi / 2);
    const TramoSpf& u = s.Tramos[2];
    EXPECT_EQ(u.NumPuntos, 1);
    EXPECT_EQ(u.X[0], u.X[1]);
    EXPECT_EQ(u.Azimut[0], 0);
    EXPECT_EQ(u.Azimut[1], 0);
    EXPECT_EQ(s.NPuntos, 4);
    // The point (5, 5) of the one-point line gives the maxima 500 and 600.
    EXPECT_EQ((std::array{s.XMinRed, s.YMinRed, s.XMaxRed, s.YMaxRed}), (std::array{0, 200, 500, 600}));
    EXPECT_TRUE(o.Mensajes.empty());
}

TEST(clSpfEntrada, ElementosRechazadosYFallidos) {
    struct Caso {
        const char* nombre;
        std::int16_t tipo;
        double x;
        std::string linea;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Text and symbol types are refused. A coordinate of plus or minus 3e7, or NaN, overflows the
    // grid.
    for (const auto& c : std::vector<Caso>{{"texto", 301, 0, "ERR: Nuevo elemento con tipo no válido."},
                                           {"símbolo", 101, 0, "ERR: Nuevo elemento con tipo no válido."},
                                           {"fuera de la rejilla", 201, 3e7, "ERR: 6: Desbordamiento"},
                                           {"centroide fuera de la rejilla", 303, -3e7, "ERR: 6: Desbordamiento"},
                                           {"NaN", 201, nan, "ERR: 6: Desbordamiento"}}) {
        SCOPED_TRACE(c.nombre);
        VistaSpf s;
        OyenteGrabado o;
        Preparado(s, o);
        cldGElto e;
        e.Tipo(c.tipo);
        e.Id(1);
        e.X0 = c.x;
        if (c.tipo == 201) {
            e.AñadePunto(0, 0, 0);
            e.AñadePunto(c.x, 1, 0);
        }
        // A refused element leaves every table as it was and sends exactly one message.
        EXPECT_FALSE(s.AnadirElemento(e));
        EXPECT_EQ(o.Mensajes, std::vector<std::string>{c.linea});
        EXPECT_EQ(s.NTramos, 0);
        EXPECT_EQ(s.NCentroides, 0);
        // The engine goes on taking elements.
        AñadeLinea(s, 2, {{0, 0}, {1, 1}});
        EXPECT_EQ(s.NTramos, 1);
    }
}

TEST(clSpfEntrada, LasTablasCrecenConservandoSusFilas) {
    VistaSpf s;
    OyenteGrabado o;
    Preparado(s, o);
    // Rows above row 0 start at 4004.
    EXPECT_EQ(s.Centroides.size() - 1, 4004u);
    for (int i = 1; i <= 1999; ++i) AñadeCentroide(s, i, i, 0);
    EXPECT_EQ(s.Centroides.size() - 1, 4004u);
    // The 2000th centroid grows the table by 1000 rows, and earlier rows keep their values.
    AñadeCentroide(s, 2000, 2000, 0);
    EXPECT_EQ(s.Centroides.size() - 1, 5004u);
    EXPECT_EQ(s.Centroides[1999].Id, 1999);
    // A long line grows the element buffer and the point table.
    LineaM larga;
    for (int i = 0; i < 4500; ++i) larga.push_back({double(i), double(i % 7)});
    AñadeLinea(s, 9, larga);
    AñadeLinea(s, 10, larga);
    EXPECT_EQ(s.NPuntos, 9000);
    // Point 9000 is the last of the second line: x = 4499, which is 449900 units.
    EXPECT_EQ(s.Puntos[4500 + 4500].X, 449900);
    // The second arc's points start right after the first arc's 4500.
    EXPECT_EQ(s.Tramos[2].PrimerPunto, 4501);
}

}  // namespace
