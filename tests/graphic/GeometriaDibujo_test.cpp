/*
 * Unit tests for the drawing-geometry helpers: cleaning point lists, rectangles from three clicks,
 * circle and arc points with a segment count taken from radius and scale, right-hand parallels,
 * dimension placement, label sizing, and stepping door numbers, subparcel letters and parcel
 * references. Most tests are table-driven: each case holds its input and expected result, and the
 * streamed message names the failing input. Every geometry call takes a clMath object first.
 */
#include "graphic/GeometriaDibujo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/documento/cldGElto.h"
#include "sketch/defCroquis.h"

using namespace GeometriaDibujo;

namespace {
// gm is shared by most tests; gmv, not const, is passed only to Paralela here.
const clMath gm;
clMath gmv;
}  // namespace

// A middle point on a straight run in one direction is dropped (3 points to 2), while one where
// the run turns back is kept. With a minimum vector of 1, points 0.0001 apart all fold into one.
TEST(GeometriaDibujo, LimpiaPuntos) {
    struct Caso {
        std::vector<PuntoXYZ> entrada;
        double vectorMinimo;
        std::size_t quedan;
    } casos[] = {
        {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0, 2},               // collinear, one direction
        {{{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, 0, 3},               // turns back
        {{{1, 1, 0}, {1, 1, 0}}, 0, 1},                           // one distinct point
        {{{0, 0, 0}, {0.0001, 0, 0}, {0.0002, 0, 0}}, 1, 1},      // all within the minimum vector
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, 3},
    };
    for (const auto& c : casos) EXPECT_EQ(LimpiaPuntos(gm, c.entrada, c.vectorMinimo).size(), c.quedan);
    // A hundred thousand times the same point: cut to one.
    std::vector<PuntoXYZ> iguales(100000, PuntoXYZ{3, 4, 5});
    // Shows duplicates fold to a single point whatever their count.
    EXPECT_EQ(LimpiaPuntos(gm, iguales, 0).size(), 1u);
}

TEST(GeometriaDibujo, RectanguloCerrado) {
    std::vector<PuntoXYZ> r;
    // The base runs from (0,0) to (10,0); the third click (7,5) projects onto it at X = 7, so the
    // far corners are (7,0) and (7,5), not the second click. Z comes from the second click for
    // r[1] and the first for r[3]. r[4] repeats r[0] to close the ring.
    ASSERT_TRUE(Rectangulo(gm, {0, 0, 1}, {10, 0, 2}, {7, 5, 3}, r));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_DOUBLE_EQ(r[1].X, 7); EXPECT_DOUBLE_EQ(r[1].Y, 0); EXPECT_EQ(r[1].Z, 2);
    EXPECT_DOUBLE_EQ(r[2].X, 7); EXPECT_DOUBLE_EQ(r[2].Y, 5);
    EXPECT_NEAR(r[3].X, 0, 1e-12); EXPECT_NEAR(r[3].Y, 5, 1e-12); EXPECT_EQ(r[3].Z, 1);
    EXPECT_EQ(r[4].X, r[0].X); EXPECT_EQ(r[4].Y, r[0].Y); EXPECT_EQ(r[4].Z, r[0].Z);
    // Equal first clicks: sides parallel to the axes, first and third clicks opposite corners.
    ASSERT_TRUE(Rectangulo(gm, {2, 3, 0}, {2, 3, 0}, {6, 8, 0}, r));
    EXPECT_DOUBLE_EQ(r[1].X, 2); EXPECT_DOUBLE_EQ(r[1].Y, 8);
    EXPECT_DOUBLE_EQ(r[3].X, 6); EXPECT_DOUBLE_EQ(r[3].Y, 3);
}

TEST(GeometriaDibujo, SegmentosDelCirculo) {
    struct Caso {
        double r, escala;
        int n;
    } casos[] = {{50, 1000, 72}, {50.0001, 1000, 144}, {10, 1000, 72}, {5, 1000, 36}, {2.5, 1000, 24}, {1, 0, 144}};
    // Radius 50 at scale 1000 still gives 72 segments, while 50.0001 gives 144, so 50 is the
    // inclusive edge; smaller radii drop to 36 and 24, and a zero scale gives 144.
    for (const auto& c : casos) EXPECT_EQ(SegmentosCirculo(c.r, c.escala), c.n) << c.r;
}

TEST(GeometriaDibujo, CirculosYArcos) {
    std::vector<PuntoXYZ> p;
    bool arco = true;
    // Mode 2, radius 10 at 1:1000: 72 segments, 73 points, closed at angle 0.
    ASSERT_TRUE(PuntosCirculo(gm, 2, arco, 0, 1000, {{5, 5, 7}, {15, 5, 0}}, p));
    EXPECT_FALSE(arco);
    ASSERT_EQ(p.size(), 73u);
    EXPECT_NEAR(p.front().X, 15, 1e-9); EXPECT_NEAR(p.front().Y, 5, 1e-9);
    EXPECT_NEAR(p.back().X, 15, 1e-9); EXPECT_NEAR(p.back().Y, 5, 1e-9);
    for (const auto& q : p) {
        EXPECT_NEAR(std::hypot(q.X - 5, q.Y - 5), 10, 1e-9);
        EXPECT_EQ(q.Z, 7);
    }
    // Mode 1: the typed radius.
    ASSERT_TRUE(PuntosCirculo(gm, 1, arco, 3, 1000, {{0, 0, 0}}, p));
    EXPECT_NEAR(p[10].X * p[10].X + p[10].Y * p[10].Y, 9, 1e-9);
    // A 10 degree arc at 72 segments per circle: at least three segments, four points.
    const double a = 10 * M_PI / 180;
    const PuntoXYZ p0{10, 0, 0}, p1{10 * std::cos(a / 2), 10 * std::sin(a / 2), 0}, p2{10 * std::cos(a), 10 * std::sin(a), 0};
    arco = true;
    // At 72 segments per circle a 10° arc would need 10 / 5 = 2 segments; the minimum of three
    // raises it to 4 points.
    ASSERT_TRUE(PuntosCirculo(gm, 3, arco, 0, 1000, {p0, p1, p2}, p));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p.front().X, p0.X, 1e-9); EXPECT_NEAR(p.back().Y, p2.Y, 1e-9);
    // Taken clockwise: still from the first point to the third.
    arco = true;
    ASSERT_TRUE(PuntosCirculo(gm, 3, arco, 0, 1000, {p2, p1, p0}, p));
    EXPECT_NEAR(p.front().X, p2.X, 1e-9); EXPECT_NEAR(p.front().Y, p2.Y, 1e-9);
    EXPECT_NEAR(p.back().X, p0.X, 1e-9); EXPECT_NEAR(p.back().Y, p0.Y, 1e-9);
    // Degenerate: aligned points, a zero radius, a non-finite point.
    arco = false;
    // Aligned points, a zero typed radius and a NaN point each make the call return false.
    EXPECT_FALSE(PuntosCirculo(gm, 3, arco, 0, 1000, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, p));
    EXPECT_FALSE(PuntosCirculo(gm, 1, arco, 0, 1000, {{0, 0, 0}}, p));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(PuntosCirculo(gm, 2, arco, 0, 1000, {{0, 0, 0}, {nan, 0, 0}}, p));
}

