/*
 * Tests the text helpers: conversion between the program's UTF-8 text and DOS or Windows-1252
 * codes, ASCII character checks, splitting lists and dotted labels, the command-line argument, the
 * lettered list of pairs, random numbers and waiting. DeAnsi and AAnsi let expected bytes be
 * written as Windows-1252 codes.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "tests/support/Pruebas.h"

using namespace defGeneral;

namespace {
// The program's text of a string of Windows-1252 bytes, and back.
std::string DeAnsi(const std::string& bytes) { return AnsiAUtf8(bytes); }
std::string AAnsi(const std::string& texto) { return Utf8AAnsi(texto); }
}  // namespace

// Each pair maps a DOS code to its Windows-1252 code. The input is built from the DOS byte read as
// Windows-1252, so it passes through the conversion to program text first.
TEST(OemAAnsi, TablaCompletaYCodigosFueraDeTabla) {
    const std::pair<int, int> tabla[] = {
        {128, 199}, {129, 252}, {130, 233}, {133, 224}, {135, 231}, {138, 232}, {141, 236}, {144, 201},
        {149, 242}, {151, 249}, {154, 220}, {156, 163}, {160, 225}, {161, 237}, {162, 243}, {163, 250},
        {164, 241}, {165, 209}, {166, 170}, {167, 186}, {168, 191}, {173, 161}};
    for (auto [oem, ansi] : tabla) {
        std::string t = DeAnsi(std::string(1, static_cast<char>(oem)));
        OemAAnsi(t);
        EXPECT_EQ(AAnsi(t), std::string(1, static_cast<char>(ansi))) << oem;
    }
    // A TAB becomes a blank; code 131 is not in the table and stays.
    std::string t = DeAnsi(std::string("a\tb\x83", 4));
    OemAAnsi(t);
    EXPECT_EQ(AAnsi(t), "a b\x83");
    // A character with no Windows-1252 code counts as "_"; invalid UTF-8 too.
    t = "x→y\xFF";
    OemAAnsi(t);
    EXPECT_EQ(t, "x_y_");
    t.clear();
    OemAAnsi(t);
    EXPECT_EQ(t, "");
}

// Accented capitals lose their accent going to DOS, except Ñ, which becomes 0xA5. Lower-case
// accented letters and the symbols get their own DOS codes.
TEST(AnsiAOem, TablaYMayusculasSinAcento) {
    struct Caso {
        const char* texto;  // program text
        const char* oem;    // DOS bytes, as Windows-1252 codes
    };
    const Caso casos[] = {
        {"ÁÉÍÓÚÑ", "AEIOU\xA5"},
        {"ÀÈÌÒÙ", "AEIOU"},
        {"ÇÜçüñ", "\x80\x9A\x87\x81\xA4"},
        {"€£¡¿ªº", "\xEE\x9C\xAD\xA8\xA6\xA7"},
        {"àáèéìíòóùú", "\x85\xA0\x8A\x82\x8D\xA1\x95\xA2\x97\xA3"},
        {"Plaza Mayor, 1", "Plaza Mayor, 1"},
    };
    for (const auto& c : casos) {
        std::string t = c.texto;
        AnsiAOem(t);
        EXPECT_EQ(AAnsi(t), c.oem) << c.texto;
    }
    // Back to Windows codes, the accents of the capitals stay lost.
    std::string t = "ÁÉÍÓÚÑ";
    AnsiAOem(t);
    OemAAnsi(t);
    // Only Ñ comes back, because it alone had a DOS code.
    EXPECT_EQ(t, "AEIOUÑ");
    // Lower-case Spanish survives the round trip.
    t = "año, pingüino, acción, ¿qué?";
    AnsiAOem(t);
    OemAAnsi(t);
    EXPECT_EQ(t, "año, pingüino, acción, ¿qué?");
}

TEST(TextoCaracteres, PruebasYFiltroAscii) {
    EXPECT_TRUE(EsAlfanumerico("Abc123"));
    // Only ASCII letters and digits count, so "ñ" fails, and an empty text fails both checks.
    EXPECT_FALSE(EsAlfanumerico("año"));
    EXPECT_FALSE(EsAlfanumerico(""));
    EXPECT_FALSE(EsAlfanumerico(" a"));
    EXPECT_EQ(FiltraAlfanumerico("a-ñ_1"), "a1");
    EXPECT_EQ(FiltraAlfanumerico(""), "");
    // Invalid bytes and both bytes of a multi-byte character are dropped, not kept halfway.
    EXPECT_EQ(FiltraAlfanumerico("\xFF\xC3z"), "z");
    EXPECT_TRUE(EsNumerico("0123"));
    EXPECT_FALSE(EsNumerico(""));
    EXPECT_FALSE(EsNumerico("12.5"));
    EXPECT_FALSE(EsNumerico(" 1"));
}

// Leading blanks and the separators ; . , : are removed and trailing blanks are trimmed. The
// return value is the new length, and a separator inside the text stays: " :: a:b " gives "a:b",
// length 3.
TEST(QuitaSeparadoresIniciales, RecortaYQuita) {
    struct Caso {
        const char* entrada;
        const char* salida;
        int largo;
    };
    const Caso casos[] = {
        {" ; x ", "x", 1}, {",", "", 0},     {"   ", "", 0},       {";.,: ", "", 0},
        {"ab c", "ab c", 4}, {".,ñu", "ñu", 2}, {" :: a:b ", "a:b", 3},
    };
    for (const auto& c : casos) {
        std::string t = c.entrada;
        EXPECT_EQ(QuitaSeparadoresIniciales(t), c.largo) << c.entrada;
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

// Items are split at , ; . and :, with blanks around them trimmed. A tab inside an item stays, and
// empty items are dropped, so ",a,,b" gives two items.
TEST(DivideLista, SeparadoresYCrecimiento) {
    struct Caso {
        const char* texto;
        std::vector<std::string> items;
    };
    const Caso casos[] = {
        {"a, b;c", {"a", "b", "c"}},
        {",a,,b", {"a", "b"}},
        {"1.5", {"1", "5"}},
        {"   ", {}},
        {"", {}},
        {"uno", {"uno"}},
        {" calle\tmayor : 12 ", {"calle\tmayor", "12"}},
        {"a,", {"a"}},
    };
    for (const auto& c : casos) {
        // "viejo" shows that old content is replaced. After the call the list holds at least 128
        // entries, and the entry just past the items is empty.
        std::vector<std::string> lista{"viejo"};
        const int n = DivideLista(c.texto, lista);
        ASSERT_EQ(n, static_cast<int>(c.items.size())) << c.texto;
        EXPECT_GE(lista.size(), 128u);
        for (int i = 0; i < n; ++i) EXPECT_EQ(lista[i], c.items[i]) << c.texto;
        EXPECT_EQ(lista[n], "");
    }
    std::string largo;
    // 200 items with alternating separators, so the list must grow past 128.
    for (int i = 0; i < 200; ++i) largo += "w" + std::to_string(i) + (i % 2 ? ", " : ";");
    std::vector<std::string> lista;
    ASSERT_EQ(DivideLista(largo, lista), 200);
    EXPECT_GE(lista.size(), 200u);
    EXPECT_EQ(lista[0], "w0");
    EXPECT_EQ(lista[127], "w127");
    EXPECT_EQ(lista[199], "w199");
}

// The first block ends at the first run of . or :, which becomes sep; b2 runs to the next run, and
// resto follows it. "A.B..:C" skips the whole "..:" run. An empty first block returns false and
// clears every output, even though each started as "x".
TEST(DivideTextoPuntos, BloquesDeRotulos) {
    struct Caso {
        const char* texto;
        bool resultado;
        const char *b1, *sep, *b2, *resto;
    };
    const Caso casos[] = {
        {"12.5", true, "12", ".", "5", ""},
        {"A:B.C", true, "A", ":", "B", "C"},
        {"A..B", true, "A", "..", "B", ""},
        {"A.B.C.D", true, "A", ".", "B", "C.D"},
        {"A.B..:C", true, "A", ".", "B", "C"},
        {" 5 ", true, "5", "", "", ""},
        {"ñ", true, "ñ", "", "", ""},
        {"A.", true, "A", ".", "", ""},
        {".5", false, "", "", "", ""},
        {":", false, "", "", "", ""},
        {"", false, "", "", "", ""},
        {"   ", false, "", "", "", ""},
    };
    for (const auto& c : casos) {
        std::string b1 = "x", b2 = "x", resto = "x", sep = "x";
        EXPECT_EQ(DivideTextoPuntos(c.texto, b1, b2, resto, sep), c.resultado) << c.texto;
        EXPECT_EQ(b1, c.b1) << c.texto;
        EXPECT_EQ(sep, c.sep) << c.texto;
        EXPECT_EQ(b2, c.b2) << c.texto;
        EXPECT_EQ(resto, c.resto) << c.texto;
    }
}

TEST(ArgumentoLinea, PrimerArgumentoEntero) {
    // SistemaDePrueba supplies the arguments; with none, the result is empty.
    SistemaDePrueba s;
    EXPECT_EQ(ArgumentoLinea(), "");
    // A path with a blank is not cut; the quotes some launchers keep go away.
    s->argumentos = {"/home/ana/MIS DATOS/P.SLV", "/x"};
    EXPECT_EQ(ArgumentoLinea(), "/home/ana/MIS DATOS/P.SLV");
    s->argumentos = {"  \"/datos/mapa.slv\" "};
    EXPECT_EQ(ArgumentoLinea(), "/datos/mapa.slv");
}

TEST(ListaPares, EjemploDeLetras) {
    // OrdenaListaPares always includes (0, 0) and merges repeats: four pairs added, one of them
    // twice, leave 4 pairs. Letters follow the sorted order, and these cases return the count of
    // pairs.
    IniciaListaPares();
    AñadePar(3, 1);
    AñadePar(1, 2);
    AñadePar(3, 1);
    AñadePar(1, 1);
    EXPECT_EQ(OrdenaListaPares(), 4);
    ASSERT_EQ(NumeroPares(), 4);
    const auto& l = ListaPares();
    const ParLetra esperado[] = {{0, 0, 'A'}, {1, 1, 'B'}, {1, 2, 'C'}, {3, 1, 'D'}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i].Primero, esperado[i].Primero) << i;
        EXPECT_EQ(l[i].Segundo, esperado[i].Segundo) << i;
        EXPECT_EQ(l[i].Letra, esperado[i].Letra) << i;
    }
    // Negative values sort before (0, 0).
    IniciaListaPares();
    AñadePar(-2, 5);
    EXPECT_EQ(OrdenaListaPares(), 2);
    EXPECT_EQ(ListaPares()[0].Primero, -2);
    EXPECT_EQ(ListaPares()[0].Letra, 'B');
    EXPECT_EQ(ListaPares()[1].Letra, 'A');
    // Nothing added: no letter given.
    IniciaListaPares();
    EXPECT_EQ(OrdenaListaPares(), 1);
}

// The letters skip I, O and W, leaving 23. From the 24th pair on each pair gets "Z", and the
// return value stops at 23.
TEST(ListaPares, MasDe22ParesTomanZYLaListaCrece) {
    IniciaListaPares();
    for (int i = 25; i >= 1; --i) AñadePar(static_cast<std::int16_t>(i), 0);
    EXPECT_EQ(OrdenaListaPares(), 23);
    const std::string letras = "ABCDEFGHJKLMNPQRSTUVXYZZZZ";
    for (int i = 0; i < 26; ++i) EXPECT_EQ(ListaPares()[i].Letra, letras[i]) << i;
    EXPECT_EQ(ListaPares()[25].Primero, 25);

    IniciaListaPares();
    // The 300 pairs are all distinct, since each has its own second value; (7, 7) repeats i = 7,
    // so the count is 300 plus (0, 0).
    for (int i = 1; i <= 300; ++i) AñadePar(static_cast<std::int16_t>(i % 150), static_cast<std::int16_t>(i));
    AñadePar(7, 7);
    EXPECT_EQ(NumeroPares(), 301);
    // Storage may be larger than the count of pairs.
    EXPECT_GE(ListaPares().size(), 303u);
    EXPECT_EQ(OrdenaListaPares(), 23);
    for (int i = 1; i < NumeroPares(); ++i) {
        const auto& a = ListaPares()[i - 1];
        const auto& b = ListaPares()[i];
        EXPECT_TRUE(a.Primero < b.Primero || (a.Primero == b.Primero && a.Segundo <= b.Segundo)) << i;
    }
}

// The bounds may come in either order; all 7 values from 3 to 9 must appear within 2000 draws.
TEST(Aleatorio, LimitesYDesbordamiento) {
    std::set<int> vistos;
    for (int i = 0; i < 2000; ++i) {
        const int v = Aleatorio(9, 3);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 9);
        vistos.insert(v);
        const int w = Aleatorio(5, 5);
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 2147483637);
        const int z = Aleatorio(-3, -1);
        ASSERT_GE(z, -3);
        ASSERT_LE(z, -1);
    }
    EXPECT_EQ(vistos.size(), 7u);
    EXPECT_EQ(Aleatorio(0, 0) >= 0, true);
    const int extremo = Aleatorio(-1073741824, 1073741822);  // 2^31 - 1 values: fits
    EXPECT_GE(extremo, -1073741824);
    try {
        (void)Aleatorio(INT32_MIN, INT32_MAX);
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 6);
    }
    // 1073741823 - (-1073741824) + 1 = 2^31 values, one more than fits, so this fails like the
    // full int32 range.
    EXPECT_THROW((void)Aleatorio(-1073741824, 1073741823), ErrorSistema);
}

// The test system counts two calls, and the second wait of 0 leaves the recorded value at 0.4.
TEST(Espera, PasaPorElSistemaSinDormir) {
    SistemaDePrueba s;
    Espera(0.4f);
    Espera(0);
    EXPECT_EQ(s->esperas, 2);
    EXPECT_NEAR(s->esperado, 0.4, 1e-6);
}
