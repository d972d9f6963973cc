#include <gtest/gtest.h>

#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/qt/FuentesImpresoraQt.h"

// The font list built from the families of Qt's font database.
TEST(FuentesImpresoraQt, ListaDeFuentesDesdeQt) {
    FuentesImpresoraQt qt;
    const std::vector<std::string> familias = qt.Familias();
    EXPECT_FALSE(familias.empty());
    InstalaFuentesImpresora(&qt);
    EXPECT_EQ(defGraf::RecargaFuentes(), 164);
    const auto& lista = defGraf::GFuentes();
    EXPECT_TRUE(lista[0].Estado);
    // With the Liberation fonts installed, the Windows names that they stand
    // for are available.
    bool liberation = false;
    for (const auto& f : familias) liberation = liberation || f == "Liberation Sans";
    if (liberation) {
        EXPECT_TRUE(lista[8].Estado);
        std::string nombre = "ARIAL";
        std::int16_t numero = -1;
        EXPECT_TRUE(defGraf::BuscaFuente(nombre, numero));
        EXPECT_EQ(numero, 8);
    }
    // An entry named like an installed family is available.
    for (std::size_t i = 1; i < lista.size(); ++i) {
        bool instalada = false;
        for (const auto& f : familias) instalada = instalada || defGeneral::IgualesSinMayusculas(f, lista[i].Nombre);
        if (instalada) {
            EXPECT_TRUE(lista[i].Estado) << lista[i].Nombre;
        }
    }
    InstalaFuentesImpresora(nullptr);
    defGraf::RecargaFuentes();
}
