// Point in polygon and interior (label) point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/geometria/clMath.h"

namespace {
const std::vector<PuntoXY> Cuadrado{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<PuntoXY> Triangulo{{0, 0}, {10, 5}, {0, 10}};
const std::vector<PuntoXY> Rombo{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
const std::vector<PuntoXY> FormaL{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}};

std::vector<PuntoXY> Cerrado(std::vector<PuntoXY> v) {
    v.push_back(v.front());
    return v;
}
}  // namespace

TEST(clMathPoligonos, PuntoDentroPoligono) {
    clMath m;
    struct Caso {
        const char* que;
        std::vector<PuntoXY> poligono;
        double x, y;
        bool dentro;
    } casos[] = {
        {"cuadrado centro", Cuadrado, 5, 5, true},
        {"cuadrado a la derecha", Cuadrado, 15, 5, false},
        {"cuadrado encima", Cuadrado, 5, 15, false},
        {"cuadrado a la izquierda", Cuadrado, -1, 5, false},
        // On the top edge: the scan line runs along a horizontal edge; only the
        // vertical edge at X = 0 lies left of the point.
        {"cuadrado borde superior", Cuadrado, 5, 10, true},
        {"cuadrado borde inferior", Cuadrado, 5, 0, true},
        {"cuadrado borde izquierdo", Cuadrado, 0, 5, true},
        {"cuadrado cerrado", Cerrado(Cuadrado), 5, 5, true},
        // Vertex (10, 5) lies right of the point: the crossing at X = 0 decides.
        {"triangulo", Triangulo, 5, 5, true},
        {"triangulo fuera", Triangulo, 9, 9, false},
        // The left vertex is met twice with different marks: counts once.
        {"rombo vertice que atraviesa", Rombo, 8, 5, true},
        {"rombo a la derecha", Rombo, 12, 5, false},
        // The top vertex only touches the scan line: its two crossings cancel.
        {"rombo vertice superior", Rombo, 5, 10, false},
        {"rombo sobre vertice que toca", Rombo, 5, 11, false},
        {"L codo interior", FormaL, 1, 1, true},
        {"L hueco", FormaL, 5, 5, false},
        // Boundary points follow the crossing rule: here the horizontal edge's
        // right neighbour lies right of the point, so only the left one counts.
        {"L borde del escalon", FormaL, 5, 2, false},
        {"L bajo el escalon", FormaL, 5, 1.5, true},
        {"L fuera en altura del escalon", FormaL, 11, 2, false},
    };
    for (const auto& c : casos) {
        const auto copia = c.poligono;
        EXPECT_EQ(m.PuntoDentroPoligono(c.x, c.y, static_cast<int>(c.poligono.size()), c.poligono), c.dentro)
            << c.que;
        // The caller's list is only read.
        ASSERT_EQ(c.poligono.size(), copia.size());
    }
}

TEST(clMathPoligonos, PuntoDentroPoligonoDeDosPuntosEsElCentro) {
    clMath m;
    const std::vector<PuntoXY> s{{0, 0}, {10, 0}};
    EXPECT_TRUE(m.PuntoDentroPoligono(5.01, 0.01, 2, s));
    EXPECT_FALSE(m.PuntoDentroPoligono(5.03, 0, 2, s));
    EXPECT_FALSE(m.PuntoDentroPoligono(1, 0, 2, s));  // on the segment, near an end
    EXPECT_FALSE(m.PuntoDentroPoligono(0, 0, 1, s));
}

TEST(clMathPoligonos, PuntoDentroPoligonoRechazaListasIncoherentes) {
    clMath m;
    EXPECT_FALSE(m.PuntoDentroPoligono(5, 5, 5, Cuadrado));  // count beyond the list
    EXPECT_FALSE(m.PuntoDentroPoligono(std::nan(""), 5, 4, Cuadrado));
    auto malo = Cuadrado;
    malo[2].X = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(m.PuntoDentroPoligono(5, 5, 4, malo));
}

TEST(clMathPoligonos, PoligonoGrandeCreceLasListasDeTrabajo) {
    clMath m;
    // A comb with many teeth: hundreds of crossings on one scan line.
    std::vector<PuntoXY> peine;
    const int dientes = 400;
    for (int i = 0; i < dientes; ++i) {
        peine.push_back({i * 2.0, 0});
        peine.push_back({i * 2.0, 10});
        peine.push_back({i * 2.0 + 1, 10});
        peine.push_back({i * 2.0 + 1, 1});
    }
    peine.push_back({dientes * 2.0, 1});
    peine.push_back({dientes * 2.0, -1});
    peine.push_back({0, -1});
    const int n = static_cast<int>(peine.size());
    EXPECT_TRUE(m.PuntoDentroPoligono(500.5, 5, n, peine));   // inside a tooth
    EXPECT_FALSE(m.PuntoDentroPoligono(501.5, 5, n, peine));  // in a gap
    EXPECT_TRUE(m.PuntoDentroPoligono(501.5, 0.25, n, peine));  // in the back, under a slanted edge
    EXPECT_FALSE(m.PuntoDentroPoligono(501.5, 0.75, n, peine)); // above it
    EXPECT_FALSE(m.PuntoDentroPoligono(900, 5, n, peine));
}

TEST(clMathPoligonos, PuntoDentroPoligonoL) {
    clMath m;
    const std::vector<PuntoL> c{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(m.PuntoDentroPoligonoL(5, 5, 4, c));
    EXPECT_FALSE(m.PuntoDentroPoligonoL(15, 5, 4, c));
    EXPECT_FALSE(m.PuntoDentroPoligonoL(5, 5, 1, c));
    EXPECT_FALSE(m.PuntoDentroPoligonoL(5, 5, 9, c));
}

TEST(clMathPoligonos, PuntoInteriorPoligono) {
    clMath m;
    struct Caso {
        const char* que;
        std::vector<PuntoXY> poligono;
        bool hallado;
        double x, y;
    } casos[] = {
        {"cuadrado", Cuadrado, true, 5, 5},
        {"cuadrado cerrado", Cerrado(Cuadrado), true, 5, 5},
        {"L", FormaL, true, 5, 1},
        {"dos puntos iguales", {{3, 4}, {3, 4}}, true, 3, 4},
        {"segmento", {{0, 0}, {4, 0}}, true, 2, 0},
        {"vertical", {{1, 0}, {1, 5}, {1, 9}}, false, 1, 0},
        // The middle line only touches the top vertex: one distinct crossing.
        {"triangulo tocado", {{0, 0}, {5, 5}, {10, 0}, {5, 0}}, true, 5, 2.5},
    };
    for (const auto& c : casos) {
        double x = -1, y = -1;
        EXPECT_EQ(m.PuntoInteriorPoligono(x, y, static_cast<int>(c.poligono.size()), c.poligono), c.hallado)
            << c.que;
        EXPECT_NEAR(x, c.x, 1e-12) << c.que;
        if (c.hallado) {
            EXPECT_NEAR(y, c.y, 1e-12) << c.que;
        }
    }
    double x = -1, y = -1;
    EXPECT_FALSE(m.PuntoInteriorPoligono(x, y, 1, Cuadrado));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(m.PuntoInteriorPoligono(x, y, 7, Cuadrado));
}

TEST(clMathPoligonos, PuntoInteriorPoligonoLRedondeaAlPar) {
    clMath m;
    // Middle X is 2.5 and the crossings 0 and 7 give 3.5: 2 and 4.
    const std::vector<PuntoL> r{{0, 0}, {5, 0}, {5, 7}, {0, 7}};
    std::int32_t x = 9, y = 9;
    EXPECT_TRUE(m.PuntoInteriorPoligonoL(x, y, 4, r));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
    for (std::int32_t n : {1, 5}) {  // too few points, or more than the list holds
        x = 9, y = 9;
        EXPECT_FALSE(m.PuntoInteriorPoligonoL(x, y, n, r));
        EXPECT_EQ(x, 9);
        EXPECT_EQ(y, 9);
    }
}

TEST(clMathPoligonos, PreparadoDaLoMismoQueElTestSimple) {
    // Seeded random rings on a coarse grid (so that points fall on vertices,
    // on edges and on horizontal edges), open and closed, plus the rings the
    // plain test treats specially; every point is asked both ways.
    std::mt19937 azar(12345);
    std::uniform_int_distribution<int> rejilla(0, 12), lados(3, 40);
    clMath m;
    std::vector<std::vector<PuntoXY>> anillos = {
        {{0, 0}, {4, 0}},                                    // two points: the midpoint rule
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},            // closed square
        {{0, 0}, {4, 0}, {4, 4}, {0, std::nan("")}},         // not usable
        {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}},        // a vertex on a scan line
        {{1, 1}, {1, 1}, {1, 1}},                            // all in one point
        {{0, 3}, {9, 3}, {4, 3}},                            // all at one height
    };
    for (int k = 0; k < 60; ++k) {
        std::vector<PuntoXY> r;
        for (int i = lados(azar); i > 0; --i) r.push_back({rejilla(azar) * 0.5, rejilla(azar) * 0.5});
        if (k % 2) r.push_back(r.front());
        anillos.push_back(r);
    }
    int dentro = 0;
    for (std::size_t a = 0; a < anillos.size(); ++a) {
        const auto& r = anillos[a];
        for (const std::int32_t n : {static_cast<std::int32_t>(r.size()), static_cast<std::int32_t>(r.size()) + 1}) {
            PoligonoPreparado p;
            m.PreparaPoligono(n, r, p);
            for (int i = -2; i <= 14; ++i)
                for (int j = -2; j <= 14; ++j) {
                    const double x = i * 0.5 + (j % 3 == 0 ? 0.25 : 0), y = j * 0.5;
                    const bool simple = m.PuntoDentroPoligono(x, y, n, r);
                    ASSERT_EQ(m.PuntoDentroPoligonoPreparado(x, y, p), simple)
                        << "anillo " << a << " n " << n << " en " << x << ", " << y;
                    dentro += simple;
                }
            EXPECT_FALSE(m.PuntoDentroPoligonoPreparado(std::nan(""), 1, p));
        }
    }
    EXPECT_GT(dentro, 1000);
}

