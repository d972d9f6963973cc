// Area and length of a point list, snapping onto a segment, crossing segments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/geometria/clMath.h"

namespace {
SegmentoTp Segmento(double x1, double y1, double x2, double y2, float z1 = 0, float z2 = 0) {
    SegmentoTp s;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2, s.Z1 = z1, s.Z2 = z2;
    return s;
}
}  // namespace

TEST(clMathSegmentos, AreaLongitudPuntos) {
    clMath m;
    struct Caso {
        std::vector<PuntoXY> puntos;
        double area, longitud;
        bool cerrado;
    } casos[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 30, false},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 40, true},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 30, false},  // clockwise: the area is positive too
        {{{0, 0}, {3, 4}}, 0, 5, false},
        {{{2, 2}}, 0, 0, false},
        {{{0, 0}, {4, 0}, {0, 3}}, 6, 9, false},
    };
    for (const auto& c : casos) {
        const auto copia = c.puntos;
        double area = -1, longitud = -1;
        EXPECT_EQ(m.AreaLongitudPuntos(area, longitud, static_cast<int>(c.puntos.size()), c.puntos), c.cerrado);
        EXPECT_DOUBLE_EQ(area, c.area);
        EXPECT_DOUBLE_EQ(longitud, c.longitud);
        // The list is only read: an open ring is closed internally.
        ASSERT_EQ(c.puntos.size(), copia.size());
    }
}

TEST(clMathSegmentos, AreaLongitudPuntosRechazaListasIncoherentes) {
    clMath m;
    std::vector<PuntoXY> l{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    double area = -1, longitud = -1;
    EXPECT_FALSE(m.AreaLongitudPuntos(area, longitud, 5, l));
    EXPECT_EQ(area, 0);
    EXPECT_EQ(longitud, 0);
    l[2].X = std::nan("");
    EXPECT_FALSE(m.AreaLongitudPuntos(area, longitud, 4, l));
    EXPECT_EQ(area, 0);
    EXPECT_EQ(longitud, 0);
}

TEST(clMathSegmentos, AjustaPuntoSegmento) {
    clMath m;
    const SegmentoTp s = Segmento(0, 0, 10, 0);
    struct Caso {
        double x, y, tol;
        int codigo;
        double ex, ey;
    } casos[] = {
        {5, 0.5, 1, 3, 5, 0},            // onto the foot
        {5, 0.5, 0.4, 0, 5, 0.5},        // too far
        {-0.5, 0.2, 1, 1, 0, 0},         // beyond the start, within tolerance: the start
        {10.3, -0.3, 1, 2, 10, 0},       // beyond the end: the end
        {12, 0.1, 1, 0, 12, 0.1},        // beyond the end and too far, though near the line
        {0.5, 0.5, 1, 1, 0, 0},          // foot within tolerance of the start
        {9.5, 0.9, 0.95, 2, 10, 0},      // point 1.03 from the end, foot 0.5 from it
        {0, 0.000005, 0, 1, 0, 0},       // tolerance 0 means 0.00001
        {5, 0.00002, 0, 0, 5, 0.00002},
    };
    for (const auto& c : casos) {
        double x = c.x, y = c.y, z = 77;
        EXPECT_EQ(m.AjustaPuntoSegmento(s, x, y, z, c.tol), c.codigo) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(x, c.ex);
        EXPECT_DOUBLE_EQ(y, c.ey);
        EXPECT_EQ(z, 77);
    }
    double x = std::nan(""), y = 0, z = 0;
    EXPECT_EQ(m.AjustaPuntoSegmento(s, x, y, z, 1), 0);
    // A tolerance that is not a number snaps nothing.
    x = 5, y = 3;
    EXPECT_EQ(m.AjustaPuntoSegmento(s, x, y, z, std::nan("")), 0);
    EXPECT_EQ(y, 3);
}

TEST(clMathSegmentos, InterseccionSegmentosZ) {
    clMath m;
    double x = -1, y = -1, z = -1;
    // Flat heights: the mean of the two.
    ASSERT_TRUE(m.InterseccionSegmentosZ(Segmento(0, 0, 10, 10, 5, 5), Segmento(0, 10, 10, 0, 7, 7), x, y, z));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(z, 6);
    // Vertical across horizontal, heights interpolated along each.
    ASSERT_TRUE(m.InterseccionSegmentosZ(Segmento(4, -2, 4, 8, 0, 10), Segmento(0, 0, 10, 0, 3, 3), x, y, z));
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(z, (2.0 + 3.0) / 2);
    // Touching at an end point of one of them counts.
    EXPECT_TRUE(m.InterseccionSegmentosZ(Segmento(0, 0, 10, 0), Segmento(10, -5, 10, 5), x, y, z));
    EXPECT_DOUBLE_EQ(x, 10);
}

TEST(clMathSegmentos, InterseccionSegmentosZSinCruce) {
    clMath m;
    struct Caso {
        SegmentoTp a, b;
    } casos[] = {
        {Segmento(0, 0, 10, 0), Segmento(0, 1, 10, 1)},      // parallel
        {Segmento(0, 0, 10, 10), Segmento(2, 2, 5, 5)},      // collinear
        {Segmento(0, 0, 10, 0), Segmento(11, -5, 11, 5)},    // the lines meet beyond the first
        {Segmento(0, 0, 4, 4), Segmento(0, 10, 10, 9)},      // beyond both
    };
    for (const auto& c : casos) {
        double x = -1, y = -2, z = -3;
        EXPECT_FALSE(m.InterseccionSegmentosZ(c.a, c.b, x, y, z));
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -2);
        EXPECT_EQ(z, -3);
    }
}

// Two segments sharing an end and folding back over each other at a tiny
// angle meet only at that end: it is their crossing, whatever their order
// and direction. Lying exactly along each other they have no single one.
TEST(clMathSegmentos, PliegueSobreUnExtremoComunCruzaEnEl) {
    clMath m;
    struct Caso {
        SegmentoTp a, b;
        bool cruza;
        double x, y;
    } casos[] = {
        // Map coordinates, sine 1e-9.
        {Segmento(440000, 4470000, 440050, 4470000), Segmento(440000, 4470000, 440050, 4470000.00000005), true,
         440000, 4470000},
        {Segmento(440050, 4470000, 440000, 4470000), Segmento(440030, 4469999.99999997, 440000, 4470000), true,
         440000, 4470000},
        {Segmento(440000, 4470000, 440050, 4470000), Segmento(440000, 4470000, 440030, 4470000), false, 0, 0},
    };
    for (const auto& c : casos) {
        for (const bool cambiados : {false, true}) {
            double x = -1, y = -1, z = -1;
            const bool cruza = cambiados ? m.InterseccionSegmentosZ(c.b, c.a, x, y, z)
                                         : m.InterseccionSegmentosZ(c.a, c.b, x, y, z);
            ASSERT_EQ(cruza, c.cruza) << c.a.X2 << " " << cambiados;
            if (!cruza) continue;
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}
