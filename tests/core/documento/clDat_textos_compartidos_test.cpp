// The shared-name table behind sheet codes and cadastral references: one
// entry per name whatever its letter case, found through its index as a walk
// from the first entry would find it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// The entry a walk from entry 0 finds for a name, letter case aside (-1: none).
std::int32_t BuscaLineal(const TablaDoc<std::string>& t, const std::string& nombre) {
    const std::string buscado = defGeneral::Mayusculas(nombre);
    for (std::int32_t i = 0; i <= t.Ultimo && t.Valido(i); ++i)
        if (defGeneral::Mayusculas(t.Datos[static_cast<std::size_t>(i)]) == buscado) return i;
    return -1;
}

std::int32_t Centroide(DocumentoPrueba& d, const std::string& referencia, double x) {
    cldGElto e;
    e.Codigo("PMUC");
    e.Tipo(303);
    e.Centroide(1540);
    e.Estilo(44);
    e.Rotulo("7");
    e.RefCat(referencia);
    e.X0 = x;
    return d.Alta(e);
}

// Every name used once, whatever the case, and each element reading its own.
void CompruebaTabla(DocumentoPrueba& d, const std::vector<std::string>& nombres) {
    const auto& t = AccesoDocumento::Nombres(*d);
    for (std::int32_t i = 0; i <= t.Ultimo; ++i)
        EXPECT_EQ(BuscaLineal(t, t.Datos[static_cast<std::size_t>(i)]), i) << "repetido " << t.Datos[i];
    for (const auto& n : nombres) EXPECT_GE(BuscaLineal(t, n), 0) << n;
    std::size_t k = 0;
    for (bool h = d->PrimerElto(); h; h = d->SiguienteElto(), ++k) {
        ASSERT_LT(k, nombres.size());
        EXPECT_EQ(defGeneral::Mayusculas(d->LeeElto().RefCat()), defGeneral::Mayusculas(nombres[k]));
    }
    EXPECT_EQ(k, nombres.size());
}

}  // namespace

TEST(TextosCompartidos, OneEntryPerNameThroughAddsReopeningUndoAndRedo) {
    DocumentoPrueba d;
    d.Codigo("PMUC", 303, EnPantalla, 1540);
    const std::vector<std::string> primeros = {"12345A12312345", "12345b12312345", "12345a12312345",
                                               "99999Z99999999", "12345B12312345"};
    std::vector<std::string> todos;
    for (const auto& n : primeros) {
        Centroide(d, n, 1);
        todos.push_back(n);
    }
    CompruebaTabla(d, todos);
    EXPECT_EQ(AccesoDocumento::Nombres(*d).Ultimo, 2);

    d.GuardaYReabre();
    Centroide(d, "99999z99999999", 2);
    Centroide(d, "55555C55555555", 3);
    todos.push_back("99999z99999999");
    todos.push_back("55555C55555555");
    CompruebaTabla(d, todos);
    EXPECT_EQ(AccesoDocumento::Nombres(*d).Ultimo, 3);

    d->IniciaDeshacer();
    d->PuntoDeshacer();
    Centroide(d, "77777D77777777", 4);
    double x = 0, y = 0;
    ASSERT_TRUE(d->Deshacer(x, y));
    CompruebaTabla(d, todos);
    ASSERT_TRUE(d->Rehacer(x, y));
    Centroide(d, "77777d77777777", 5);
    todos.push_back("77777D77777777");
    todos.push_back("77777d77777777");
    CompruebaTabla(d, todos);
    EXPECT_EQ(AccesoDocumento::Nombres(*d).Ultimo, 4);
}

TEST(TextosCompartidos, ManyNamesAndATableThatAlreadyRepeatsOne) {
    DocumentoPrueba d;
    d.Codigo("PMUC", 303, EnPantalla, 1540);
    // A table as a file may hold it: the same name twice; the first entry
    // is the one a walk finds, so new elements take it.
    auto& t = AccesoDocumento::Nombres(*d);
    for (const char* n : {"00000A00000000", "00000a00000000"}) t.Datos[static_cast<std::size_t>(t.TomaEntrada())] = n;
    std::vector<std::string> todos;
    for (int i = 0; i < 1500; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "%05d%c%08d", i % 500, i < 500 ? 'A' : 'a', i % 500);
        Centroide(d, n, i);
        todos.push_back(n);
    }
    EXPECT_EQ(t.Ultimo, 500);
    std::size_t k = 0;
    for (bool h = d->PrimerElto(); h; h = d->SiguienteElto(), ++k)
        EXPECT_EQ(d->LeeElto().RefCat(), t.Datos[static_cast<std::size_t>(BuscaLineal(t, todos[k]))]) << todos[k];
    EXPECT_EQ(k, todos.size());
    d->PrimerElto();
    EXPECT_EQ(d->LeeElto().RefCat(), "00000A00000000");
}
