#include "core/geometria/IndiceCajas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace {

bool Tocan(const CajaIndice& a, const CajaIndice& b) {
    return a.XMin <= b.XMax && b.XMin <= a.XMax && a.YMin <= b.YMax && b.YMin <= a.YMax;
}

std::vector<std::int32_t> Ordena(std::vector<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

double DistanciaCaja(double x, double y, const CajaIndice& c) {
    const double dx = std::max({c.XMin - x, 0.0, x - c.XMax});
    const double dy = std::max({c.YMin - y, 0.0, y - c.YMax});
    return std::hypot(dx, dy);
}

}  // namespace

// Random boxes of very different sizes (points, segments, long thin boxes,
// boxes wider than everything), inserted, moved and removed in random order:
// every query answers exactly what a comparison with every box answers.
TEST(IndiceCajas, ConsultaIgualQueRecorrerTodas) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> pos(-50, 50);
    std::uniform_int_distribution<int> clase(0, 4);
    auto cajaAzar = [&] {
        const double x = pos(azar), y = pos(azar);
        switch (clase(azar)) {
        case 0: return CajaIndice{x, y, x, y};
        case 1: return CajaIndice{x, y, x + 0.3, y + 0.2};
        case 2: return CajaIndice{x, y, x + 40, y + 0.01};
        case 3: return CajaIndice{x + 5, y + 5, x, y};  // corners in the other order
        default: return CajaIndice{-1000, y, 1000, y + 1};
        }
    };
    for (double celda : {0.01, 1.0, 500.0}) {
        IndiceCajas indice(celda);
        std::map<std::int32_t, CajaIndice> modelo;
        for (int paso = 0; paso < 4000; ++paso) {
            const std::int32_t id = static_cast<std::int32_t>(azar() % 600);
            if (azar() % 5 == 0) {
                EXPECT_EQ(indice.Quita(id), modelo.erase(id) == 1);
            } else {
                CajaIndice c = cajaAzar();
                ASSERT_TRUE(indice.Inserta(id, c));
                modelo[id] = {std::min(c.XMin, c.XMax), std::min(c.YMin, c.YMax), std::max(c.XMin, c.XMax),
                              std::max(c.YMin, c.YMax)};
            }
            if (paso % 20 != 0) continue;
            ASSERT_EQ(indice.Tamaño(), modelo.size());
            const CajaIndice q = cajaAzar();
            const CajaIndice qo{std::min(q.XMin, q.XMax), std::min(q.YMin, q.YMax), std::max(q.XMin, q.XMax),
                                std::max(q.YMin, q.YMax)};
            std::vector<std::int32_t> esperado, obtenido;
            for (const auto& [i, c] : modelo)
                if (Tocan(c, qo)) esperado.push_back(i);
            indice.Consulta(q, obtenido);
            ASSERT_EQ(Ordena(obtenido), esperado) << "celda " << celda << " paso " << paso;
        }
    }
}

// Boxes that only touch the query at an edge or a corner are found, also when
// the shared coordinate lies exactly on a cell boundary.
TEST(IndiceCajas, ContactoEnBordeYEsquina) {
    IndiceCajas indice(1.0);
    indice.Inserta(1, {0, 0, 1, 1});
    indice.Inserta(2, {2, 2, 3, 3});
    indice.Inserta(3, {1, 1, 1, 1});  // a point on a cell corner
    indice.Inserta(4, {1.0000001, 0, 2, 1});
    std::vector<std::int32_t> ids;
    indice.Consulta({1, 1, 2, 2}, ids);
    EXPECT_EQ(Ordena(ids), (std::vector<std::int32_t>{1, 2, 3, 4}));
    ids.clear();
    indice.Consulta({-1, -1, -0.5, -0.5}, ids);
    EXPECT_TRUE(ids.empty());
}

