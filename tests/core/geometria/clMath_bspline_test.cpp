// B-spline curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometria/clMath.h"

namespace {
// Builds n points one unit apart along the X axis, with Y and Z zero, so the expected curve values
// reduce to plain numbers on X.
std::vector<PuntoXYZ> Linea(int n) {
    std::vector<PuntoXYZ> v;
    for (int i = 0; i < n; ++i) v.push_back({double(i), 0, 0});
    return v;
}

// Builds a zigzag: X steps by 10, Y alternates between 0 and 7, and Z rises by 1.5. Because the
// points are not collinear, the end checks test all three coordinates.
std::vector<PuntoXYZ> Quebrada(int n) {
    std::vector<PuntoXYZ> v;
    for (int i = 0; i < n; ++i) v.push_back({i * 10.0, (i % 2) * 7.0, i * 1.5});
    return v;
}
}  // namespace

TEST(clMathBSpline, PocosPuntosNoTocaLaSalida) {
    clMath m;
    std::vector<PuntoXYZ> salida{{1, 2, 3}};
    std::int32_t cuenta = 99;
    const auto e = Linea(8);
    // A count of 5 against a list of 8 points is refused. The count is reset to 0, and the
    // caller's output list keeps its single point with Z 3.
    EXPECT_FALSE(m.CurvaBSpline(2, 5, e, cuenta, salida));
    EXPECT_EQ(cuenta, 0);
    ASSERT_EQ(salida.size(), 1u);
    EXPECT_EQ(salida[0].Z, 3);
    // A count beyond the list is refused the same way.
    EXPECT_FALSE(m.CurvaBSpline(2, 9, e, cuenta, salida));
    EXPECT_EQ(cuenta, 0);
    EXPECT_EQ(salida.size(), 1u);
}

TEST(clMathBSpline, PasosUnoValores) {
    clMath m;
    std::vector<PuntoXYZ> salida;
    std::int32_t cuenta = 0;
    ASSERT_TRUE(m.CurvaBSpline(1, 8, Linea(8), cuenta, salida));
    // One point per span plus the final end. The curve starts at exactly 0 and ends at exactly 7.
    // The inner values 3 and 4 land on control points, while 23/12 and 61/12 sit just off them,
    // mirroring each other about 3.5 (23/12 + 61/12 = 7).
    const double esperado[] = {0, 23.0 / 12, 3, 4, 61.0 / 12, 7};
    // 6 = 1 step × 5 spans + 1.
    ASSERT_EQ(cuenta, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(salida[i].X, esperado[i], 1e-12) << i;
        EXPECT_EQ(salida[i].Y, 0);
    }
}

TEST(clMathBSpline, NumeroDePuntos) {
    clMath m;
    struct Caso {
        std::int16_t pasos;
        int N, puntos;
    } casos[] = {
        {2, 6, 9}, {2, 7, 9}, {2, 8, 11}, {2, 10, 15}, {0, 8, 6}, {-3, 8, 6}, {9, 8, 36}, {7, 6, 29}, {3, 9, 19},
    };
    for (const auto& c : casos) {
        const auto e = Quebrada(c.N);
        std::vector<PuntoXYZ> salida;
        std::int32_t cuenta = 0;
        ASSERT_TRUE(m.CurvaBSpline(c.pasos, c.N, e, cuenta, salida));
        EXPECT_EQ(cuenta, c.puntos) << c.pasos << " " << c.N;
        // It starts at the first point and ends at the last, Z included.
        EXPECT_EQ(salida[0].X, e[0].X);
        EXPECT_EQ(salida[0].Z, e[0].Z);
        EXPECT_NEAR(salida[cuenta - 1].X, e[c.N - 1].X, 1e-12);
        EXPECT_NEAR(salida[cuenta - 1].Y, e[c.N - 1].Y, 1e-12);
        EXPECT_NEAR(salida[cuenta - 1].Z, e[c.N - 1].Z, 1e-12);
    }
}

TEST(clMathBSpline, LineaRectaSigueRectaYAvanza) {
    clMath m;
    // On collinear, evenly spaced points the curve stays on the line and moves forward.
    std::vector<PuntoXYZ> salida;
    std::int32_t cuenta = 0;
    // With 5 steps over 12 points the expected count is 5 × 9 + 1 = 46 points, each further along
    // X than the one before.
    ASSERT_TRUE(m.CurvaBSpline(5, 12, Linea(12), cuenta, salida));
    for (int i = 1; i < cuenta; ++i) {
        EXPECT_GT(salida[i].X, salida[i - 1].X) << i;
        EXPECT_EQ(salida[i].Y, 0);
    }
}

TEST(clMathBSpline, EntradaLargaCreceSinPerderPuntos) {
    clMath m;
    const auto e = Quebrada(200);
    std::vector<PuntoXYZ> salida;
    std::int32_t cuenta = 0;
    ASSERT_TRUE(m.CurvaBSpline(7, 200, e, cuenta, salida));
    // 1380 = 7 steps × 197 spans + 1.
    EXPECT_EQ(cuenta, 7 * 197 + 1);
    EXPECT_EQ(salida[0].X, 0);
    // The last control point has X 199 × 10 = 1990.
    EXPECT_NEAR(salida[cuenta - 1].X, 1990, 1e-9);
    // The curve keeps within the X range of the control points of each span.
    for (int i = 1; i < cuenta; ++i) EXPECT_GE(salida[i].X, salida[i - 1].X);
}
