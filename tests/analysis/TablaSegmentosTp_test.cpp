#include "analysis/TablaSegmentosTp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

SegmentoTp Marca(int i) {
    SegmentoTp s;
    s.Propietario = i;
    return s;
}

// Table order as the owners the test put in.
std::vector<int> Orden(const TablaSegmentosTp& t) {
    std::vector<int> v;
    for (auto n = t.Primero(); n != TablaSegmentosTp::Ninguno; n = t.Siguiente(n)) v.push_back(t[n].Propietario);
    return v;
}

}  // namespace

// Insertions after random entries, many of them after the same entry (which
// forces the order labels to be spread again), and at positions: the table
// order is the one a plain array with insertions gives, and the order test
// agrees with positions for every pair looked at.
TEST(TablaSegmentosTp, OrdenIgualQueUnaListaConInserciones) {
    std::mt19937 azar(3);
    TablaSegmentosTp t;
    std::vector<int> modelo;
    std::vector<TablaSegmentosTp::Nodo> nodoDe;  // by owner
    int siguiente = 0;
    auto nuevo = [&] {
        nodoDe.push_back(TablaSegmentosTp::Ninguno);
        return siguiente++;
    };
    for (int i = 0; i < 50; ++i) {
        const int m = nuevo();
        nodoDe[m] = t.Añade(Marca(m));
        modelo.push_back(m);
    }
    const int fijo = modelo[10];
    for (int paso = 0; paso < 6000; ++paso) {
        const int m = nuevo();
        const int clase = static_cast<int>(azar() % 10);
        if (clase < 5) {
            // Right after the same entry, again and again.
            nodoDe[m] = t.InsertaTras(nodoDe[fijo], Marca(m));
            modelo.insert(std::find(modelo.begin(), modelo.end(), fijo) + 1, m);
        } else if (clase < 9) {
            const int tras = modelo[azar() % modelo.size()];
            nodoDe[m] = t.InsertaTras(nodoDe[tras], Marca(m));
            modelo.insert(std::find(modelo.begin(), modelo.end(), tras) + 1, m);
        } else {
            const auto pos = static_cast<std::int32_t>(azar() % (modelo.size() + 1));
            ASSERT_TRUE(t.InsertaEn(pos, Marca(m)));
            nodoDe[m] = t.Cuenta() - 1;
            modelo.insert(modelo.begin() + pos, m);
        }
        if (paso % 500 == 0) {
            ASSERT_EQ(Orden(t), modelo);
        }
    }
    ASSERT_EQ(Orden(t), modelo);
    for (int k = 0; k < 20000; ++k) {
        const auto a = azar() % modelo.size(), b = azar() % modelo.size();
        ASSERT_EQ(t.Antes(nodoDe[modelo[a]], nodoDe[modelo[b]]), a < b);
    }
    EXPECT_EQ(t.Posicion(nodoDe[modelo[123]]), 123);
    EXPECT_EQ(t.EnPosicion(77), nodoDe[modelo[77]]);
    EXPECT_FALSE(t.InsertaEn(t.Cuenta() + 1, Marca(0)));
    EXPECT_FALSE(t.InsertaEn(-1, Marca(0)));
    EXPECT_EQ(t.InsertaTras(t.Cuenta() + 5, Marca(0)), TablaSegmentosTp::Ninguno);
}
