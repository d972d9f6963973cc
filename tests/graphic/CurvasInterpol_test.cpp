// Geometry of the curve interpolation on plain point lists.
#include "graphic/CurvasInterpol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::vector<PuntoXYZ> Recta(double x0, double y0, double x1, double y1, int n) {
    std::vector<PuntoXYZ> r;
    for (int i = 0; i < n; ++i) r.push_back({x0 + (x1 - x0) * i / (n - 1), y0 + (y1 - y0) * i / (n - 1), 0});
    return r;
}

}  // namespace

// Between two parallel straight lines curve k lies at k/(N+1) of the gap,
// whatever the direction in which the second line was drawn.
TEST(CurvasInterpol, ParalelasEnSuFraccion) {
    struct Caso {
        const char* nombre;
        std::vector<PuntoXYZ> a, b;
        int N;
    };
    const Caso casos[] = {
        {"mismo sentido", Recta(0, 0, 100, 0, 2), Recta(0, 10, 100, 10, 2), 4},
        {"sentidos opuestos", Recta(0, 0, 100, 0, 2), Recta(100, 10, 0, 10, 2), 4},
        {"una curva", Recta(0, 0, 100, 0, 2), Recta(0, 10, 100, 10, 2), 1},
        {"segunda a la derecha", Recta(0, 10, 100, 10, 2), Recta(0, 0, 100, 0, 2), 3},
    };
    clMath gm;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParCurvasInterpol par;
        ASSERT_TRUE(PreparaCurvasInterpol(gm, c.a, c.b, 1.0, par));
        // Two-vertex lines: densified to 5 points, not smoothed, resampled at V/2.
        EXPECT_EQ(par.P1.size(), 5u);
        EXPECT_EQ(par.P2.size(), 5u);
        EXPECT_FALSE(par.Cambiadas);
        EXPECT_NEAR(par.L2, 100, 1e-9);
        EXPECT_NEAR(par.P2[0].X, 0, 1e-9);  // reversed to run with P1
        bool izquierda = false;
        ASSERT_TRUE(LadoCurvasInterpol(gm, par, izquierda));
        EXPECT_EQ(izquierda, c.a[0].Y < c.b[0].Y);
        const double y0 = c.a[0].Y, y1 = c.b[0].Y;
        for (int k = 1; k <= c.N; ++k) {
            const auto q = CurvaInterpolada(gm, par, izquierda, 300, k, c.N, 1.0);
            ASSERT_GE(q.size(), 2u);
            EXPECT_NEAR(q.front().X, 0, 1e-9);
            EXPECT_NEAR(q.back().X, 100, 1e-9);
            for (const auto& p : q) EXPECT_NEAR(p.Y, y0 + (y1 - y0) * k / (c.N + 1), 1e-9);
        }
    }
}

TEST(CurvasInterpol, PreparacionQueFalla) {
    clMath gm;
    ParCurvasInterpol par;
    // Every vertex within V/3 of the others: nothing is left of the line.
    EXPECT_FALSE(PreparaCurvasInterpol(gm, {{0, 0, 0}, {0.1, 0, 0}, {0.2, 0.1, 0}}, Recta(0, 10, 100, 10, 2), 1.0, par));
    EXPECT_FALSE(PreparaCurvasInterpol(gm, Recta(0, 10, 100, 10, 2), {{5, 5, 0}, {5, 5, 0}}, 1.0, par));
    // Lines of identical points, and a single point.
    EXPECT_FALSE(PreparaCurvasInterpol(gm, {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}}, {{3, 3, 0}, {3, 3, 0}}, 1.0, par));
    EXPECT_FALSE(PreparaCurvasInterpol(gm, {{0, 0, 0}}, Recta(0, 10, 100, 10, 2), 1.0, par));
}

TEST(CurvasInterpol, LadoFallaConLosMismosInicios) {
    clMath gm;
    ParCurvasInterpol par;
    ASSERT_TRUE(PreparaCurvasInterpol(gm, Recta(0, 0, 100, 0, 2), Recta(0, 0, 50, 80, 2), 1.0, par));
    bool izquierda = false;
    EXPECT_FALSE(LadoCurvasInterpol(gm, par, izquierda));
}

// The line with more points after preparation becomes P1; its chainage is in Z.
TEST(CurvasInterpol, IntercambioYCadenamiento) {
    clMath gm;
    std::vector<PuntoXYZ> quebrada;
    for (int i = 0; i <= 20; ++i) quebrada.push_back({i * 5.0, 10 + (i % 2) * 3.0, 0});
    ParCurvasInterpol par;
    ASSERT_TRUE(PreparaCurvasInterpol(gm, Recta(0, 0, 100, 0, 2), quebrada, 1.0, par));
    EXPECT_TRUE(par.Cambiadas);
    EXPECT_GT(par.P1.size(), par.P2.size());
    EXPECT_EQ(par.P2.front().Z, 0);
    double l = 0;
    for (std::size_t i = 1; i < par.P2.size(); ++i) {
        l += std::hypot(par.P2[i].X - par.P2[i - 1].X, par.P2[i].Y - par.P2[i - 1].Y);
        EXPECT_NEAR(par.P2[i].Z, l, 1e-9);
    }
    EXPECT_NEAR(par.L2, l, 1e-9);
    // Equal counts keep the order.
    ASSERT_TRUE(PreparaCurvasInterpol(gm, Recta(0, 0, 100, 0, 2), Recta(0, 9, 100, 9, 2), 1.0, par));
    EXPECT_FALSE(par.Cambiadas);
    EXPECT_NEAR(par.P2[0].Y, 9, 1e-12);
}

