/*
 * Tests helpers for code-set selector lists. TextoEntrada builds "name - description  [type]"
 * entries, and DatoEntrada packs the name length with the level times 256. NivelEntrada and
 * NombreEntrada undo that packing. MarcaNivel and MarcaTodosNiveles decide which entries are
 * marked for a level, and MascaraInicial picks the selector's starting mask from a mode.
 */
#include "codes/ConjuntosCodigos.h"

#include <gtest/gtest.h>

using namespace conjuntos;

TEST(ConjuntosCodigos, EntradaDeUnCodigo) {
    RegCodigo r;
    r.Nombre = " AÑO   ";
    r.Descripcion = "Año de obra  ";
    r.Tipo = 303;
    r.Estilo = 1540;
    r.Nivel = 12;
    const std::string texto = TextoEntrada(r);
    // The name loses its surrounding spaces, while the description keeps its trailing ones.
    EXPECT_EQ(texto, "AÑO - Año de obra  [Centroide Parcela MUC]");
    const std::int32_t dato = DatoEntrada(r);
    EXPECT_EQ(dato, 3 + 12 * 256) << "the name's length counts characters";
    // For example, 3 + 12 * 256 = 3075, and dividing back gives level 12.
    EXPECT_EQ(NivelEntrada(dato), 12);
    // The name is recovered by taking as many characters as the packed length from the start of
    // the text.
    EXPECT_EQ(NombreEntrada(texto, dato), "AÑO");
    r.Tipo = 202;
    EXPECT_EQ(TextoEntrada(r), "AÑO - Año de obra  [Curva nivel]");
}

TEST(ConjuntosCodigos, ReglasDeNivel) {
    const struct {
        const char* texto;
        std::int32_t nivel, n;
        bool marca;
    } casos[] = {
        {"L - l  [Línea 2D]", 5, 5, true},         {"L - l  [Línea 2D]", 8999, 5, true},
        {"L - l  [Línea 2D]", 9000, 5, false},     {"L - l  [Línea 2D]", 4, 5, false},
        {"C - c  [Centroide General Rotulando]", 6, 5, false},
        {"C - c  [Centroide General Rotulando]", 5, 5, true},
        {"L - l  [Línea 2D]", 9500, 9500, true},   {"L - l  [Línea 2D]", 9999, 9500, true},
        {"L - l  [Línea 2D]", 9499, 9500, false},  {"C - c  [Centroide General Rotulando]", 9501, 9500, false},
        {"X - Centroide de obra  [Línea 2D]", 7, 5, false},
    };
    // A line entry is marked for levels from n up to 8999, and from 9500 up to 9999 when n is
    // 9500. A Centroide entry is marked only at exactly n. The last case, a line entry whose
    // description contains "Centroide", is not marked at 7 with n 5.
    for (const auto& c : casos) EXPECT_EQ(MarcaNivel(c.texto, c.nivel, c.n), c.marca) << c.texto << " " << c.nivel;
    // Marking all levels holds for 1 to 8999, but not for 0 or 9000.
    for (auto [nivel, marca] : {std::pair{0, false}, {1, true}, {8999, true}, {9000, false}})
        EXPECT_EQ(MarcaTodosNiveles(nivel), marca) << nivel;
}

TEST(ConjuntosCodigos, OpcionInicialDelSelector) {
    const std::pair<std::int16_t, std::int16_t> casos[] = {
        {0, 0}, {0x3F00, 0x1000}, {0x0001, 0}, {0x4000, 0x4000}, {0x0600, 0x0200}, {0x2800, 0x2000}};
    // In these cases the low byte of the mode never matters: 0x0001 gives 0.
    for (const auto& [modo, mascara] : casos) EXPECT_EQ(MascaraInicial(modo), mascara) << modo;
    // The mode list has eight entries, and the last editable entry is the locked-codes option.
    EXPECT_EQ(Modos().size(), 8u);
    EXPECT_STREQ(Editables().back().Texto, "Códigos Bloqueados");
}
