// Clipping to a window and to a quadrilateral, and reading the pieces of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometria/clMath.h"

TEST(clMathRecorte, RecortaSegmentoEnVentana) {
    clMath m;
    m.FijaVentanaRecorte(10, 20, 0, 0);  // the window becomes [0, 10] x [0, 20]
    struct Caso {
        const char* que;
        double x1, y1, x2, y2;
        // The code is 1 when both ends lie in the window (edges included), 2 when only the second
        // end is clipped, 3 when only the first is, 4 when both are, and 0 when nothing lies
        // inside.
        int codigo;
        double ex1, ey1, ex2, ey2;
    } casos[] = {
        {"dentro", 1, 1, 9, 19, 1, 1, 1, 9, 19},
        {"sobre un borde", 0, 0, 0, 20, 1, 0, 0, 0, 20},
        {"extremos en los bordes", 0, 5, 10, 7, 1, 0, 5, 10, 7},
        {"sale por arriba", 5, 10, 5, 30, 2, 5, 10, 5, 20},
        {"sale por la derecha", 5, 10, 15, 10, 2, 5, 10, 10, 10},
        {"entra por abajo", 2, -10, 4, 10, 3, 3, 0, 4, 10},
        {"atraviesa horizontal", -5, 7, 15, 7, 4, 0, 7, 10, 7},
        {"atraviesa al reves", 15, 7, -5, 7, 4, 10, 7, 0, 7},
        {"atraviesa en diagonal", -5, -5, 15, 25, 4, 0, 2.5, 10, 17.5},
        {"atraviesa vertical", 3, 30, 3, -1, 4, 3, 20, 3, 0},
        {"fuera", 20, 0, 30, 10, 0, 0, 0, 0, 0},
        // Through a corner: the edge tests exclude the corners.
        {"por una esquina", 5, 15, 15, 25, 0, 0, 0, 0, 0},
    };
    // Worked diagonal case: (−5, −5) to (15, 25) has slope 1.5, so X 0 gives Y −5 + 1.5 × 5 = 2.5
    // and X 10 gives Y −5 + 1.5 × 15 = 17.5.
    for (const auto& c : casos) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        const int r = m.RecortaSegmento(x1, y1, x2, y2);
        EXPECT_EQ(r, c.codigo) << c.que;
        // Coordinates are compared only when the code matches, so a wrong code is reported once
        // rather than together with four coordinate failures.
        if (r != 0 && r == c.codigo) {
            EXPECT_NEAR(x1, c.ex1, 1e-12) << c.que;
            EXPECT_NEAR(y1, c.ey1, 1e-12) << c.que;
            EXPECT_NEAR(x2, c.ex2, 1e-12) << c.que;
            EXPECT_NEAR(y2, c.ey2, 1e-12) << c.que;
        }
    }
}

TEST(clMathRecorte, FijaCuadrilatero) {
    clMath m;
    // Lower left, upper left, upper right, lower right.
    EXPECT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    // Points on the boundary, including a corner, count as inside.
    EXPECT_TRUE(m.PuntoEnCuadrilatero(0, 0));
    EXPECT_TRUE(m.PuntoEnCuadrilatero(10, 5));
    EXPECT_FALSE(m.PuntoEnCuadrilatero(10.5, 5));
    // Another order is refused and the previous quadrilateral stays.
    EXPECT_FALSE(m.FijaCuadrilatero(0, 0, 10, 0, 10, 10, 0, 10));
    // This call repeats the upper-left corner in the third slot and is refused as well. The next
    // check still answers from the square.
    EXPECT_FALSE(m.FijaCuadrilatero(0, 0, 0, 10, 0, 10, 10, 0));
    EXPECT_TRUE(m.PuntoEnCuadrilatero(5, 5));
}

TEST(clMathRecorte, PuntoEnCuadrilateroGirado) {
    clMath m;
    // A skewed sheet: the corners between the two boxes are decided by the polygon test.
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 2, 10, 12, 12, 10, 2));
    // Left side: x = y / 5, so at y 8 it lies at x 1.6. Right side: x = 10 + (y − 2) / 5, so at y
    // 3 it lies at 10.2, and at y 2.5 it lies at 10.1, which puts 11.9 outside.
    struct Caso {
        double x, y;
        bool dentro;
    } casos[] = {
        {6, 6, true},    // inner box
        {1.8, 8, true},  // between the boxes, inside (the left side runs x = y / 5)
        {1.4, 8, false}, // between the boxes, left of the left side
        {10.1, 3, true},
        {10.3, 3, false},
        {11.9, 2.5, false},
        {13, 5, false},  // outside the outer box
    };
    for (const auto& c : casos) EXPECT_EQ(m.PuntoEnCuadrilatero(c.x, c.y), c.dentro) << c.x << "," << c.y;
}

