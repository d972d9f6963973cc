// The measures of the CU-1 sheet: standard scales, the ground window, the
// frames' points and the text factor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

using namespace defCroquis;

namespace {

// Builds an extent of the given width and height centred on (xc, yc); the values run low corner,
// high corner, then centre.
DescParcela Parcela(std::int16_t papel, double ancho, double alto, double xc = 1000, double yc = 2000) {
    DescParcela p;
    p.Papel = papel;
    p.ExtensionParcela = {xc - ancho / 2, yc - alto / 2, xc + ancho / 2, yc + alto / 2, xc, yc};
    return p;
}

}  // namespace

TEST(defCroquisHoja, AnchosDeHoja) {
    // Widths of the standard A4 and A3 sheets.
    EXPECT_EQ(AnchoHojaA4(), 280);
    EXPECT_EQ(AnchoHojaA3(), 402);
}

// Each standard scale also takes ratios up to one unit above it: 101 gives 100 but 101.001 gives
// 200. Past 10001 the result is capped at 15000, and zero or negative ratios give 100.
TEST(defCroquisHoja, EscalaNormalizada) {
    const struct {
        double r, escala;
    } casos[] = {
        {0, 100},      {101, 100},     {101.001, 200}, {201, 200},     {201.5, 250},  {751, 750},
        {1000, 1000},  {1001.01, 1500}, {7501, 7500},   {10001, 10000}, {10001.1, 15000}, {1e9, 15000},
        {-5, 100},
    };
    for (const auto& c : casos) EXPECT_EQ(EscalaNormalizadaCroquis(c.r), c.escala) << c.r;
}

// The window is paper size in millimetres times scale over 1000, halved around the centre. For the
// A4 case, 8.5 × 7.55 at 1:100 doubles to 17 × 15.1 at 1:200. A sheet of its own (paper 0) raises
// each side to at least 40 mm: 40 × 100 / 1000 / 2 = 2. The large own sheet gives 300 × 400 / 1000
// / 2 = 60.
TEST(defCroquisHoja, MedidasHoja) {
    struct Caso {
        DescParcela p;
        double escala, hx, hy;
    };
    DescParcela propia = Parcela(0, 0.5, 0.5);
    propia.AnchoPapel = 150;  // W 20 and H 17 are taken as 40
    propia.AltoPapel = 60;
    DescParcela propiaGrande = Parcela(7, 90, 10);
    propiaGrande.AnchoPapel = 430;  // W 300, H 257
    propiaGrande.AltoPapel = 300;
    const Caso casos[] = {
        {Parcela(4, 20, 10), 200, 17.0, 15.1},    // r = 126.47
        {Parcela(3, 60, 40), 250, 34.0, 29.375},  // r = 237.13
        {Parcela(4, 0, 0), 100, 8.5, 7.55},       // an extent of zero
        {propia, 100, 2, 2},
        {propiaGrande, 400, 60, 51.4},             // r = 322.5
    };
    for (const Caso& c : casos) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_EQ(MedidasHojaCroquis(c.p, x1, y1, x2, y2), c.escala);
        EXPECT_NEAR(x1, 1000 - c.hx, 1e-9);
        EXPECT_NEAR(y1, 2000 - c.hy, 1e-9);
        EXPECT_NEAR(x2, 1000 + c.hx, 1e-9);
        EXPECT_NEAR(y2, 2000 + c.hy, 1e-9);
    }
}

// An infinite centre leaves all four window values as they were on entry.
TEST(defCroquisHoja, MedidasNoFinitasDejanLaVentana) {
    DescParcela p = Parcela(4, 20, 10, std::numeric_limits<double>::infinity(), 2000);
    double x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    MedidasHojaCroquis(p, x1, y1, x2, y2);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y1, 2);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 4);
}

