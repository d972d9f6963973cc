#include "analysis/VecinosPuntos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Every point's neighbours against the comparison of every pair.
void ComparaConTodos(const VectorGrande<PuntoXY>& p, double d) {
    VecinosPuntos v;
    v.Calcula(p, d);
    ASSERT_EQ(v.Cuenta(), p.size());
    const auto n = static_cast<std::int32_t>(p.size());
    for (std::int32_t i = 0; i < n; ++i) {
        std::vector<std::int32_t> esperados;
        const PuntoXY& a = p[static_cast<std::size_t>(i)];
        for (std::int32_t j = 0; j < n; ++j) {
            const PuntoXY& b = p[static_cast<std::size_t>(j)];
            if (j != i && std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y) &&
                std::fabs(a.X - b.X) <= d && std::fabs(a.Y - b.Y) <= d)
                esperados.push_back(j);
        }
        std::vector<std::int32_t> dados(v.begin(i), v.end(i));
        std::sort(dados.begin(), dados.end());
        ASSERT_EQ(dados, esperados) << "punto " << i << " (" << a.X << ", " << a.Y << "), distancia " << d;
    }
}

}  // namespace

// Points in clusters at ground coordinates (ends shared by several lines,
// ends just inside and just outside the distance on each axis, exact
// repeats), scattered points, points on cell edges, far-off and non-finite
// points: the neighbours are exactly those of comparing every pair.
TEST(VecinosPuntos, IgualQueCompararTodosLosPares) {
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> lejos(0, 50), cerca(-0.0006, 0.0006);
    const double d = 0.00045;
    VectorGrande<PuntoXY> p;
    for (int k = 0; k < 300; ++k) {
        const double x = 400000 + lejos(azar), y = 4500000 + lejos(azar);
        p.push_back({x, y});
        for (int m = azar() % 4; m > 0; --m) p.push_back({x + cerca(azar), y + cerca(azar)});
        if (k % 7 == 0) p.push_back({x, y});
        if (k % 11 == 0) p.push_back({x + d, y - d});  // on the square's corner: a neighbour
        if (k % 13 == 0) p.push_back({x + 2 * d, y});  // the width of a cell away
    }
    for (int k = 0; k < 40; ++k) p.push_back({400000 + k * 2 * d, 4500000});  // along cell edges
    p.push_back({1e12, -1e12});
    p.push_back({1e12 + d / 2, -1e12});
    p.push_back({std::numeric_limits<double>::quiet_NaN(), 4500000});
    p.push_back({400000, std::numeric_limits<double>::infinity()});
    std::shuffle(p.begin(), p.end(), azar);
    for (double distancia : {d, 0.0, 0.01, 3.0}) ComparaConTodos(p, distancia);
}

TEST(VecinosPuntos, ConjuntosPequeños) {
    ComparaConTodos({}, 1);
    ComparaConTodos({{5, 5}}, 1);
    ComparaConTodos({{0, 0}, {0, 0}, {0, 0}}, 0);
    ComparaConTodos({{-1, -1}, {-1, -1}, {1, 1}}, 0.5);
}
