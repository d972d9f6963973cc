#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "core/plumas/RellenoPoligono.h"
#include "core/geometria/clMath.h"

namespace {
// Spans drawn per row, with row step 1 and no span rule but a length above 0.5.
std::map<double, std::vector<std::pair<double, double>>> Tramos(std::vector<PuntoXY> p, double desde, double hasta) {
    std::int32_t n = static_cast<std::int32_t>(p.size());
    CierraAnillo(n, p);
    clMath mat;
    std::map<double, std::vector<std::pair<double, double>>> filas;
    RellenaPorFilas(
        mat, std::span<const PuntoXY>(p.data(), static_cast<std::size_t>(n)), desde, hasta, 1.0,
        [](double& a, double& b) { return a + 0.5 < b; },
        [&](double a, double b, double y) { filas[y].push_back({a, b}); });
    return filas;
}
using Tramo = std::pair<double, double>;
}  // namespace

TEST(RellenoPoligono, CuadradoAbiertoYCerradoIguales) {
    const std::vector<PuntoXY> abierto = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<PuntoXY> cerrado = abierto;
    cerrado.push_back({0, 0});
    const auto a = Tramos(abierto, 1, 9), c = Tramos(cerrado, 1, 9);
    EXPECT_EQ(a, c);
    ASSERT_EQ(a.size(), 9u);
    for (const auto& [y, t] : a) EXPECT_EQ(t, (std::vector<Tramo>{{0, 10}})) << y;
}

TEST(RellenoPoligono, FilasPorVerticesSinRayasNiHuecos) {
    // Diamond: the middle row passes through the side vertices (the outline
    // goes on up and down there); top and bottom rows touch a pointed vertex.
    const auto f = Tramos({{10, 0}, {20, 10}, {10, 20}, {0, 10}}, 0, 20);
    EXPECT_EQ(f.count(0), 0u);
    EXPECT_EQ(f.count(20), 0u);
    ASSERT_EQ(f.count(10), 1u);
    EXPECT_EQ(f.at(10), (std::vector<Tramo>{{0, 20}}));
    EXPECT_EQ(f.at(5), (std::vector<Tramo>{{5, 15}}));
    // A notch whose tip lies on a row: the two spans meet at the tip, no gap.
    const auto m = Tramos({{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}}, 1, 9);
    EXPECT_EQ(m.at(4), (std::vector<Tramo>{{0, 5}, {5, 10}}));
    EXPECT_EQ(m.at(7), (std::vector<Tramo>{{0, 2.5}, {7.5, 10}}));
}

TEST(RellenoPoligono, OchoYAgujeroConPuente) {
    // A figure eight fills both lobes.
    const auto ocho = Tramos({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1, 9);
    EXPECT_EQ(ocho.at(2), (std::vector<Tramo>{{0, 2}, {8, 10}}));
    // A ring around an inner ring through a two-way bridge leaves the inside empty.
    const auto anillo = Tramos({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}, {10, 15}, {10, 20}, {20, 20}, {20, 10},
                                {10, 10}, {10, 15}, {0, 15}},
                               1, 29);
    EXPECT_EQ(anillo.at(12), (std::vector<Tramo>{{0, 10}, {20, 30}}));
    EXPECT_EQ(anillo.at(25), (std::vector<Tramo>{{0, 30}}));
}

TEST(RellenoPoligono, EntradasSinRelleno) {
    clMath mat;
    int llamadas = 0;
    auto cuenta = [&](double, double, double) { ++llamadas; };
    auto todo = [](double&, double&) { return true; };
    std::vector<PuntoXY> p = {{0, 0}, {10, 0}, {0, 0}};
    RellenaPorFilas(mat, std::span<const PuntoXY>(p), 0, 10, 1, todo, cuenta);
    std::vector<PuntoXY> q = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    RellenaPorFilas(mat, std::span<const PuntoXY>(q), 0, 10, 0, todo, cuenta);
    RellenaPorFilas(mat, std::span<const PuntoXY>(q), 0, INFINITY, 1, todo, cuenta);
    RellenaPorFilas(mat, std::span<const PuntoXY>(q), 0, 1e12, 1e-6, todo, cuenta);
    EXPECT_EQ(llamadas, 0);
}

