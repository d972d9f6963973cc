#include "graphic/GeometriaEdicion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace ge = GeometriaEdicion;

namespace {
std::vector<double> Xs(const std::vector<PuntoXYZ>& p) {
    std::vector<double> r;
    for (const auto& q : p) r.push_back(q.X);
    return r;
}
}  // namespace

TEST(GeometriaEdicion, QuitaVerticeYElActual) {
    const std::vector<PuntoXYZ> l = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}};
    struct Caso {
        std::int32_t actual;
        std::vector<double> xs;
        std::int32_t nuevoActual;
    } casos[] = {
        {0, {1, 2, 3}, 1},  // the first removed: the new first one (index 1 as the window keeps it)
        {1, {0, 2, 3}, 0},
        {2, {0, 1, 3}, 1},
        {3, {0, 1, 2}, 2},
        {9, {0, 1, 2, 3}, 3},  // past the end: nothing removed, kept within the list
    };
    for (const auto& c : casos) {
        std::int32_t a = c.actual;
        EXPECT_EQ(Xs(ge::QuitaVertice(l, a)), c.xs) << c.actual;
        EXPECT_EQ(a, c.nuevoActual) << c.actual;
    }
}

TEST(GeometriaEdicion, MueveTodosLosVerticesIgualesYConservaZ) {
    const std::vector<PuntoXYZ> cerrada = {{0, 0, 5}, {10, 0, 6}, {10, 10, 7}, {0, 0, 8}};
    const auto r = ge::MueveVertice(cerrada, 0, 0, -1, -2);
    EXPECT_EQ(r.front().X, -1);
    EXPECT_EQ(r.back().Y, -2);
    EXPECT_EQ(r.front().Z, 5);
    EXPECT_EQ(r.back().Z, 8);
    EXPECT_TRUE(ge::Cerrada(r));
    EXPECT_EQ(r[1].X, 10);
}

TEST(GeometriaEdicion, CierraConLaReglaDeZ) {
    clMath gm;
    // Three vertices: the first appended, with the first Z.
    auto r = ge::CierraLinea(gm, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(ge::Cerrada(r));
    EXPECT_EQ(r.back().Z, 1);
    // End segments square to each other (90°) whose lines cross beyond
    // the free ends: first and last moved to the crossing, count kept.
    r = ge::CierraLinea(gm, {{1, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 1, 5}});
    ASSERT_EQ(r.size(), 5u);
    EXPECT_NEAR(r.front().X, 0, 1e-9);
    EXPECT_NEAR(r.front().Y, 0, 1e-9);
    EXPECT_TRUE(ge::Cerrada(r));
    EXPECT_EQ(r[3].Z, 4);
    EXPECT_EQ(r.back().Z, 1);
}

TEST(GeometriaEdicion, ExtremosLibresTolerancia) {
    struct Caso {
        std::vector<PuntoXY> c;
        std::size_t libres;
    } casos[] = {
        {{{0, 0}, {10, 0}, {10.0004, 0}, {20, 0}}, 2},           // 0.0004 apart: they meet
        {{{0, 0}, {10, 0}, {10.0006, 0}, {20, 0}}, 4},           // 0.0006 apart: they do not
        {{{0, 0}, {5, 5}, {0, 0}, {7, 7}, {0, 0}, {9, 9}}, 3},  // three ends at one place: none free there
        {{{3, 3}, {3, 3}}, 0},                                   // a one-point line meets itself
        {{}, 0},
        {{{std::nan(""), 0}, {1, 1}}, 2},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ge::ExtremosLibres(c.c, 0.0005).size(), c.libres);
        EXPECT_EQ(ge::ExtremosLibresPorParejas(c.c, 0.0005).size(), c.libres);
    }
}

