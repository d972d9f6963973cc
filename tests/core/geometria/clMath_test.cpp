// Angles, distances, projections and intersections of the geometry object.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/geometria/clMath.h"

namespace {
const double PI = 4.0 * std::atan(1.0);
constexpr double IND = clMath::Indefinido;
}  // namespace

TEST(clMathBasico, Constantes) {
    clMath m;
    EXPECT_EQ(m.Pi(), 4.0 * std::atan(1.0));
    EXPECT_EQ(m.DosPi(), m.Pi() + m.Pi());
    EXPECT_EQ(m.PiMedios(), m.Pi() * 0.5);
    EXPECT_DOUBLE_EQ(m.RadAGrados(m.Pi()), 180.0);
    EXPECT_DOUBLE_EQ(m.GradosARad(90), m.PiMedios());
}

TEST(clMathBasico, AzimutPorCuadrantes) {
    clMath m;
    struct Caso {
        double dx, dy, esperado;
    } casos[] = {
        {0, 0, 0},           {1, 0, 0},
        {-1, 0, PI},         {0, 1, PI / 2},
        {0, -1, 1.5 * PI},   {1, 1, PI / 4},
        {-1, 1, 0.75 * PI},  {-1, -1, 1.25 * PI},
        {1, -1, 1.75 * PI},  {-0.0, 0, 0},  // -0 compares equal to 0: east
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(m.Azimut(c.dx, c.dy), c.esperado) << c.dx << "," << c.dy;
}

TEST(clMathBasico, NormalizaAngulo) {
    clMath m;
    struct Caso {
        double a, esperado;
    } casos[] = {
        {2 * PI, 0}, {-0.5 * PI, 1.5 * PI}, {5 * PI, PI}, {0, 0}, {-2 * PI, 0}, {7.25 * PI, 1.25 * PI},
    };
    for (const auto& c : casos) EXPECT_NEAR(m.NormalizaAngulo(c.a), c.esperado, 1e-12) << c.a;
    // Exactly 2*pi after the loops becomes 0, never 2*pi.
    EXPECT_EQ(m.NormalizaAngulo(m.DosPi()), 0.0);
    EXPECT_EQ(m.NormalizaAngulo(5 * m.Pi()), 5 * m.Pi() - m.DosPi() - m.DosPi());
}

TEST(clMathBasico, NormalizaAnguloSinColgarseConValoresExtremos) {
    clMath m;
    // Infinity and NaN have no direction; huge values still end in range.
    EXPECT_EQ(m.NormalizaAngulo(std::numeric_limits<double>::infinity()), IND);
    EXPECT_EQ(m.NormalizaAngulo(-std::numeric_limits<double>::infinity()), IND);
    EXPECT_EQ(m.NormalizaAngulo(std::nan("")), IND);
    for (double a : {1e20, -1e20, 1e300, -3e10}) {
        const double r = m.NormalizaAngulo(a);
        EXPECT_GE(r, 0) << a;
        EXPECT_LT(r, m.DosPi()) << a;
    }
}

TEST(clMathBasico, DistanciaAzimutYPuntoHacia) {
    clMath m;
    double ang = -1;
    EXPECT_DOUBLE_EQ(m.DistanciaAzimut(ang, 1, 1, 4, 5), 5.0);
    EXPECT_DOUBLE_EQ(ang, std::atan2(4.0, 3.0));
    m.DistanciaAzimut(ang, 0, 0, 1, -1);
    EXPECT_DOUBLE_EQ(ang, 1.75 * PI);

    double x = 0, y = 0;
    EXPECT_DOUBLE_EQ(m.PuntoHacia(2, x, y, 0, 10), PI / 2);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 2);
    // Towards itself: direction 0, moves along +X.
    x = 3, y = 4;
    EXPECT_EQ(m.PuntoHacia(1.5, x, y, 3, 4), 0.0);
    EXPECT_DOUBLE_EQ(x, 4.5);
    EXPECT_DOUBLE_EQ(y, 4);
}