TEST(RellenoPoligono, ParidadDeLaFilaIgualQueLaPruebaDeInterior) {
    // A self-crossing ring with coordinates off the row grid: every span the
    // fill draws has its midpoint inside by the full test, and no other span does.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> d(0.0, 100.0);
    std::vector<PuntoXY> p;
    for (int i = 0; i < 40; ++i) p.push_back({d(azar), d(azar)});
    p.push_back(p[0]);
    clMath mat;
    int dibujados = 0, comprobados = 0;
    RellenaPorFilas(
        mat, std::span<const PuntoXY>(p), 0.37, 99.5, 0.73,
        [&](double& a, double& b) {
            ++comprobados;
            return a < b;
        },
        [&](double a, double b, double y) {
            ++dibujados;
            EXPECT_TRUE(mat.PuntoDentroPoligono(a + (b - a) / 2, y, static_cast<std::int32_t>(p.size()), p));
        });
    // Spans not drawn are outside.
    std::vector<double> cortes;
    int fuera = 0;
    for (double y = 0.37; y <= 99.5; y += 0.73) {
        cortes.clear();
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            const PuntoXY &a = p[i], &b = p[i + 1];
            if ((y - a.Y) * (y - b.Y) < 0) cortes.push_back((y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X);
        }
        std::sort(cortes.begin(), cortes.end());
        for (std::size_t k = 0; k + 1 < cortes.size(); ++k)
            if (!mat.PuntoDentroPoligono((cortes[k] + cortes[k + 1]) / 2, y, static_cast<std::int32_t>(p.size()), p))
                ++fuera;
    }
    EXPECT_GT(dibujados, 100);
    EXPECT_EQ(dibujados + fuera, comprobados);
}

TEST(RellenoPoligono, LasFilasLeenSoloLosLadosQueLasAlcanzanConElMismoResultado) {
    // Seeded random rings on a grid of half rows (vertices on rows,
    // horizontal sides, repeated points) filled with several row steps; the
    // spans are those of the plain rule that reads every side on every row.
    std::mt19937 azar(2026);
    std::uniform_int_distribution<int> rejilla(0, 40), lados(3, 60);
    clMath mat;
    auto todo = [](double& a, double& b) { return a < b; };
    for (int k = 0; k < 40; ++k) {
        std::vector<PuntoXY> p;
        for (int i = lados(azar); i > 0; --i) p.push_back({rejilla(azar) * 0.5, rejilla(azar) * 0.5});
        p.push_back(p.front());
        for (const double paso : {0.5, 1.0, 0.37}) {
            std::vector<std::tuple<double, double, double>> hechos, esperados;
            RellenaPorFilas(mat, std::span<const PuntoXY>(p), 0, 20, paso, todo,
                            [&](double a, double b, double y) { hechos.emplace_back(y, a, b); });
            for (double y = 0; y <= 20; y += paso) {
                std::vector<double> cortes;
                bool porVertice = false;
                for (std::size_t i = 0; i + 1 < p.size(); ++i) {
                    const PuntoXY &a = p[i], &b = p[i + 1];
                    if (a.Y == y || b.Y == y) porVertice = true;
                    if (a.Y == b.Y) continue;
                    const double x = y == a.Y ? a.X : y == b.Y ? b.X : (y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X;
                    if (mat.PuntoEnSegmento(a.X, a.Y, b.X, b.Y, x, y)) cortes.push_back(x);
                }
                std::sort(cortes.begin(), cortes.end());
                for (std::size_t c = 0; c + 1 < cortes.size(); ++c) {
                    double x1 = cortes[c], x2 = cortes[c + 1];
                    if (!todo(x1, x2)) continue;
                    const double xm = x1 + (x2 - x1) * 0.5;
                    const bool dentro = porVertice ? mat.PuntoDentroPoligono(xm, y, static_cast<std::int32_t>(p.size()), p)
                                                   : c % 2 == 0;
                    if (dentro) esperados.emplace_back(y, x1, x2);
                }
            }
            ASSERT_EQ(hechos, esperados) << "anillo " << k << " paso " << paso;
            if (paso == 0.5) {
                EXPECT_FALSE(hechos.empty()) << k;
            }
        }
    }
}
