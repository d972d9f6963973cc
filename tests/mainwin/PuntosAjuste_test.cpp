// The reference points of an adjustment as the entry window edits them.
#include "mainwin/PuntosAjuste.h"

#include <gtest/gtest.h>

namespace {

// Builds the entry-form texts from (X, Y) rows: row i fills box 2·i with X and box 2·i+1 with Y.
// Any boxes past the last given row keep what a fresh TextosPuntosAjuste holds, so
// {{"1","2"},{"3","4"}} sets only boxes 0 to 3.
TextosPuntosAjuste Filas(std::initializer_list<std::pair<const char*, const char*>> filas, const char* escala) {
    TextosPuntosAjuste t;
    int i = 0;
    // The comma operator puts the three steps in one loop body. i counts rows, so each pair lands
    // two boxes further on.
    for (auto [x, y] : filas) t.Coordenadas[2 * i] = x, t.Coordenadas[2 * i + 1] = y, ++i;
    t.Escala = escala;
    return t;
}

// The test expects modes 0 and 2 to give index 2 and modes 1 and 3 to give index 1. Index 1 gives
// the hint for the background image and index 2 the hint for the digitizing tablet.
TEST(PuntosAjuste, IndiceEIndicacion) {
    struct Caso {
        std::int16_t modo;
        int m;
    };
    for (const Caso c : {Caso{0, 2}, Caso{1, 1}, Caso{2, 2}, Caso{3, 1}}) {
        DatINI d;
        d.ModoAjuste = c.modo;
        EXPECT_EQ(IndiceAjuste(d), c.m) << c.modo;
    }
    EXPECT_EQ(IndicacionAjuste(1), "Introduzca las coordenadas de los puntos de referencia (mínimo 3, máximo 7) "
                                   "para el ajuste de la imagen de Fondo en pantalla.");
    EXPECT_EQ(IndicacionAjuste(2), "Introduzca las coordenadas de los puntos de referencia (mínimo 3, máximo 7) "
                                   "para el ajuste de la mesa digitalizadora.");
}

// TextosAjuste reads only one slot. Index 1 reads column [0] of PuntosX/PuntosY, NumPuntosImagen
// and EscalaAjusteImagen; index 2 reads column [1] and the tablet fields. With two image points,
// box 0 is PuntosX[0][0] = 1.5 and box 3 is PuntosY[1][0] = 2.5, while box 4 stays empty.
TEST(PuntosAjuste, TextosDelRegistroSoloDeSuHueco) {
    DatINI d;
    d.NumPuntosImagen = 2;
    d.NumPuntosMesa = 9;  // out of range: seven rows at most
    for (int i = 0; i < 7; ++i) d.PuntosX[i] = {1.5 + i, 100.0 + i}, d.PuntosY[i] = {2.5, 200.25};
    d.EscalaAjusteImagen = 0.4999;
    d.EscalaAjusteMesa = 1000;
    const TextosPuntosAjuste imagen = TextosAjuste(d, 1);
    EXPECT_EQ(imagen.Coordenadas[0], "1.5000");
    EXPECT_EQ(imagen.Coordenadas[3], "2.5000");
    EXPECT_EQ(imagen.Coordenadas[4], "");
    // An image scale of 0.4999 yields no text: it lies below the 0.5 that CompruebaPuntos accepts.
    EXPECT_EQ(imagen.Escala, "");
    // A count of 9 is cut to seven rows. Box 12 is row 7's X, PuntosX[6][1] = 100 + 6, and box 13
    // is PuntosY[6][1] = 200.25. Coordinates get four decimals and the scale gets three.
    const TextosPuntosAjuste mesa = TextosAjuste(d, 2);
    EXPECT_EQ(mesa.Coordenadas[12], "106.0000");
    EXPECT_EQ(mesa.Coordenadas[13], "200.2500");
    EXPECT_EQ(mesa.Escala, "1000.000");
    d.EscalaAjusteMesa = -1;
    d.NumPuntosMesa = 0;
    // A negative scale with no points gives an empty scale text, like the out-of-range image scale
    // above.
    TextosPuntosAjuste vacio = TextosAjuste(d, 2);
    EXPECT_EQ(vacio.Escala, "");
    // A record with no points and no scale: row 1 at 0, the scale 0.
    PuntosAjuste p;
    // With the check flag false, the call is still Correcto with fewer than three points, yet it
    // rewrites the texts as the following expectations show.
    ASSERT_TRUE(CompruebaPuntos(false, vacio, p).Correcto);
    EXPECT_EQ(vacio.Coordenadas[0], "0.0000");
    EXPECT_EQ(vacio.Coordenadas[1], "0.0000");
    for (int k = 2; k < 14; ++k) EXPECT_EQ(vacio.Coordenadas[k], "") << k;
    EXPECT_EQ(vacio.Escala, "0.000");
    // A value beyond what four decimals write stays readable.
    d.NumPuntosMesa = 1;
    // PuntosX[0][1] is row 1's X in the tablet slot, so it lands in box 0.
    d.PuntosX[0][1] = 1e306;
    EXPECT_EQ(TextosAjuste(d, 2).Coordenadas[0], "1e+306");
}

// In the cases shown, a count or scale failure leaves the boxes as typed. A repeat found after
// compaction leaves them rewritten. Rows 2 to 7 at (0, 0) do not count as points, but row 1 at (0,
// 0) does. A comma works as the decimal point, and a text that is not a number or overflows a
// double is not counted. Points are repeats only when equal after four decimals; 3.0001 differs
// from 3.
TEST(PuntosAjuste, CompactacionYComprobacion) {
    struct Caso {
        const char* nombre;
        TextosPuntosAjuste textos;
        bool comprobar;
        bool correcto;
        const char* mensaje;
        int puntos;
        std::vector<std::string> filas;  // texts of the boxes after it (X, Y, ...)
        const char* escala;
    };
    const Caso casos[] = {
        {"fila 3 vacía: la 4 sube", Filas({{"1", "2"}, {"3", "4"}, {"", ""}, {"5", "6"}}, "500"), false, true, "", 3,
         {"1.0000", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000", "", ""}, "500.000"},
        {"Y vacía junto a una X", Filas({{"1", "2"}, {"3", ""}}, ""), false, true, "", 2,
         {"1.0000", "2.0000", "3.0000", "0.0000", "", ""}, "0.000"},
        {"coma decimal", Filas({{"1,5", "2"}, {"3", "4"}, {"5", "6"}}, "0,5"), true, true, "", 3,
         {"1.5000", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000", "", ""}, "0.500"},
        {"la fila 1 a 0 cuenta", Filas({{"0", "0"}, {"3", "4"}, {"5", "6"}}, "1000"), true, true, "", 3,
         {"0.0000", "0.0000", "3.0000", "4.0000", "5.0000", "6.0000"}, "1000.000"},
        {"filas 2 a 7 a 0 no cuentan", Filas({{"1", "1"}, {"0", "0"}, {"5", "6"}, {"0", "0"}}, "1000"), true, false,
         "Son necesarios como mínimo 3 puntos.", 2, {"1", "1", "0", "0", "5", "6", "0", "0"}, "1000"},
        {"texto no numérico no cuenta al comprobar", Filas({{"1", "2"}, {"abc", "4"}, {"5", "6"}}, "1000"), true,
         false, "Son necesarios como mínimo 3 puntos.", 2, {"1", "2", "abc", "4", "5", "6"}, "1000"},
        {"1e999 no es un número", Filas({{"1", "2"}, {"1e999", "4"}, {"5", "6"}}, "1000"), true, false,
         "Son necesarios como mínimo 3 puntos.", 2, {"1", "2", "1e999", "4"}, "1000"},
        {"escala 0.5 vale", Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}}, "0.5"), true, true, "", 3, {"1.0000"}, "0.500"},
        {"escala 0.4999", Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}}, "0.4999"), true, false,
         "Valor de la Escala incorrecto.", 3, {"1", "2", "3", "4", "5", "6"}, "0.4999"},
        {"escala 0", Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}}, "0"), true, false, "Valor de la Escala incorrecto.", 3,
         {"1"}, "0"},
        {"escala vacía", Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}}, ""), true, false, "Valor de la Escala incorrecto.",
         3, {"1"}, ""},
        {"escala -1", Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}}, "-1"), true, false, "Valor de la Escala incorrecto.",
         3, {"1"}, "-1"},
        {"repetidos tras compactar", Filas({{"1", "2"}, {"3", "4"}, {"", ""}, {"", ""}, {"3", "4"}}, "1000"), true, false,
         "Los puntos 2 y 3 están repetidos.", 3, {"1.0000", "2.0000", "3.0000", "4.0000", "3.0000", "4.0000", "", ""},
         "1000.000"},
        {"casi iguales no son repetidos", Filas({{"1", "2"}, {"3", "4"}, {"3.0001", "4"}}, "1000"), true, true, "", 3,
         {"1.0000", "2.0000", "3.0000", "4.0000", "3.0001", "4.0000"}, "1000.000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case works on its own copy, since CompruebaPuntos rewrites the texts it is given.
        TextosPuntosAjuste t = c.textos;
        PuntosAjuste p;
        const ComprobacionPuntosAjuste r = CompruebaPuntos(c.comprobar, t, p);
        EXPECT_EQ(r.Correcto, c.correcto);
        EXPECT_EQ(r.Mensaje, c.mensaje);
        // FocoEscala must be set exactly when the message is the scale message, and not for count
        // or repeat failures.
        EXPECT_EQ(r.FocoEscala, std::string(c.mensaje) == "Valor de la Escala incorrecto.");
        EXPECT_EQ(p.NumPuntos, c.puntos);
        // Only as many boxes as the case lists are compared, so a list of {"1"} checks box 0
        // alone.
        for (std::size_t k = 0; k < c.filas.size(); ++k) EXPECT_EQ(t.Coordenadas[k], c.filas[k]) << k;
        EXPECT_EQ(t.Escala, c.escala);
    }
}