TEST(GeometriaEdicion, ExtremosLibresComoLaParejaSencilla) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> d(0, 0.01);
    for (int ronda = 0; ronda < 200; ++ronda) {
        std::vector<PuntoXY> c;
        const int n = 2 + ronda % 40;
        for (int i = 0; i < n; ++i) c.push_back({d(azar), d(azar)});
        const auto a = ge::ExtremosLibres(c, 0.0005), b = ge::ExtremosLibresPorParejas(c, 0.0005);
        ASSERT_EQ(a.size(), b.size()) << ronda;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].X == b[i].X && a[i].Y == b[i].Y) << ronda;
    }
}

TEST(GeometriaEdicion, CorteEnElTramoMasCercano) {
    clMath gm;
    const std::vector<PuntoXYZ> l = {{0, 0, 0}, {10, 0, 10}, {10, 10, 20}};
    struct Caso {
        double x, y;
        bool corta;
        std::vector<double> xa, xb;
        double z;
    } casos[] = {
        {4, 1, true, {0, 4}, {4, 10, 10}, 4},      // on the first segment, Z interpolated
        {11, 5, true, {0, 10, 10}, {10, 10}, 15},  // the second segment
        {10, 0, true, {0, 10}, {10, 10}, 10},      // on a vertex: not repeated in the pieces
        {0, 0, false, {}, {}, 0},                  // on the first vertex: nothing is cut
    };
    for (const auto& c : casos) {
        std::vector<PuntoXYZ> a, b;
        ASSERT_EQ(ge::CortaLinea(gm, l, c.x, c.y, a, b), c.corta) << c.x << "," << c.y;
        if (!c.corta) continue;
        EXPECT_EQ(Xs(a), c.xa) << c.x << "," << c.y;
        EXPECT_EQ(Xs(b), c.xb) << c.x << "," << c.y;
        EXPECT_NEAR(a.back().Z, c.z, 1e-12);
        EXPECT_NEAR(b.front().Z, c.z, 1e-12);
    }
    // A line of identical points: a zero-length segment takes the next vertex's Z.
    std::vector<PuntoXYZ> a, b;
    EXPECT_TRUE(ge::CortaLinea(gm, {{1, 1, 2}, {1, 1, 5}}, 3, 3, a, b));
    EXPECT_EQ(a.back().Z, 5);
}

TEST(GeometriaEdicion, ParalelaALaDerechaYALaIzquierda) {
    clMath gm;
    const std::vector<PuntoXYZ> l = {{0, 0, 1}, {10, 0, 2}, {20, 0, 3}};
    std::vector<PuntoXYZ> p;
    ASSERT_TRUE(ge::ParalelaPuntos(gm, l, 2, 0.0005, p));
    ASSERT_FALSE(p.empty());
    for (const auto& q : p) EXPECT_NEAR(q.Y, -2, 1e-9);
    EXPECT_EQ(p.front().Z, 1);
    EXPECT_EQ(p.back().Z, 3);
    ASSERT_TRUE(ge::ParalelaPuntos(gm, l, -2, 0.0005, p));
    for (const auto& q : p) EXPECT_NEAR(q.Y, 2, 1e-9);
    EXPECT_EQ(p.front().X, 20);  // the left side runs the other way
    EXPECT_FALSE(ge::ParalelaPuntos(gm, l, 0, 0.0005, p));
    EXPECT_FALSE(ge::ParalelaPuntos(gm, {{0, 0, 0}}, 1, 0.0005, p));
}