TEST(GeometriaDibujo, ParalelaALaDerechaConZPorIndice) {
    std::vector<PuntoXYZ> p;
    // The first segment runs along +X, so its right side is Y = -2; the last runs along +Y, so its
    // right is X = 12. Z follows the input vertex at the same index.
    ASSERT_TRUE(Paralela(gmv, 2, 0, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, p));
    ASSERT_GE(p.size(), 3u);
    EXPECT_NEAR(p.front().X, 0, 1e-9); EXPECT_NEAR(p.front().Y, -2, 1e-9); EXPECT_EQ(p.front().Z, 1);
    EXPECT_NEAR(p.back().X, 12, 1e-9); EXPECT_NEAR(p.back().Y, 10, 1e-9); EXPECT_EQ(p.back().Z, 3);
    EXPECT_FALSE(Paralela(gmv, 2, 0, {{0, 0, 0}}, p));
}

TEST(GeometriaDibujo, Acotaciones) {
    struct Caso {
        bool dosPuntos;
        double distancia;
        PuntoXY p2;
        double acotDist, y;
    } casos[] = {
        {true, 2, {}, -2, -2},
        {false, 0, {5, 3}, 3, 3},
        {false, 0, {5, -3}, -3, -3},
        {false, 0, {20, 0}, 0, 0},
    };
    for (const auto& c : casos) {
        Acotacion a;
        // Given a distance of 2, the dimension line sits at -2, on the right of the base.
        // Otherwise the third point's side and offset set it: Y = 3 gives 3, Y = -3 gives -3, and
        // a third point on the base line gives 0.
        ASSERT_TRUE(CalculaAcotacion(gm, c.dosPuntos, c.distancia, {0, 0}, {10, 0}, c.p2, a));
        EXPECT_NEAR(a.AcotDist, c.acotDist, 1e-12);
        EXPECT_NEAR(a.X1, 0, 1e-12); EXPECT_NEAR(a.Y1, c.y, 1e-12);
        EXPECT_NEAR(a.X2, 10, 1e-12); EXPECT_NEAR(a.Y2, c.y, 1e-12);
        EXPECT_DOUBLE_EQ(a.Longitud, 10);
    }
    Acotacion a;
    // Coincident base points make the call return false.
    EXPECT_FALSE(CalculaAcotacion(gm, true, 2, {1, 1}, {1, 1}, {}, a));
}

