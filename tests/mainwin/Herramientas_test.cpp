/*
 * Checks the cadastral reference helpers. HusoRefCat parses a typed zone, the question and notice
 * texts are compared whole, and DecideDestino picks what happens to a computed file.
 */
#include "mainwin/Herramientas.h"

#include <gtest/gtest.h>

TEST(Herramientas, HusoDeLaReferenciaCatastral) {
    struct Caso {
        std::string respuesta;
        bool valido;
        std::int16_t huso;
    };
    // HusoRefCat returns whether the answer is a valid zone, and only then writes the rounded
    // zone. The cases mark the range: 26.8 and 31.2 are refused, while 26.81 and 31.1 are
    // accepted. Halves round to even, so 27.5 and 28.5 give 28 and 29.5 gives 30. A comma counts
    // as the decimal point, surrounding spaces are ignored and exponents are read. Text, empty,
    // negative, overflowing, NaN and infinite answers are refused.
    const Caso casos[] = {
        {"27", true, 27},      {"31", true, 31},        {"26.8", false, 0},  {"31.2", false, 0},
        {"31.1", true, 31},    {"26,9", true, 27},      {"27.5", true, 28},  {"28.5", true, 28},
        {"29.5", true, 30},    {" 30 ", true, 30},      {"26.81", true, 27}, {"abc", false, 0},
        {"", false, 0},        {"1e999", false, 0},     {"-30", false, 0},   {"3e1", true, 30},
        {std::string(10000, '9'), false, 0},           {"NaN", false, 0},   {"inf", false, 0},
    };
    for (const Caso& c : casos) {
        // Preset to -1, so a valid case proves that the function wrote the zone.
        std::int16_t huso = -1;
        // Only the first 20 characters are printed, which keeps the failure message of the
        // 10000-digit case readable.
        EXPECT_EQ(HusoRefCat(c.respuesta, huso), c.valido) << c.respuesta.substr(0, 20);
        if (c.valido) {
            EXPECT_EQ(huso, c.huso) << c.respuesta;
        }
    }
}

TEST(Herramientas, TextosDeLaReferenciaCatastral) {
    EXPECT_EQ(PreguntaTipoRefCat(),
              "¿ Referencia Catastral de Urbana o Diseminado ?\r\n\r\nSi: Urbana\r\nNo: Diseminado\r\n");
    EXPECT_EQ(PreguntaEscalaRefCat(),
              "¿ Escala para el cálculo de la Referencia Catastral ?\r\n\r\nSi: 1000\r\nNo: 500\r\n");
    const std::string cola =
        "\r\n\r\nA continuación tome el punto de cuyas coordenadas X,Y desea\r\ncalcular la Referencia Catastral.";
    EXPECT_EQ(AvisoTomaRefCat(false, 500, 30), "Urbana  Escala 1:500  Huso 30" + cola);
    EXPECT_EQ(AvisoTomaRefCat(true, 1000, 27), "Diseminado  Huso 27" + cola);
}

TEST(Herramientas, DestinoDeUnCalculo) {
    struct Caso {
        bool abrir, existe, documento, abierto;
        std::string abiertoNombre, destino;
        DestinoCalculo esperado;
    };
    // The cases show the order of checks. No request to open, or no file, gives Nada; no document
    // gives Pitido; otherwise the file is opened unless it is already the open one. Trailing
    // spaces are trimmed from the open name before the comparison, so "/d/b.slv  " matches
    // "/d/b.slv".
    const Caso casos[] = {
        {false, true, true, true, "/d/a.slv", "/d/b.slv", DestinoCalculo::Nada},
        {true, false, true, true, "/d/a.slv", "/d/b.slv", DestinoCalculo::Nada},
        {true, true, false, false, "", "/d/b.slv", DestinoCalculo::Pitido},
        {true, true, true, true, "/d/b.slv  ", "/d/b.slv", DestinoCalculo::Nada},
        // The comparison is exact: another spelling is another file here.
        {true, true, true, true, "/d/B.slv", "/d/b.slv", DestinoCalculo::Abrir},
        {true, true, true, false, "", "/d/b.slv", DestinoCalculo::Abrir},
        {true, true, true, true, "/d/a.slv", "/d/b.slv", DestinoCalculo::Abrir},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DecideDestino(c.abrir, c.existe, c.documento, c.abierto, c.abiertoNombre, c.destino), c.esperado)
            << c.abiertoNombre << " " << c.destino;
}