TEST(IndiceCajas, RechazaLoQueNoEsFinitoOIdNegativo) {
    IndiceCajas indice(1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(indice.Inserta(-1, {0, 0, 1, 1}));
    EXPECT_FALSE(indice.Inserta(0, {nan, 0, 1, 1}));
    EXPECT_FALSE(indice.Inserta(0, {0, 0, inf, 1}));
    EXPECT_EQ(indice.Tamaño(), 0u);
    // Coordinates near the end of the doubles' range still work.
    ASSERT_TRUE(indice.Inserta(5, {-1e300, -1e300, 1e300, 1e300}));
    ASSERT_TRUE(indice.Inserta(6, {1e7, 1e7, 1e7 + 0.01, 1e7 + 0.01}));
    std::vector<std::int32_t> ids;
    indice.Consulta({1e7, 1e7, 1e7, 1e7}, ids);
    EXPECT_EQ(Ordena(ids), (std::vector<std::int32_t>{5, 6}));
    ids.clear();
    indice.Consulta({nan, 0, 1, 1}, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(indice.Quita(7));
    EXPECT_TRUE(indice.Quita(5));
    EXPECT_FALSE(indice.Contiene(5));
}

// The nearest boxes: at least n, nearest first, ties by id, and nothing
// nearer left out; compared with sorting every box by its distance.
TEST(IndiceCajas, CercanosIgualQueOrdenarTodas) {
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> pos(-1000, 1000);
    IndiceCajas indice(0.5);
    std::map<std::int32_t, CajaIndice> modelo;
    for (std::int32_t id = 0; id < 300; ++id) {
        const double x = pos(azar), y = pos(azar);
        const double w = (id % 3) * 2.0;
        modelo[id] = {x, y, x + w, y + w};
        indice.Inserta(id, modelo[id]);
    }
    indice.Inserta(300, {5, 5, 5, 5});  // two boxes at the same distance
    indice.Inserta(301, {5, 5, 5, 5});
    modelo[300] = modelo[301] = {5, 5, 5, 5};
    for (int prueba = 0; prueba < 50; ++prueba) {
        const double x = prueba == 0 ? 5 : pos(azar), y = prueba == 0 ? 5 : pos(azar);
        const std::size_t n = 1 + azar() % 7;
        std::vector<std::pair<double, std::int32_t>> todas;
        for (const auto& [i, c] : modelo) todas.emplace_back(DistanciaCaja(x, y, c), i);
        std::sort(todas.begin(), todas.end());
        std::vector<std::int32_t> esperado;
        for (std::size_t i = 0; i < todas.size(); ++i)
            if (i < n || todas[i].first == todas[n - 1].first) esperado.push_back(todas[i].second);
        std::vector<std::int32_t> obtenido;
        indice.Cercanos(x, y, n, obtenido);
        ASSERT_EQ(obtenido, esperado) << "prueba " << prueba;
    }
    std::vector<std::int32_t> todos;
    indice.Cercanos(0, 0, 10000, todos);
    EXPECT_EQ(todos.size(), 302u);
}

// Many cells at once: thousands of points each in a cell of its own (the
// cell table grows several times), then removed in different orders, so
// that removals break probe chains at every place, and put back. After each
// stage every point is found alone in its own tiny query, a wide query
// answers exactly the live ones, and the count follows.
TEST(IndiceCajas, MuchasCeldasQuitadasEnCualquierOrden) {
    struct Caso {
        const char* orden;
        std::function<bool(int)> quita;  // which of the 4 000 points to remove
    };
    const Caso casos[] = {
        {"la primera mitad", [](int k) { return k < 2000; }},
        {"la segunda mitad", [](int k) { return k >= 2000; }},
        {"una de cada tres", [](int k) { return k % 3 == 0; }},
        {"todas", [](int) { return true; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        IndiceCajas indice(1e-3);
        auto punto = [](int k) {
            const double x = (k % 64) * 0.0107 - 0.3, y = (k / 64) * 0.0093 - 0.3;
            return CajaIndice{x, y, x, y};
        };
        for (int k = 0; k < 4000; ++k) ASSERT_TRUE(indice.Inserta(k, punto(k)));
        std::vector<int> orden(4000);
        for (int k = 0; k < 4000; ++k) orden[static_cast<std::size_t>(k)] = k;
        std::shuffle(orden.begin(), orden.end(), std::mt19937(3));
        std::size_t vivos = 4000;
        for (const int k : orden) {
            if (!c.quita(k)) continue;
            ASSERT_TRUE(indice.Quita(k));
            --vivos;
        }
        auto comprueba = [&](auto esVivo) {
            ASSERT_EQ(indice.Tamaño(), vivos);
            std::vector<std::int32_t> ids, esperado;
            for (int k = 0; k < 4000; ++k) {
                ids.clear();
                indice.Consulta(punto(k), ids);
                ASSERT_EQ(ids, esVivo(k) ? std::vector<std::int32_t>{k} : std::vector<std::int32_t>{}) << "punto " << k;
                if (esVivo(k)) esperado.push_back(k);
            }
            ids.clear();
            indice.Consulta({-1, -1, 1, 1}, ids);
            ASSERT_EQ(Ordena(ids), esperado);
        };
        comprueba([&](int k) { return !c.quita(k); });
        // Put back in the reverse order: the freed cells and nodes are reused.
        for (auto it = orden.rbegin(); it != orden.rend(); ++it) {
            if (!c.quita(*it)) continue;
            ASSERT_TRUE(indice.Inserta(*it, punto(*it)));
            ++vivos;
        }
        comprueba([](int) { return true; });
    }
}