TEST(GeometriaDibujo, TamañoConDosPuntos) {
    struct Caso {
        std::int16_t tipo;
        double d, escala;
        std::string rotulo;
        double z;
        int resultado;
        std::int16_t ancho, alto;
    } casos[] = {
        {301, 1, 1000, "AB", 0, 0, 5, 6},           // 10 / 2 = 5; 5 / 0.8 = 6.25
        {101, 0.01, 1000, "", 0, 0, 1, 77},         // 0.2 raised to 1; height untouched
        {302, 1, 1000, "", 12.5, 0, 2, 2},          // "12.50 " is 6 characters: 10 / 6
        {303, 1, 1000, "", 0, 1, 77, 77},           // empty label: nothing
        {201, 1, 1000, "AB", 0, 2, 77, 77},         // no size rule
        {101, 1e9, 1000, "", 0, 0, 9999, 77},       // cut to 9999
        {301, 0.25, 1000, "A", 0, 0, 2, 3},         // 2.5 → 2 (halves to even), 3.125 → 3
        {301, 1, 0, "AB", 0, 0, 9999, 9999},        // reference scale 0
    };
    for (const auto& c : casos) {
        // 77 marks sizes the call left untouched.
        std::int16_t ancho = 77, alto = 77;
        // Result 0 sets sizes, 1 is an empty label, 2 a type with no rule. Halves round to even
        // (2.5 to 2), values cap at 9999, and a zero reference scale gives 9999 for both sizes.
        EXPECT_EQ(TamañoDosPuntos(c.tipo, c.d, c.escala, c.rotulo, c.z, 0, ancho, alto), c.resultado) << c.tipo;
        EXPECT_EQ(ancho, c.ancho) << c.tipo << " " << c.d;
        EXPECT_EQ(alto, c.alto) << c.tipo << " " << c.d;
    }
}