TEST(clMathBasico, ProyeccionPuntoRecta) {
    clMath m;
    struct Caso {
        double x1, y1, x2, y2, x, y, d, fx, fy;
    } casos[] = {
        {0, 0, 10, 0, 4, 3, 3, 4, 0},        // horizontal
        {2, 0, 2, 10, 5, 7, 3, 2, 7},        // vertical
        {1, 1, 1, 1, 4, 5, 3, 1, 5},         // both points equal: the vertical line through them
        {0, 0, 10, 10, 10, 0, std::sqrt(50.0), 5, 5},  // general
    };
    for (const auto& c : casos) {
        double x = c.x, y = c.y;
        EXPECT_NEAR(m.ProyeccionPuntoRecta(c.x1, c.y1, c.x2, c.y2, x, y), c.d, 1e-12);
        EXPECT_NEAR(x, c.fx, 1e-12);
        EXPECT_NEAR(y, c.fy, 1e-12);
    }
}

TEST(clMathBasico, DistanciaPuntoSegmento) {
    clMath m;
    struct Caso {
        double x, y, d, nx, ny;
    } casos[] = {
        {12, 3, std::sqrt(13.0), 10, 0},  // beyond the end: the end point
        {4, 3, 3, 4, 0},                  // over the segment: the foot
        {-3, -4, 5, 0, 0},                // before the start
        {5, 0, 0, 5, 0},                  // on it
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(m.DistanciaPuntoSegmento(0, 0, 10, 0, c.x, c.y), c.d);
        double x = c.x, y = c.y;
        EXPECT_DOUBLE_EQ(m.DistanciaPuntoSegmento2(0, 0, 10, 0, x, y), c.d);
        EXPECT_EQ(x, c.nx);
        EXPECT_EQ(y, c.ny);
    }
    // Equidistant from both ends, off the segment's extent cannot happen on a
    // line; on a zero-length segment ties go to point 2 (the same point).
    double x = 3, y = 4;
    EXPECT_DOUBLE_EQ(m.DistanciaPuntoSegmento2(0, 0, 0, 0, x, y), 5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(clMathBasico, DistanciaPuntoPolilinea) {
    clMath m;
    std::vector<PuntoXY> l{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(m.DistanciaPuntoPolilinea(5, 5, 1, l), IND);
    EXPECT_EQ(m.DistanciaPuntoPolilinea(5, 5, 0, l), IND);
    EXPECT_DOUBLE_EQ(m.DistanciaPuntoPolilinea(12, 3, 2, l), m.DistanciaPuntoSegmento(0, 0, 10, 0, 12, 3));
    EXPECT_DOUBLE_EQ(m.DistanciaPuntoPolilinea(12, 3, 3, l), 2.0);
    EXPECT_DOUBLE_EQ(m.DistanciaPuntoPolilinea(7, 4, 3, l), 3.0);
}

TEST(clMathBasico, DistanciaPuntoPolilineaRechazaListasIncoherentes) {
    clMath m;
    std::vector<PuntoXY> l{{0, 0}, {10, 0}, {10, 10}};
    // A count beyond the list, a non-finite vertex or point: no result.
    EXPECT_EQ(m.DistanciaPuntoPolilinea(5, 5, 4, l), IND);
    EXPECT_EQ(m.DistanciaPuntoPolilinea(std::nan(""), 5, 3, l), IND);
    l[1].Y = std::numeric_limits<double>::infinity();
    EXPECT_EQ(m.DistanciaPuntoPolilinea(5, 5, 3, l), IND);
}

TEST(clMathBasico, CorteRectas) {
    clMath m;
    double x = 1, y = 1;
    // x + y = 2 and x - y = 0 meet in (1, 1).
    EXPECT_TRUE(m.CorteRectas(1, 1, 2, 1, -1, 0, x, y));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    // Parallels: False and the undefined coordinate in both outputs.
    EXPECT_FALSE(m.CorteRectas(1, 1, 2, 2, 2, 7, x, y));
    EXPECT_EQ(x, IND);
    EXPECT_EQ(y, IND);
    EXPECT_EQ(m.Determinante(1, 2, 3, 4), -2.0);
    // Coefficients that are not numbers give no crossing either.
    x = 1, y = 1;
    EXPECT_FALSE(m.CorteRectas(std::nan(""), 1, 2, 1, -1, 0, x, y));
    EXPECT_EQ(x, IND);
    EXPECT_FALSE(m.CorteRectas(1, 1, std::numeric_limits<double>::infinity(), 1, -1, 0, x, y));
    EXPECT_EQ(y, IND);
}

TEST(clMathBasico, RectanguloTresPuntos) {
    clMath m;
    struct Caso {
        double x1, y1, x2, y2, x3, y3, ex2, ey2, ex4, ey4;
    } casos[] = {
        {0, 0, 10, 0, 3, 5, 3, 0, 0, 5},    // horizontal side
        {0, 0, 0, 10, 4, 3, 0, 3, 4, 0},    // vertical side
        {0, 0, 10, 10, 0, 10, 5, 5, -5, 5},  // general: side on the diagonal
    };
    for (const auto& c : casos) {
        double x2 = c.x2, y2 = c.y2, x4 = 99, y4 = 99;
        EXPECT_TRUE(m.RectanguloTresPuntos(c.x1, c.y1, x2, y2, c.x3, c.y3, x4, y4));
        EXPECT_NEAR(x2, c.ex2, 1e-12);
        EXPECT_NEAR(y2, c.ey2, 1e-12);
        EXPECT_NEAR(x4, c.ex4, 1e-12);
        EXPECT_NEAR(y4, c.ey4, 1e-12);
    }
}

TEST(clMathBasico, ArcoTresPuntosEnSusOrdenes) {
    clMath m;
    struct Caso {
        double x1, y1, x2, y2, x3, y3, inicio, fin;
    } casos[] = {
        {1, 0, 0, 1, -1, 0, 0, PI},
        {-1, 0, 0, 1, 1, 0, 0, PI},
        {1, 0, 0, -1, -1, 0, PI, 2 * PI},
        {0, 1, 1, 0, -1, 0, PI, 2.5 * PI},  // north, east, west: the sweep runs from west through east
    };
    for (const auto& c : casos) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_DOUBLE_EQ(m.ArcoTresPuntos(x1, y1, x2, y2, c.x3, c.y3), 1.0);
        EXPECT_NEAR(x1, 0, 1e-15);
        EXPECT_NEAR(y1, 0, 1e-15);
        EXPECT_DOUBLE_EQ(x2, c.inicio) << c.x1 << "," << c.y1;
        EXPECT_DOUBLE_EQ(y2, c.fin) << c.x1 << "," << c.y1;
    }
}

TEST(clMathBasico, ArcoTresPuntosAlineadosNoTocaNada) {
    clMath m;
    const double nan = std::nan("");
    for (auto p : std::vector<std::array<double, 6>>{{0, 0, 1, 1, 2, 2}, {0, 0, 0, 0, 3, 1}, {0, 0, 1, 1, nan, 0}}) {
        double x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3];
        EXPECT_EQ(m.ArcoTresPuntos(x1, y1, x2, y2, p[4], p[5]), -1);
        EXPECT_EQ(x1, p[0]);
        EXPECT_EQ(y1, p[1]);
        EXPECT_EQ(x2, p[2]);
        EXPECT_EQ(y2, p[3]);
    }
}

TEST(clMathBasico, PuntoEnRectanguloYEnSegmento) {
    clMath m;
    EXPECT_TRUE(m.PuntoEnRectangulo(10, 10, 0, 0, 0, 0));  // a corner is inside
    EXPECT_TRUE(m.PuntoEnRectangulo(0, 0, 10, 10, 10, 5));
    EXPECT_FALSE(m.PuntoEnRectangulo(0, 0, 10, 10, 10.000001, 5));
    EXPECT_TRUE(m.PuntoEnSegmento(0, 0, 10, 0, 5, 7));     // horizontal: only X is tested
    EXPECT_FALSE(m.PuntoEnSegmento(0, 0, 10, 0, 11, 0));
    EXPECT_TRUE(m.PuntoEnSegmento(0, 0, 0, 10, 7, 10));    // vertical: only Y
    EXPECT_TRUE(m.PuntoEnSegmento(1, 1, 1, 1, 1, 1));      // zero length: the point itself
    EXPECT_FALSE(m.PuntoEnSegmento(1, 1, 1, 1, 1, 2));
    EXPECT_TRUE(m.PuntoEnSegmento(0, 0, 4, 2, 2, 1));
}

TEST(clMathBasico, RaizAbs) {
    clMath m;
    EXPECT_EQ(m.RaizAbs(-9), 3);
    EXPECT_EQ(m.RaizAbs(0), 0);
    EXPECT_EQ(m.RaizAbs(16), 4);
}
