#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/documento/clDat.h"
#include "tests/support/DocumentoPrueba.h"

using P = AccesoDocumento;

TEST(clDatTransformacion, EjemploDeDosParesDePuntos) {
    clDat d;
    P::AbreVacio(d);
    EXPECT_FALSE(d.HayTransformacion());
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 10, 10, 10, 12));
    EXPECT_TRUE(d.HayTransformacion());
    EXPECT_NEAR(P::A(d), 0, 1e-15);
    EXPECT_EQ(P::B(d), 2);
    EXPECT_EQ(P::Tx(d), 10);
    EXPECT_EQ(P::Ty(d), 10);
    EXPECT_EQ(P::Factor(d), 2);
    EXPECT_NEAR(P::Angulo(d), 3 * M_PI / 2, 1e-12);
    double x = 1, y = 1;
    d.TransformaPunto(x, y);
    EXPECT_NEAR(x, 8, 1e-12);
    EXPECT_NEAR(y, 12, 1e-12);
}

TEST(clDatTransformacion, PuntosOrigenCoincidentes) {
    clDat d;
    P::AbreVacio(d);
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 10, 10, 10, 12));
    EXPECT_FALSE(d.FijaTransformacion(5, 5, 5, 5, 0, 0, 1, 1));
    EXPECT_TRUE(d.HayTransformacion());
    EXPECT_EQ(P::B(d), 2);  // the former numbers stay

    clDat apagada;
    P::AbreVacio(apagada);
    EXPECT_FALSE(apagada.FijaTransformacion(1, 1, 1, 1, 0, 0, 1, 1));
    EXPECT_FALSE(apagada.HayTransformacion());
}

// The transformation needs no open document.
TEST(clDatTransformacion, DestinosCoincidentes) {
    clDat d;
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 3, 4, 7, 8, 7, 8));
    EXPECT_EQ(P::A(d), 0);
    EXPECT_EQ(P::B(d), 0);
    EXPECT_EQ(P::Factor(d), 0);
    double x = 123, y = -45;
    d.TransformaPunto(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(clDatTransformacion, Ventana) {
    clDat d;
    // Off: nothing changes, whatever numbers are stored.
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 10, 10, 10, 12));
    d.QuitaTransformacion();
    double x1 = 1, y1 = 2, x2 = 3, y2 = 5;
    d.TransformaVentana(x1, y1, x2, y2);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y2, 5);
    double x = 4, y = 6;
    d.TransformaPunto(x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);

    // Half a turn about the origin: the first corner becomes the maximum.
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 0, 0, -1, 0));
    d.TransformaVentana(x1, y1, x2, y2);
    EXPECT_NEAR(x1, -3, 1e-12);
    EXPECT_NEAR(y1, -5, 1e-12);
    EXPECT_NEAR(x2, -1, 1e-12);
    EXPECT_NEAR(y2, -2, 1e-12);

    // A quarter turn: the window holds all four turned corners.
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 0, 0, 0, 1));
    x1 = 0, y1 = 0, x2 = 2, y2 = 1;
    d.TransformaVentana(x1, y1, x2, y2);
    EXPECT_NEAR(x1, -1, 1e-12);
    EXPECT_NEAR(y1, 0, 1e-12);
    EXPECT_NEAR(x2, 0, 1e-12);
    EXPECT_NEAR(y2, 2, 1e-12);
}

TEST(clDatTransformacion, DesbordamientoAlTransformar) {
    clDat d;
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 0, 0, 1e300, 0));
    double x = 1e300, y = 0;
    const ErrorPrueba e = ErrorDe([&] { d.TransformaPunto(x, y); });
    EXPECT_EQ(e.numero + BaseError, NumeroDesbordamiento);
}

// A point that is not a number, or one so far away that the differences
// overflow, sets nothing: the result is False and the former state stays,
// on with its numbers or off.
TEST(clDatTransformacion, PuntosNoFinitosNoFijanNada) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double grande = std::numeric_limits<double>::max();
    struct Caso {
        double p[8];
    } casos[] = {
        {{nan, 0, 1, 0, 10, 10, 10, 12}},  {{0, nan, 1, 0, 10, 10, 10, 12}},
        {{0, 0, inf, 0, 10, 10, 10, 12}},  {{0, 0, 1, -inf, 10, 10, 10, 12}},
        {{0, 0, 1, 0, nan, 10, 10, 12}},   {{0, 0, 1, 0, 10, inf, 10, 12}},
        {{0, 0, 1, 0, 10, 10, -inf, 12}},  {{0, 0, 1, 0, 10, 10, 10, nan}},
        {{inf, 0, inf, 0, 10, 10, 10, 12}},  // inf - inf is not a number
        {{-grande, 0, grande, 0, 10, 10, 10, 12}},  // the difference overflows
        {{0, 0, 1e200, 0, 10, 10, 10, 12}},         // its square overflows
        {{0, 0, 1, 0, -grande, 0, grande, 0}},
    };
    for (const Caso& c : casos) {
        const auto& p = c.p;
        clDat d;
        P::AbreVacio(d);
        ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 10, 10, 10, 12));
        EXPECT_FALSE(d.FijaTransformacion(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
        EXPECT_TRUE(d.HayTransformacion());
        EXPECT_EQ(P::B(d), 2);
        EXPECT_EQ(P::Tx(d), 10);
        EXPECT_EQ(P::Ty(d), 10);
        EXPECT_EQ(P::Factor(d), 2);
        EXPECT_NEAR(P::Angulo(d), 3 * M_PI / 2, 1e-12);

        clDat apagada;
        P::AbreVacio(apagada);
        EXPECT_FALSE(apagada.FijaTransformacion(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
        EXPECT_FALSE(apagada.HayTransformacion());
    }
}