// EscribeAjuste writes only the slot of its index: its count, its scale and one column of
// PuntosX/PuntosY. Rows past the new count are set to 0 in that column. The other slot's fields
// and column keep their values, here the -1…-4 and 5/6/11/22 markers.
TEST(PuntosAjuste, EscrituraSoloEnSuHueco) {
    DatINI d;
    for (int i = 0; i < 7; ++i) d.PuntosX[i] = {-1, -2}, d.PuntosY[i] = {-3, -4};
    d.NumPuntosImagen = 5;
    d.NumPuntosMesa = 6;
    d.EscalaAjusteImagen = 11;
    d.EscalaAjusteMesa = 22;
    TextosPuntosAjuste t = Filas({{"10", "20"}, {"30", "40"}, {"50", "60"}}, "2500");
    PuntosAjuste p;
    ASSERT_TRUE(CompruebaPuntos(true, t, p).Correcto);
    DatINI mesa = d;
    EscribeAjuste(mesa, 2, p);
    EXPECT_EQ(mesa.NumPuntosMesa, 3);
    EXPECT_EQ(mesa.EscalaAjusteMesa, 2500);
    EXPECT_EQ(mesa.PuntosX[2][1], 50);
    EXPECT_EQ(mesa.PuntosY[2][1], 60);
    // Rows 4 to 7 of the tablet column were -2 before; they must now read 0, not keep the old
    // values.
    for (int j = 3; j < 7; ++j) EXPECT_EQ(mesa.PuntosX[j][1], 0) << j;
    EXPECT_EQ(mesa.NumPuntosImagen, 5);
    EXPECT_EQ(mesa.EscalaAjusteImagen, 11);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(mesa.PuntosX[j][0], -1) << j;
    DatINI imagen = d;
    EscribeAjuste(imagen, 1, p);
    EXPECT_EQ(imagen.NumPuntosImagen, 3);
    EXPECT_EQ(imagen.PuntosY[1][0], 40);
    // Row 6 of the image column is cleared because the new count is 3, while the tablet column
    // beside it keeps -4.
    EXPECT_EQ(imagen.PuntosY[5][0], 0);
    EXPECT_EQ(imagen.PuntosY[5][1], -4);
    EXPECT_EQ(imagen.EscalaAjusteMesa, 22);
}

// EsquinasOrtofoto replaces the first four rows with the corners given as x, y pairs and clears
// rows 5 to 7, so the typed rows 5 and 6 are gone. It leaves the scale text as typed ("750", not
// reformatted).
TEST(PuntosAjuste, EsquinasDeOrtofoto) {
    TextosPuntosAjuste t = Filas({{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "10"}, {"11", "12"}}, "750");
    EsquinasOrtofoto(t, {100, 400, 300, 400, 300, 200, 100, 200});
    const char* esperadas[14] = {"100.0000", "400.0000", "300.0000", "400.0000", "300.0000", "200.0000", "100.0000",
                                 "200.0000", "", "", "", "", "", ""};
    for (int k = 0; k < 14; ++k) EXPECT_EQ(t.Coordenadas[k], esperadas[k]) << k;
    EXPECT_EQ(t.Escala, "750");
}

}  // namespace