TEST(clMathRecorte, RecortaSegmentoCuadrilatero) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    struct Caso {
        double x1, y1, x2, y2;
        // The codes mean the same as for the window: 1 both ends kept, 2 second end moved, 3 first
        // end moved, 4 both moved, 0 nothing inside.
        int codigo;
        double ex1, ey1, ex2, ey2;
    } casos[] = {
        {1, 1, 9, 9, 1, 1, 1, 9, 9},
        {5, 5, 15, 5, 2, 5, 5, 10, 5},
        {15, 5, 5, 5, 3, 10, 5, 5, 5},
        {-5, 5, 15, 5, 4, 0, 5, 10, 5},
        {15, 5, -5, 5, 4, 10, 5, 0, 5},
        {-5, -5, 15, 15, 4, 0, 0, 10, 10},   // through two corners: duplicates dropped
        {20, 20, 30, 30, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        const int r = m.RecortaSegmentoCuadrilatero(x1, y1, x2, y2);
        EXPECT_EQ(r, c.codigo) << c.x1 << "," << c.y1;
        if (r != 0) {
            EXPECT_NEAR(x1, c.ex1, 1e-12);
            EXPECT_NEAR(y1, c.ey1, 1e-12);
            EXPECT_NEAR(x2, c.ex2, 1e-12);
            EXPECT_NEAR(y2, c.ey2, 1e-12);
        }
    }
}

namespace {
using Tramo = std::vector<std::pair<double, double>>;

// Reads pieces in the given mode until SiguienteTramo returns false, keeping only X and Y. Empty
// pieces are skipped, and the 10000 limit stops a reading that never ends.
std::vector<Tramo> Tramos(clMath& m, std::int16_t modo) {
    std::vector<Tramo> tramos;
    std::vector<PuntoXYZ> l;
    std::int32_t n = 0;
    for (int guarda = 0; guarda < 10000 && m.SiguienteTramo(n, l, modo); ++guarda) {
        Tramo t;
        for (int i = 0; i < n; ++i) t.push_back({l[i].X, l[i].Y});
        if (n > 0) tramos.push_back(t);
    }
    return tramos;
}

// Z counts up from 1 for each point, so the input order stays visible in the stored points.
std::vector<PuntoXYZ> Linea(std::initializer_list<std::pair<double, double>> p) {
    std::vector<PuntoXYZ> l;
    double z = 1;
    for (auto [x, y] : p) l.push_back({x, y, z++});
    return l;
}
}  // namespace

TEST(clMathRecorte, RecortaLineaYSiguienteTramo) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    struct Caso {
        const char* que;
        std::vector<PuntoXYZ> linea;
        std::vector<Tramo> dentro, fuera;
    } casos[] = {
        {"dentro", Linea({{1, 1}, {5, 5}, {9, 1}}), {{{1, 1}, {5, 5}, {9, 1}}}, {}},
        {"fuera", Linea({{11, 1}, {15, 5}, {19, 1}}), {}, {{{11, 1}, {15, 5}, {19, 1}}}},
        {"sale y vuelve",
         Linea({{5, 5}, {15, 5}, {15, 8}, {5, 8}}),
         {{{5, 5}, {10, 5}}, {{10, 8}, {5, 8}}},
         {{{10, 5}, {15, 5}, {15, 8}, {10, 8}}}},
        {"atraviesa con dos puntos",
         Linea({{-5, 5}, {15, 5}}),
         {{{0, 5}, {10, 5}}},
         {{{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}}},
    };
    for (const auto& c : casos) {
        auto linea = c.linea;
        std::int32_t n = static_cast<std::int32_t>(linea.size());
        // A tolerance of 0.001 drops none of these points, so the count stays the input size.
        m.RecortaLinea(n, linea, 0.001);
        EXPECT_EQ(n, static_cast<std::int32_t>(c.linea.size())) << c.que;
        // Mode 0 yields the inside pieces. In "sale y vuelve" the line crosses X 10 at Y 5 and Y
        // 8, giving two inside pieces and one outside piece. Each crossing point belongs to the
        // pieces on both sides of it.
        EXPECT_EQ(Tramos(m, 0), c.dentro) << c.que;
        // After reading to the end, a reading in the other mode starts from its first piece.
        EXPECT_EQ(Tramos(m, 1), c.fuera) << c.que;
        EXPECT_EQ(Tramos(m, 0), c.dentro) << c.que;
    }
}