// Closed grid rings with many vertices on shared heights (a comb whose teeth
// end on the same rows): for points on those rows, between and on vertices,
// the count over the edges that span the point's height gives the whole
// ring's answer.
TEST(clMathPoligonos, DentroAristasLIgualQueElAnilloEntero) {
    clMath g;
    std::vector<PuntoL> anillo;
    for (std::int32_t k = 0; k < 12; ++k) {
        anillo.push_back({k * 10, 0});
        anillo.push_back({k * 10 + 5, (k % 3 + 1) * 10});
    }
    anillo.push_back({120, 0});
    anillo.push_back({120, -20});
    anillo.push_back({0, -20});
    anillo.push_back(anillo.front());
    const auto n = static_cast<std::int32_t>(anillo.size());
    std::int32_t dentro = 0;
    for (std::int32_t y = -25; y <= 35; y += 5)
        for (std::int32_t x = -5; x <= 125; ++x) {
            std::vector<std::int32_t> aristas;
            for (std::int32_t i = 0; i + 1 < n; ++i)
                if (std::min(anillo[i].Y, anillo[i + 1].Y) <= y && y <= std::max(anillo[i].Y, anillo[i + 1].Y))
                    aristas.push_back(i);
            const bool entero = g.PuntoDentroPoligonoL(x, y, n, anillo);
            ASSERT_EQ(g.PuntoDentroAristasL(x, y, anillo, aristas), entero) << x << ", " << y;
            dentro += entero;
        }
    EXPECT_GT(dentro, 100);
}
