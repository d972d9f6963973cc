#include <gtest/gtest.h>

#include "streets/RegElin.h"

namespace {
TablaElin ConNumeros(const std::vector<std::int32_t>& numeros) {
    TablaElin t;
    for (std::int32_t n : numeros) t.Registros[static_cast<std::size_t>(t.AñadeRegistro())].Numero = n;
    return t;
}
}  // namespace

TEST(TablaElin, CreceDe64EnCuandoElUltimoAlcanzaLaCapacidad) {
    TablaElin t;
    EXPECT_EQ(t.Registros.size(), 64u);
    for (int i = 0; i < 62; ++i) t.AñadeRegistro();
    EXPECT_EQ(t.UltimoElin, 61);
    EXPECT_EQ(t.CapacidadElin, 62);
    EXPECT_EQ(t.AñadeRegistro(), 62);  // the 63rd entry
    EXPECT_EQ(t.CapacidadElin, 126);
    EXPECT_EQ(t.Registros.size(), 128u);
    for (int i = 0; i < 64; ++i) t.AñadeRegistro();
    EXPECT_EQ(t.CapacidadElin, 190);
    EXPECT_EQ(t.Registros.size(), 192u);
    EXPECT_LT(t.UltimoElin, t.CapacidadElin);
}

TEST(TablaElin, SiguienteElinSaltaBorradasYDaLaVuelta) {
    const TablaElin t = ConNumeros({5, -1, 8, -1});
    struct Caso {
        std::int32_t desde, esperado;
    } casos[] = {{-1, 0}, {0, 2}, {1, 2}, {2, 0}, {3, 0}};
    for (const Caso& c : casos) EXPECT_EQ(t.SiguienteElin(c.desde), c.esperado) << c.desde;
    EXPECT_EQ(ConNumeros({-1, -1}).SiguienteElin(-1), -1);
    EXPECT_EQ(TablaElin{}.SiguienteElin(-1), -1);
}

TEST(TablaElin, ListaElinDaLasVivasEnOrdenDeHuecoConDosDeMas) {
    std::vector<RegElin> l;
    EXPECT_EQ(ConNumeros({30, -1, 10, -1, 20}).ListaElin(l), 3);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].Numero, 30);
    EXPECT_EQ(l[1].Numero, 10);
    EXPECT_EQ(l[2].Numero, 20);
    EXPECT_EQ(l[3], RegElin{});
    EXPECT_EQ(l[4], RegElin{});
    EXPECT_EQ(TablaElin{}.ListaElin(l), 0);
    EXPECT_EQ(l.size(), 2u);
}

TEST(TablaElin, IndiceNumeroNoEncuentraBorradasNiElHuecoExcluido) {
    const TablaElin t = ConNumeros({4, -1, 9});
    EXPECT_EQ(t.IndiceNumero(9), 2);
    EXPECT_EQ(t.IndiceNumero(9, 2), -1);
    EXPECT_EQ(t.IndiceNumero(-1), -1);
    EXPECT_EQ(t.IndiceNumero(0), -1);
    EXPECT_EQ(t.IndiceNumero(5), -1);
}