TEST(GeometriaEdicion, AlargaYRecorta) {
    clMath gm;
    const std::vector<PuntoXYZ> vertical = {{20, -10, 0}, {20, 10, 0}};
    struct Caso {
        std::vector<PuntoXYZ> linea;
        double x1, y1;  // the first point taken
        std::vector<PuntoXYZ> referencia;
        double largo;
        bool hecho;
        std::vector<double> xs;
    } casos[] = {
        {{{0, 0, 1}, {10, 0, 2}}, 9, 0, vertical, 100, true, {0, 20}},          // extended to the reference
        {{{0, 0, 1}, {30, 0, 2}}, 29, 0, vertical, 100, true, {0, 20}},         // trimmed back to it
        {{{0, 0, 1}, {10, 0, 2}}, 5, 0, {{-5, -1, 0}, {-5, 1, 0}}, 100, true, {-5, 10}},  // equal distances: the start
        {{{0, 0, 1}, {10, 0, 2}}, 1, 0, vertical, 100, false, {0, 10}},         // behind the start: never crossed
        {{{0, 0, 1}, {10, 0, 2}}, 9, 0, vertical, 0, false, {0, 10}},           // an extent of zero
        {{{0, 0, 1}, {10, 0, 2}}, 9, 0, {{20, 5, 0}, {30, 5, 0}}, 100, false, {0, 10}},  // parallel: no crossing
        {{{0, 0, 1}, {10, 0, 2}}, 9, 0, {{40, -1, 0}, {40, 1, 0}, {25, 1, 0}, {25, -1, 0}}, 100, true, {0, 25}},  // the nearest crossing
    };
    for (const auto& c : casos) {
        std::vector<PuntoXYZ> l = c.linea;
        EXPECT_EQ(ge::AlargaRecorta(gm, l, c.x1, c.y1, c.referencia, c.largo), c.hecho) << c.x1;
        EXPECT_EQ(Xs(l), c.xs) << c.x1;
        EXPECT_EQ(l.front().Z, 1);
        EXPECT_EQ(l.back().Z, 2);
    }
}

