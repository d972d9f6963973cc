/*
 * Tests the table of entries, where a number of -1 marks a deleted slot. It covers growth in
 * blocks of 64 slots, the wrapping search for the next live slot, the list of live entries, lookup
 * by number with one slot excluded, and the cut of texts longer than 65535 bytes. A seeded random
 * run rewrites, copies between and deletes entries, and checks them against a plain vector.
 */
#include <gtest/gtest.h>

#include "streets/RegElin.h"

namespace {
// One slot per number in order; -1 gives a deleted slot.
TablaElin ConNumeros(const std::vector<std::int32_t>& numeros) {
    TablaElin t;
    for (std::int32_t n : numeros) t.PonNumero(static_cast<std::size_t>(t.AñadeRegistro()), n);
    return t;
}
}  // namespace

// The capacity stays two below the slot count. The table grows by 64 slots when an added index
// reaches the capacity: index 62 at the 63rd add gives 126 of 128, and index 126 after 64 more
// gives 190 of 192.
TEST(TablaElin, CreceDe64EnCuandoElUltimoAlcanzaLaCapacidad) {
    TablaElin t;
    EXPECT_EQ(t.Huecos(), 64u);
    for (int i = 0; i < 62; ++i) t.AñadeRegistro();
    EXPECT_EQ(t.UltimoElin, 61);
    EXPECT_EQ(t.CapacidadElin, 62);
    EXPECT_EQ(t.AñadeRegistro(), 62);  // the 63rd entry
    EXPECT_EQ(t.CapacidadElin, 126);
    EXPECT_EQ(t.Huecos(), 128u);
    for (int i = 0; i < 64; ++i) t.AñadeRegistro();
    EXPECT_EQ(t.CapacidadElin, 190);
    EXPECT_EQ(t.Huecos(), 192u);
    EXPECT_LT(t.UltimoElin, t.CapacidadElin);
}

// In {5, -1, 8, -1}, the search from slot 2 or 3 wraps to slot 0. A table with no live slot gives
// -1.
TEST(TablaElin, SiguienteElinSaltaBorradasYDaLaVuelta) {
    const TablaElin t = ConNumeros({5, -1, 8, -1});
    struct Caso {
        std::int32_t desde, esperado;
    } casos[] = {{-1, 0}, {0, 2}, {1, 2}, {2, 0}, {3, 0}};
    for (const Caso& c : casos) EXPECT_EQ(t.SiguienteElin(c.desde), c.esperado) << c.desde;
    EXPECT_EQ(ConNumeros({-1, -1}).SiguienteElin(-1), -1);
    EXPECT_EQ(TablaElin{}.SiguienteElin(-1), -1);
}

// The vector is replaced, not appended to: after five entries, an empty table leaves just the two
// default ones.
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

// The second argument excludes that slot. -1 never matches the deleted slot.
TEST(TablaElin, IndiceNumeroNoEncuentraBorradasNiElHuecoExcluido) {
    const TablaElin t = ConNumeros({4, -1, 9});
    EXPECT_EQ(t.IndiceNumero(9), 2);
    EXPECT_EQ(t.IndiceNumero(9, 2), -1);
    EXPECT_EQ(t.IndiceNumero(-1), -1);
    EXPECT_EQ(t.IndiceNumero(0), -1);
    EXPECT_EQ(t.IndiceNumero(5), -1);
}

