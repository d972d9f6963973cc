// The running report text of a long run.
#include <gtest/gtest.h>

#include <string>

#include "core/calculo/InformeCalculo.h"

TEST(TextoConLinea, RecortaPasadosLos24999Caracteres) {
    EXPECT_EQ(TextoConLinea("a\r\n", "b"), "a\r\nb\r\n");
    const std::string largo(24999, 'x');
    EXPECT_EQ(TextoConLinea(largo, "z"), largo + "z\r\n");
    // 25000 characters, the first 5000 of them "ñ" (two bytes each): the cut
    // counts characters and keeps whole ones.
    const std::string texto = [] {
        std::string t;
        for (int i = 0; i < 5000; ++i) t += "ñ";
        return t + std::string(20000, 'y');
    }();
    EXPECT_EQ(TextoConLinea(texto, "fin"), std::string(20000, 'y') + "fin\r\n");
    std::string mezcla;
    for (int i = 0; i < 25000; ++i) mezcla += "é";
    const std::string r = TextoConLinea(mezcla, "");
    EXPECT_EQ(r.size(), 20000u * 2 + 2);
    EXPECT_EQ(r.substr(0, 2), "é");
}

TEST(TextoConLinea, TopeDado) {
    struct Caso {
        std::string texto;
        TopeTexto tope;
        std::string esperado;
    };
    const Caso casos[] = {
        {"abcdef", {6, 2}, "abcdefX\r\n"},
        {"abcdefg", {6, 2}, "fgX\r\n"},
        {"ññññ", {3, 2}, "ññX\r\n"},
        {"abc", {2, 5}, "abcX\r\n"},  // a cap below what stays keeps it all
    };
    for (const auto& c : casos) EXPECT_EQ(TextoConLinea(c.texto, "X", c.tope), c.esperado) << c.texto;
}