TEST(GeometriaEdicion, TramoCercanoPasaPorAltoLoQueNoEsNumero) {
    clMath gm;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t tramo = 9;
    PuntoXYZ corte{};
    // A vertex that is not a number spoils its two segments only.
    double mejor = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(ge::TramoCercano(gm, {{0, 0, 0}, {nan, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 15, 1, mejor, tramo, corte));
    EXPECT_EQ(tramo, 2u);
    EXPECT_EQ(corte.X, 15);
    EXPECT_EQ(mejor, 1);
    mejor = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ge::TramoCercano(gm, {{nan, 0, 0}, {10, 0, 0}}, 5, 5, mejor, tramo, corte));
    EXPECT_FALSE(ge::TramoCercano(gm, {{0, 0, 0}}, 5, 5, mejor, tramo, corte));
    // Equal distances: the first segment keeps it.
    mejor = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(ge::TramoCercano(gm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 11, -1, mejor, tramo, corte));
    EXPECT_EQ(tramo, 0u);
}

TEST(GeometriaEdicion, LineaDeInsercionEnAmbosSentidos) {
    clMath gm;
    // Five vertices along X at 0, 10, 20, 30, 40, with Z = X.
    std::vector<PuntoXYZ> v;
    for (double x : {0, 10, 20, 30, 40}) v.push_back({x, 0, x});
    struct Caso {
        std::size_t tramoIni;
        double xIni;
        std::size_t tramoFin;
        double xFin;
        bool atras;
        std::vector<double> xs;  // the working line, from the initial cut to the final one
        std::int32_t pos;
        std::vector<double> almacenada;  // after inserting 100 then 200, as it is stored
    } casos[] = {
        {0, 5, 3, 35, false, {0, 5, 35, 40}, 1, {0, 5, 100, 200, 35, 40}},
        {3, 35, 0, 5, true, {40, 35, 5, 0}, 1, {0, 5, 200, 100, 35, 40}},  // taken against the line
        {1, 12, 1, 18, false, {0, 10, 12, 18, 20, 30, 40}, 2, {0, 10, 12, 100, 200, 18, 20, 30, 40}},
        {1, 18, 1, 12, true, {40, 30, 20, 18, 12, 10, 0}, 3, {0, 10, 12, 200, 100, 18, 20, 30, 40}},
        {0, 0, 3, 40, false, {0, 0, 40, 40}, 1, {0, 0, 100, 200, 40, 40}},  // cuts on the end vertices
    };
    for (const auto& c : casos) {
        std::int32_t pos = -5;
        bool atras = !c.atras;
        auto l = ge::LineaInsercion(gm, v, c.tramoIni, {c.xIni, 0, c.xIni}, c.tramoFin, {c.xFin, 0, c.xFin}, pos, atras);
        EXPECT_EQ(Xs(l), c.xs) << c.xIni << "→" << c.xFin;
        EXPECT_EQ(pos, c.pos) << c.xIni << "→" << c.xFin;
        EXPECT_EQ(atras, c.atras) << c.xIni << "→" << c.xFin;
        EXPECT_EQ(l[pos].X, c.xIni);
        ge::InsertaPunto(l, pos, 100, 0);
        EXPECT_EQ(l[pos].Z, (c.xIni + l[pos + 1].Z) / 2);  // the mean of its neighbours
        ge::InsertaPunto(l, pos, 200, 0);
        if (atras) std::reverse(l.begin(), l.end());
        EXPECT_EQ(Xs(l), c.almacenada) << c.xIni << "→" << c.xFin;
    }
    // A position out of range is brought back inside before inserting.
    std::vector<PuntoXYZ> l = {{0, 0, 0}, {1, 0, 2}, {2, 0, 4}};
    std::int32_t pos = 7;
    ge::InsertaPunto(l, pos, 9, 9);
    EXPECT_EQ(Xs(l), (std::vector<double>{0, 1, 9, 2}));
    EXPECT_EQ(l[2].Z, 3);
    EXPECT_EQ(pos, 2);
}

// A line of a million vertices (far past what the file holds) goes through
// every edit of its point list whole, with no count cut short.
TEST(GeometriaEdicion, UnMillonDeVertices) {
    clMath gm;
    constexpr std::size_t n = 1000000;
    std::vector<PuntoXYZ> l(n);
    for (std::size_t i = 0; i < n; ++i) l[i] = {double(i), (i % 2) * 0.5, double(i % 7)};
    std::int32_t actual = 500000;
    EXPECT_EQ(ge::QuitaVertice(l, actual).size(), n - 1);
    EXPECT_EQ(actual, 499999);
    EXPECT_EQ(ge::MueveVertice(l, 999999, 0.5, 5, 5).back().X, 5);
    EXPECT_EQ(ge::CierraLinea(gm, l).size(), n + 1);
    std::vector<PuntoXYZ> a, b;
    ASSERT_TRUE(ge::CortaLinea(gm, l, 700000.5, 0.25, a, b));
    EXPECT_EQ(a.size() + b.size(), n + 2);
    double d = std::numeric_limits<double>::infinity();
    std::size_t t1 = 0, t2 = 0;
    PuntoXYZ c1{}, c2{};
    ASSERT_TRUE(ge::TramoCercano(gm, l, 900000.5, 0.25, d, t1, c1));
    d = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(ge::TramoCercano(gm, l, 100.5, 0.25, d, t2, c2));
    std::int32_t pos = 0;
    bool atras = false;
    auto ins = ge::LineaInsercion(gm, l, t1, c1, t2, c2, pos, atras);
    EXPECT_TRUE(atras);
    ge::InsertaPunto(ins, pos, 0, 100);
    EXPECT_EQ(ins.size(), 101 + 2 + (n - 1 - 900000) + 1);  // kept, the cuts, kept, inserted
    auto r = l;
    ASSERT_TRUE(ge::AlargaRecorta(gm, r, 999999, 0, {{2000000, -1e7, 0}, {2000000, 1e7, 0}}, 4e6));
    EXPECT_NEAR(r.back().X, 2000000, 1e-6);
    EXPECT_EQ(r.size(), n);
    std::vector<PuntoXYZ> p;
    ASSERT_TRUE(ge::ParalelaPuntos(gm, l, 0.1, 0.0005, p));
    EXPECT_GT(p.size(), n / 2);
    std::vector<PuntoXY> extremos;
    for (std::size_t i = 0; i < n; ++i) extremos.push_back({double(i / 2), 0});
    EXPECT_TRUE(ge::ExtremosLibres(extremos, 0.0005).empty());
}