// With the probe rays of length zero (an extent of zero) or lines outside the
// extent the pairing falls back on the nearest vertex and the curve is built.
TEST(CurvasInterpol, RayosSinLongitud) {
    clMath gm;
    std::vector<PuntoXYZ> a, b;
    for (int i = 0; i <= 10; ++i) a.push_back({i * 10.0, (i % 2) * 2.0, 0});
    for (int i = 0; i <= 10; ++i) b.push_back({i * 10.0, 20 + (i % 2) * 2.0, 0});
    ParCurvasInterpol par;
    ASSERT_TRUE(PreparaCurvasInterpol(gm, a, b, 1.0, par));
    bool izquierda = false;
    ASSERT_TRUE(LadoCurvasInterpol(gm, par, izquierda));
    for (const double lr : {0.0, 1e-6}) {
        const auto parejas = EmparejaCurvasInterpol(gm, par, izquierda, lr);
        std::int32_t ultimo = 0;
        for (const auto& p : parejas) {
            EXPECT_GE(p.Hacia, ultimo);  // the pairing never moves back
            ultimo = p.Hacia;
        }
        const auto q = CurvaInterpolada(gm, par, parejas, 1, 1, 1.0);
        ASSERT_GE(q.size(), 2u);
        for (const auto& p : q) EXPECT_NEAR(p.Y, 11, 2.5);
    }
}

// k = N = 1: every point lies half-way between the vertices it pairs.
TEST(CurvasInterpol, MitadEntreParejas) {
    clMath gm;
    std::vector<PuntoXYZ> a, b;
    for (int i = 0; i <= 8; ++i) a.push_back({i * 10.0, std::sin(i) * 3, 0});
    for (int i = 0; i <= 5; ++i) b.push_back({i * 16.0, 30 + std::cos(i) * 4, 0});
    ParCurvasInterpol par;
    ASSERT_TRUE(PreparaCurvasInterpol(gm, a, b, 1.0, par));
    bool izquierda = false;
    ASSERT_TRUE(LadoCurvasInterpol(gm, par, izquierda));
    const auto parejas = EmparejaCurvasInterpol(gm, par, izquierda, 1000);
    ASSERT_GE(parejas.size(), 2u);
    EXPECT_EQ(parejas.back().Hacia, static_cast<std::int32_t>(par.P2.size()) - 1);
    const auto q = CurvaInterpolada(gm, par, parejas, 1, 1, 0.0);
    ASSERT_GE(q.size(), 2u);
    // Every point of the curve is the midpoint of one pairing (cleaning may drop some).
    for (const auto& p : q) {
        bool hallado = false;
        for (const auto& e : parejas) {
            const auto& h = par.P2[static_cast<std::size_t>(e.Hacia)];
            if (std::abs(p.X - (e.Desde.X + h.X) / 2) < 1e-9 && std::abs(p.Y - (e.Desde.Y + h.Y) / 2) < 1e-9)
                hallado = true;
        }
        EXPECT_TRUE(hallado) << p.X << " " << p.Y;
    }
}

// Without a probe hit every vertex of the first line pairs with the vertex of
// the other line straight across (its nearest), never with an index before
// the line: two parallel lines 20 apart, probes of length zero or too short
// to reach, and lines so far out that every distance between them overflows.
TEST(CurvasInterpol, SinCruceLaParejaEsElVerticeMasCercano) {
    struct Caso {
        double Escala, Lr;
        bool Enfrente;  // pairs straight across expected (distances finite)
    };
    const Caso casos[] = {{1, 0, true}, {1, 1e-6, true}, {1, 5, true}, {1e153, 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.Escala) + " " + std::to_string(c.Lr));
        clMath gm;
        std::vector<PuntoXYZ> a, b;
        for (int i = 0; i <= 10; ++i) a.push_back({i * 10.0 * c.Escala, 0, 0});
        for (int i = 0; i <= 10; ++i) b.push_back({i * 10.0 * c.Escala, 20 * c.Escala, 0});
        ParCurvasInterpol par;
        ASSERT_TRUE(PreparaCurvasInterpol(gm, a, b, c.Escala, par));
        const auto parejas = EmparejaCurvasInterpol(gm, par, true, c.Lr);
        ASSERT_GE(parejas.size(), 2u);
        const auto n2 = static_cast<std::int32_t>(par.P2.size());
        for (const auto& e : parejas) {
            ASSERT_GE(e.Hacia, 0);
            ASSERT_LT(e.Hacia, n2);
            if (!c.Enfrente) continue;
            // The nearest vertex of the other line lies straight across.
            double cerca = INFINITY;
            for (const auto& h : par.P2) cerca = std::min(cerca, std::abs(h.X - e.Desde.X));
            EXPECT_NEAR(par.P2[static_cast<std::size_t>(e.Hacia)].X - e.Desde.X, 0, cerca + 1e-6) << e.Desde.X;
        }
        if (!c.Enfrente) continue;
        const auto q = CurvaInterpolada(gm, par, parejas, 1, 1, 0.0);
        ASSERT_GE(q.size(), 2u);
        for (const auto& p : q) EXPECT_NEAR(p.Y, 10, 1e-6) << p.X;
        EXPECT_NEAR(q.back().X - q.front().X, 100, 5);
    }
}
