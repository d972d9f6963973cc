// Parallel, closing and cleaning of polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometria/clMath.h"

namespace {
void EsperaPuntos(const std::vector<PuntoXY>& l, std::int32_t n, const std::vector<PuntoXY>& esperado,
                  const char* que) {
    ASSERT_EQ(n, static_cast<std::int32_t>(esperado.size())) << que;
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_NEAR(l[i].X, esperado[i].X, 1e-9) << que << " punto " << i;
        EXPECT_NEAR(l[i].Y, esperado[i].Y, 1e-9) << que << " punto " << i;
    }
}
}  // namespace

TEST(clMathPolilineas, ParalelaPolilinea) {
    clMath m;
    struct Caso {
        const char* que;
        double d;
        std::vector<PuntoXY> entrada, esperado;
    } casos[] = {
        {"abierta a la derecha", 1, {{0, 0}, {10, 0}, {10, 10}}, {{0, -1}, {11, -1}, {11, 10}}},
        {"abierta a la izquierda", -1, {{0, 0}, {10, 0}, {10, 10}}, {{0, 1}, {9, 1}, {9, 10}}},
        {"vertice alineado", 2, {{0, 0}, {5, 0}, {10, 0}}, {{0, -2}, {10, -2}}},
        {"diagonal", std::sqrt(2.0), {{0, 0}, {10, 10}}, {{1, -1}, {11, 9}}},
        // Closed: the first and last segments meet at a right angle, so both
        // ends move to their meeting point.
        {"cuadrado cerrado",
         1,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
    };
    for (const auto& c : casos) {
        auto l = c.entrada;
        std::int32_t n = static_cast<std::int32_t>(l.size());
        EXPECT_TRUE(m.ParalelaPolilinea(c.d, 0.001, n, l)) << c.que;
        EsperaPuntos(l, n, c.esperado, c.que);
    }
}

TEST(clMathPolilineas, ParalelaPolilineaSinPuntosSuficientes) {
    clMath m;
    std::vector<PuntoXY> l{{0, 0}, {0.0001, 0}, {0, 0.0002}};
    std::int32_t n = 3;
    EXPECT_FALSE(m.ParalelaPolilinea(1, 0.01, n, l));
    EXPECT_EQ(n, 0);
    n = 1;
    EXPECT_FALSE(m.ParalelaPolilinea(1, 0.01, n, l));
    EXPECT_EQ(n, 0);
    // A count beyond the list is refused and nothing changes.
    n = 4;
    EXPECT_FALSE(m.ParalelaPolilinea(1, 0.01, n, l));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(l.size(), 3u);
}

TEST(clMathPolilineas, CierraPoligono) {
    clMath m;
    struct Caso {
        const char* que;
        std::vector<PuntoXY> entrada, esperado;
    } casos[] = {
        {"tres puntos", {{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"esquina en angulo recto",
         {{1, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"extremos a 135 grados",
         {{0, 0}, {10, 0}, {10, 10}, {5, 15}},
         {{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 0}}},
        {"extremos paralelos",
         {{0, 0}, {10, 0}, {10, 10}, {1, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {1, 10}, {0, 0}}},
        {"ya cerrado", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"dos puntos", {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        // 88 degrees apart: within the range, extended to the meeting point.
        {"casi recto",
         {{2, 0}, {10, 0}, {10, 10}, {0.35, 10}, {0.035, 1}},
         {{0, 0}, {10, 0}, {10, 10}, {0.35, 10}, {0, 0}}},
        // The meeting point lies on the first segment: that end is shortened.
        {"acorta el primero",
         {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}},
         {{5, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}},
        // The meeting point lies behind the last segment: it would turn back.
        {"se daria la vuelta",
         {{0, 0}, {10, 0}, {10, 10}, {-5, 10}, {-5, 15}},
         {{0, 0}, {10, 0}, {10, 10}, {-5, 10}, {-5, 15}, {0, 0}}},
    };
    for (const auto& c : casos) {
        auto l = c.entrada;
        std::int32_t n = static_cast<std::int32_t>(l.size());
        m.CierraPoligono(n, l);
        if (std::string(c.que) == "casi recto") {
            // The exact meeting point of the two slanted lines.
            ASSERT_EQ(n, 5);
            EXPECT_NEAR(l[0].Y, 0, 1e-12);
            EXPECT_EQ(l[0].X, l[4].X);
            EXPECT_EQ(l[0].Y, l[4].Y);
            EXPECT_NEAR(l[0].X, 0.35 - 10 * (0.35 - 0.035) / 9, 1e-12);
            continue;
        }
        EsperaPuntos(l, n, c.esperado, c.que);
    }
}

TEST(clMathPolilineas, CierraPoligonoCreceLaListaYRechazaCuentasIncoherentes) {
    clMath m;
    // A list with no spare room gets the closing point appended.
    std::vector<PuntoXY> l{{0, 0}, {10, 0}, {10, 10}, {5, 15}};
    std::int32_t n = 4;
    m.CierraPoligono(n, l);
    ASSERT_EQ(n, 5);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[4].X, 0);
    // A count beyond the list changes nothing.
    l = {{0, 0}, {10, 0}, {10, 10}};
    n = 4;
    m.CierraPoligono(n, l);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(l.size(), 3u);
}

TEST(clMathPolilineas, DepuraPolilinea) {
    clMath m;
    struct Caso {
        const char* que;
        std::vector<PuntoXYZ> entrada;
        double tol;
        std::vector<PuntoXYZ> esperado;
    } casos[] = {
        {"vertice alineado", {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {2, 5, 4}}, 0.01, {{0, 0, 1}, {2, 0, 3}, {2, 5, 4}}},
        {"vuelta atras", {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}}, 0.01, {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}}},
        {"vertical vuelta atras", {{0, 0, 0}, {0, 4, 0}, {0, 2, 0}}, 0.01, {{0, 0, 0}, {0, 4, 0}, {0, 2, 0}}},
        {"diagonal alineada", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, 0.01, {{0, 0, 0}, {3, 3, 0}}},
        // Points closer than tol go; the last input point still ends the line.
        {"puntos cercanos", {{0, 0, 0}, {0.05, 0.05, 0}, {5, 0, 0}, {5.01, 0.02, 9}}, 0.1,
         {{0, 0, 0}, {5.01, 0.02, 9}}},
        // The end within tol of the point before it, on the same X or the
        // same Y: that point gives way, the end stays (a ring stays closed).
        {"fin en la misma X", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0.01, 0}, {0, 0, 0}}, 0.022,
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
        {"fin en la misma Y", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0.01, 0, 0}, {0, 0, 0}}, 0.022,
         {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}},
        {"linea abierta", {{0, 0, 0}, {5, 3, 0}, {9, 3, 0}, {9.01, 3, 0}}, 0.022, {{0, 0, 0}, {5, 3, 0}, {9.01, 3, 0}}},
    };
    for (const auto& c : casos) {
        auto l = c.entrada;
        std::int32_t n = static_cast<std::int32_t>(l.size());
        EXPECT_TRUE(m.DepuraPolilinea(c.tol, n, l, -32767)) << c.que;
        ASSERT_EQ(n, static_cast<std::int32_t>(c.esperado.size())) << c.que;
        for (std::int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(l[i].X, c.esperado[i].X) << c.que << " " << i;
            EXPECT_EQ(l[i].Y, c.esperado[i].Y) << c.que << " " << i;
            EXPECT_EQ(l[i].Z, c.esperado[i].Z) << c.que << " " << i;
        }
    }
}

TEST(clMathPolilineas, DepuraPolilineaRedondea) {
    clMath m;
    struct Caso {
        std::int16_t decimales;
        double v, esperado;
    } casos[] = {
        {2, 0.125, 0.12}, {2, 0.126, 0.13}, {0, 2.5, 2}, {0, -2.5, -3}, {-1, 1234, 1230}, {-32767, 0.123456, 0.123456},
    };
    for (const auto& c : casos) {
        std::vector<PuntoXYZ> l{{c.v, 0, c.v}, {100, 100, 0}};
        std::int32_t n = 2;
        EXPECT_TRUE(m.DepuraPolilinea(0, n, l, c.decimales));
        EXPECT_DOUBLE_EQ(l[0].X, c.esperado) << c.v;
        EXPECT_DOUBLE_EQ(l[0].Z, c.esperado) << c.v;
    }
}

TEST(clMathPolilineas, DepuraPolilineaSinPuntosSuficientes) {
    clMath m;
    std::vector<PuntoXYZ> l{{0, 0, 0}, {0.001, 0.001, 0}};
    std::int32_t n = 2;
    EXPECT_FALSE(m.DepuraPolilinea(0.01, n, l, -32767));
    EXPECT_EQ(n, 0);
    // tol 0 means 1e-6: points 2e-6 apart survive, 5e-7 apart do not.
    l = {{0, 0, 0}, {0.000002, 0, 0}};
    n = 2;
    EXPECT_TRUE(m.DepuraPolilinea(0, n, l, -32767));
    EXPECT_EQ(n, 2);
    l = {{0, 0, 0}, {0.0000005, 0, 0}};
    n = 2;
    EXPECT_FALSE(m.DepuraPolilinea(0, n, l, -32767));
    EXPECT_EQ(n, 0);
    // Refused: count beyond the list, nothing changed.
    l = {{0.125, 0, 0}, {5, 5, 0}};
    n = 3;
    EXPECT_FALSE(m.DepuraPolilinea(0, n, l, 2));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(l[0].X, 0.125);
}