// The slots keep their texts in one shared block: entries rewritten longer
// or shorter, copied from another slot of the same table, deleted and added
// again, must read back as a plain vector of entries would hold them, also
// after the block is written anew without the texts no slot uses.
TEST(TablaElin, LasEntradasReescritasSeLeenComoLasGuardadas) {
    TablaElin t;
    std::vector<RegElin> modelo(t.Huecos());
    // Fixed seed, so every run and any failure repeat the same steps.
    std::uint32_t semilla = 12345;
    auto azar = [&](std::uint32_t n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 8) % n;
    };
    // Pieces include an empty string, two-byte and three-byte characters, and a 60-byte run, so
    // texts grow and shrink.
    const std::string piezas[] = {"", "CL", "Ñandú", "Calle de la Peña número ", "€", std::string(60, 'x')};
    auto texto = [&] {
        std::string s;
        for (std::uint32_t k = azar(4); k > 0; --k) s += piezas[azar(6)];
        return s;
    };
    for (int paso = 0; paso < 20000; ++paso) {
        const std::uint32_t que = azar(10);
        // About 3 steps in 10 add an entry. An add is forced while no slot is used, since the
        // picks below need UltimoElin of at least 0.
        if (que < 3 || t.UltimoElin < 0) {
            const RegElin r{static_cast<std::int32_t>(azar(1000)) + 1, static_cast<std::int32_t>(azar(3)), texto(), texto(),
                            texto(), texto()};
            const std::int32_t i = t.AñadeRegistro(r);
            // An add may grow the table, so the model takes the new slot count first.
            modelo.resize(t.Huecos());
            modelo[static_cast<std::size_t>(i)] = r;
            continue;
        }
        // Any used slot, live or deleted, and possibly the same slot as j below.
        const auto i = static_cast<std::size_t>(azar(static_cast<std::uint32_t>(t.UltimoElin) + 1));
        if (que < 7) {
            const RegElin r{static_cast<std::int32_t>(azar(1000)) + 1, 0, texto(), texto(), texto(), texto()};
            t.PonRegistro(i, r);
            modelo[i] = r;
        } else if (que < 9) {
            // Texts taken from another slot of the same table.
            const auto j = static_cast<std::size_t>(azar(static_cast<std::uint32_t>(t.UltimoElin) + 1));
            // The arguments follow the same field order as the model's entry below, so slot j's
            // texts land in other fields of slot i, and its name fills two of them.
            t.PonRegistro(i, t.Numero(j), t.Reserva1(j), t.NombreVia(j), t.CodigoEje(j), t.Siglas(j), t.NombreVia(j));
            const RegElin o = modelo[j];
            modelo[i] = RegElin{o.Numero, o.Reserva1, o.NombreVia, o.CodigoEje, o.Siglas, o.NombreVia};
        } else {
            t.PonNumero(i, -1);
            modelo[i].Numero = -1;
        }
        // Compares every slot at step 0, every 997 steps and at the end.
        if (paso % 997 == 0 || paso == 19999) {
            ASSERT_EQ(t.Huecos(), modelo.size());
            for (std::size_t k = 0; k < modelo.size(); ++k) ASSERT_EQ(t.Registro(k), modelo[k]) << "paso " << paso << ", hueco " << k;
        }
    }
    TablaElin copia;
    // The copy gets the same slot count and counters before each entry is written in, so equality
    // compares like with like.
    copia.VaciaHuecos(t.Huecos());
    copia.UltimoElin = t.UltimoElin;
    copia.CapacidadElin = t.CapacidadElin;
    for (std::size_t k = 0; k < t.Huecos(); ++k) copia.PonRegistro(k, t.Registro(k));
    EXPECT_TRUE(copia == t);
    // Changing only the last text is enough to make the tables unequal.
    copia.PonRegistro(0, t.Numero(0), t.Reserva1(0), t.CodigoEje(0), t.Siglas(0), t.NombreVia(0), "otro");
    EXPECT_FALSE(copia == t);
}

TEST(TablaElin, UnTextoDeMasDe65535BytesSeCortaEnUnCaracter) {
    // "ñ" is two bytes: the 65 535th byte is the first half of one, which
    // goes whole; with one byte in front the cut falls between two.
    struct Caso {
        std::string delante;
        std::size_t largo;
    } casos[] = {{"", 65534}, {"a", 65535}};
    for (const Caso& c : casos) {
        std::string largo = c.delante;
        while (largo.size() < 70000) largo += "ñ";
        TablaElin t;
        t.PonRegistro(0, RegElin{1, 0, "EJE", "CL", largo, ""});
        const std::string_view leido = t.NombreVia(0);
        EXPECT_EQ(leido.size(), c.largo) << c.delante;
        EXPECT_TRUE(leido == std::string_view(largo).substr(0, c.largo)) << c.delante;
        // The cut name does not disturb the other texts of its slot.
        EXPECT_EQ(t.CodigoEje(0), "EJE");
        EXPECT_EQ(t.Siglas(0), "CL");
    }
}