TEST(clMathRecorte, RecortaLineaAdelgazaYConservaZ) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    std::vector<PuntoXYZ> l{{1, 1, 1}, {1.05, 1, 2}, {2, 2, 3}, {2.05, 2.02, 4}};
    std::int32_t n = 4;
    // With a tolerance of 0.1, (1.05, 1) is only 0.05 from (1, 1), and (2.05, 2.02) is within 0.1
    // of (2, 2).
    m.RecortaLinea(n, l, 0.1);
    // (1.05, 1) is dropped; the last input point replaces the last kept one.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(l[0].Z, 1);
    EXPECT_EQ(l[1].X, 2.05);
    EXPECT_EQ(l[1].Z, 4);
    std::vector<PuntoXYZ> t;
    // The thinned line is wholly inside, so it comes back as one piece that keeps the Z of the
    // last input point.
    ASSERT_TRUE(m.SiguienteTramo(n, t, 0));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t[1].Z, 4);
}

TEST(clMathRecorte, RecortaLineaTodaEnLaTolerancia) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    std::vector<PuntoXYZ> l{{1, 1, 0}, {1.001, 1, 0}, {1.002, 1.001, 0}};
    std::int32_t n = 3;
    // Every point is within 0.01 of the first, so one point remains. A single point yields no
    // piece, and reading then returns false and sets the count to 0.
    m.RecortaLinea(n, l, 0.01);
    EXPECT_EQ(n, 1);
    std::vector<PuntoXYZ> t;
    EXPECT_FALSE(m.SiguienteTramo(n, t, 0));
    EXPECT_EQ(n, 0);
}

TEST(clMathRecorte, RecortaLineaRechazaListasIncoherentes) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    std::vector<PuntoXYZ> l{{1, 1, 0}, {5, 5, 0}};
    std::int32_t n = 3;
    // A count beyond the list leaves the count as given, and no piece can then be read.
    m.RecortaLinea(n, l, 0.01);
    EXPECT_EQ(n, 3);  // untouched
    std::vector<PuntoXYZ> t;
    EXPECT_FALSE(m.SiguienteTramo(n, t, 0));
    // With a NaN coordinate the count is left at 2, yet reading still finds no piece.
    l[1].Y = std::nan("");
    n = 2;
    m.RecortaLinea(n, l, 0.01);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(m.SiguienteTramo(n, t, 0));
}

TEST(clMathRecorte, AlmacenCreceConLineasLargas) {
    clMath m;
    ASSERT_TRUE(m.FijaCuadrilatero(0, 0, 0, 10, 10, 10, 10, 0));
    // A zigzag crossing the right side 300 times.
    std::vector<PuntoXYZ> l;
    // X alternates between 8 and 12 while Y rises by 0.03, so each of the 299 segments crosses the
    // right side at X 10.
    for (int i = 0; i < 300; ++i) l.push_back({i % 2 ? 12.0 : 8.0, i * 0.03, double(i)});
    std::int32_t n = 300;
    // The tolerance is far below every step, so all 300 points stay.
    m.RecortaLinea(n, l, 0.0001);
    ASSERT_EQ(n, 300);
    const auto dentro = Tramos(m, 0);
    const auto fuera = Tramos(m, 1);
    // The 150 points at X 8 each give one inside piece, and the 150 at X 12 each give one outside
    // piece. The line starts at X 8 (i = 0) and ends at X 12 (i = 299).
    EXPECT_EQ(dentro.size(), 150u);
    EXPECT_EQ(fuera.size(), 150u);
    EXPECT_EQ(dentro.front().front().first, 8.0);
    EXPECT_EQ(fuera.back().back().first, 12.0);
}