// The vector is resized to 9 points and its old values are replaced; point 0 is the origin. Points
// 1 and 2 are the window corners, and each later point is an offset from an earlier one, so a
// fault in 1 or 2 carries through.
TEST(defCroquisHoja, MarcosA4Escala200) {
    DescParcela p = Parcela(4, 20, 10);
    p.Escala = 200;
    std::vector<PuntoXY> m(3, PuntoXY{7, 7});
    double f = 0;
    MarcosHojaCroquis(p, m, f);
    EXPECT_EQ(f, 0.2);
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[0].X, 0);
    EXPECT_EQ(m[0].Y, 0);
    const auto cerca = [](PuntoXY a, double x, double y) {
        EXPECT_NEAR(a.X, x, 1e-9);
        EXPECT_NEAR(a.Y, y, 1e-9);
    };
    cerca(m[1], 1000 - 17, 2000 - 15.1);
    cerca(m[2], 1000 + 17, 2000 + 15.1);
    cerca(m[3], m[1].X - 1, m[1].Y - 1.4);
    cerca(m[4], m[2].X + 21, m[2].Y + 1.8);
    cerca(m[5], m[4].X, m[4].Y + 5.4);
    cerca(m[6], m[2].X + 0.5, m[1].Y);
    cerca(m[7], m[6].X + 20, m[6].Y + 20);
    cerca(m[8], m[6].X + 10, m[6].Y + 10);
}

// In the frames, unlike MedidasHojaCroquis, an own sheet is not raised to 40 mm: W 20 at 1:1000
// spans 20 × 1000 / 1000 = 20.
TEST(defCroquisHoja, MarcosHojaPropiaSinMinimo) {
    DescParcela p = Parcela(0, 1, 1);
    p.AnchoPapel = 150;
    p.AltoPapel = 60;
    p.Escala = 1000;
    std::vector<PuntoXY> m;
    double f = 0;
    MarcosHojaCroquis(p, m, f);
    EXPECT_NEAR(m[2].X - m[1].X, 20, 1e-9);  // W 20, not 40
    EXPECT_NEAR(m[2].Y - m[1].Y, 17, 1e-9);
    EXPECT_NEAR(m[4].X - m[2].X, 125, 1e-9);  // R 125 for every sheet but A4
    EXPECT_NEAR(m[7].X - m[6].X, 120, 1e-9);
}

// m starts empty and comes back as 9 points at the origin, since no offset can be formed.
TEST(defCroquisHoja, MarcosConFallosSiguen) {
    // A scale that overflows every offset: the points stay as they were.
    DescParcela p = Parcela(4, 20, 10);
    p.Escala = std::numeric_limits<double>::infinity();
    std::vector<PuntoXY> m;
    double f = 0;
    MarcosHojaCroquis(p, m, f);
    ASSERT_EQ(m.size(), 9u);
    for (std::size_t i = 1; i < 9; ++i) EXPECT_TRUE(m[i].X == 0 && m[i].Y == 0) << i;
    // A not-a-number centre: only the points built on the scale alone.
    p = Parcela(3, 20, 10, std::nan(""), 2000);
    p.Escala = 500;
    MarcosHojaCroquis(p, m, f);
    EXPECT_EQ(m[1].X, 0);
    EXPECT_EQ(m[1].Y, 0);
    // The offset of point 3 scales with the scale: 1 at 1:200 becomes 2.5 at 1:500, added to point
    // 1, which stayed at 0.
    EXPECT_NEAR(m[3].X, -2.5, 1e-9);  // from the point 1 left as it was
}

TEST(defCroquisHoja, FactorTexto) {
    const struct {
        double r, f;
    } casos[] = {{0.56, 1}, {0.55, 0.75}, {0.31, 0.75}, {0.3, 0.5}, {0.19, 0.5}, {0.18, 0.4}, {0, 0.4}, {-1, 0.4}};
    // Bands with each bound belonging to the lower band: above 0.55 gives 1, above 0.3 gives 0.75,
    // above 0.18 gives 0.5, anything else 0.4.
    for (const auto& c : casos) EXPECT_EQ(FactorTextoCroquis(c.r), c.f) << c.r;
}