TEST(GeometriaDibujo, Puertas) {
    struct Caso {
        std::string antes, despues;
        bool cambia;
    } casos[] = {{"08", "09", true}, {"09", "10", true}, {"A", "B", true}, {"999", "000", true},
                 {"Z", "Z", false},  {"abc", "abc", false}, {"-5", "-4", true}, {"", "", false}, {"7", "8", true}};
    for (const auto& c : casos) {
        std::string p = c.antes;
        // Digits step with carry at fixed width, wrapping 999 to 000; a single letter advances,
        // but Z and multi-letter text do not, and then the call returns false.
        EXPECT_EQ(IncrementaPuerta(p), c.cambia) << c.antes;
        EXPECT_EQ(p, c.despues) << c.antes;
    }
}

TEST(GeometriaDibujo, LetrasDeSubparcela) {
    const std::pair<std::string, std::string> casos[] = {{"m", "n"}, {"n", "p"}, {"v", "w"}, {"w", "z"},
                                                         {"z", "z"}, {"N", "P"}, {"W", "Z"}, {"ab", "ab"}};
    // The step skips o, x and y in either case; z stays, and two-letter text is returned
    // unchanged.
    for (const auto& [a, b] : casos) EXPECT_EQ(SiguienteLetraSubparcela(a), b) << a;
}

TEST(GeometriaDibujo, RotuloParcelaUrbana) {
    // The true flag pads to two digits; false defers to defGeneral::CodigoDosCaracteres.
    EXPECT_EQ(RotuloParcelaUrbana(8, true), "08");
    EXPECT_EQ(RotuloParcelaUrbana(8, false), defGeneral::CodigoDosCaracteres(8));
}

TEST(GeometriaDibujo, SeparaTextoCentroide4) {
    struct Caso {
        std::string texto, p1, p2, p3, p4;
    } casos[] = {
        {"R.1.A.B.C", "R", "1", "A", "B.C"},
        {" r . 2 ", "R ", "2", "", ""},
        {".A", "", "", "", ""},
        {"R..A", "R", "", "", ""},
        {"R", "R", "", "", ""},
    };
    for (const auto& c : casos) {
        std::string a, b, d, e;
        // Pieces are taken at the first three dots and uppercased, so "B.C" stays whole. An empty
        // piece, as in ".A" or "R..A", leaves it and every later part empty.
        defCroquis::SeparaTextoCentroide4(c.texto, a, b, d, e);
        EXPECT_EQ(a, c.p1) << c.texto;
        EXPECT_EQ(b, c.p2) << c.texto;
        EXPECT_EQ(d, c.p3) << c.texto;
        EXPECT_EQ(e, c.p4) << c.texto;
    }
}

TEST(GeometriaDibujo, ReferenciaDeLaParcelaSiguiente) {
    struct Caso {
        std::int16_t centroide, estilo;
        std::string antes, despues;
    } casos[] = {
        {1540, 33, "12345A12312345", "12345A12312346"},
        {1536, 33, "12345A12300009", "12345A12300010"},
        {1540, 33, "12345A12399999", "12345A12399999"},  // past 99999: unchanged
        {1540, 22, "1234567AB1234C", "1234568AB1234C"},
        {1540, 22, "12345Z9AB1234C", "12345Z9AB1234C"},  // past 329: unchanged
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Tipo(303);
        e.Centroide(c.centroide);
        e.Estilo(c.estilo);
        e.RefCat(c.antes);
        // Style 33 steps the last five digits with zero padding and leaves 99999 as it is; style
        // 22 steps the leading seven characters instead, and its second case stays unchanged.
        IncrementaRefCat(e);
        EXPECT_EQ(e.RefCat(), c.despues) << c.antes;
    }
    // No reference yet (one of a wrong length is never taken): nothing happens.
    cldGElto e;
    e.Tipo(303);
    e.Centroide(1540);
    e.Estilo(33);
    // An element whose reference was never set keeps an empty one.
    IncrementaRefCat(e);
    EXPECT_EQ(e.RefCat(), "");
}
