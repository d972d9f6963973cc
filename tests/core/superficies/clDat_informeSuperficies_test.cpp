// Text of the surface reports with the standard regional formats (no
// grouping, "." decimals, day/month/year dates); the regional seam itself is
// tested under Qt in the C and es_ES locales.
#include "core/base/PaginaCodigos.h"
#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;
using prueba_documento::ErrorDe;

namespace {

// Each level block in the full report is preceded by this 47-character line (45 marks plus CRLF),
// and one more comes before the closing "Final." line; the length checks below count 47 per
// separator.
const std::string Separador = std::string(45, '>') + "\r\n";

// Level 7: two calculated centroids (one with deduction), one not
// calculated, one polygon without label and four incidences; level 3: a
// pseudo-node only; other records and types that the reports ignore.
void LlenaEjemplo(DocumentoPrueba& s) {
    // Both calculated records add to the level total: 1234.567 + 100 = 1334.567, written as
    // 1334.57 mt2; the state 3 record is the one counted as with deduction.
    s.PonNivel(2, 7, 10, 20, 1234.567);
    s.PonNivel(3, 7, 11, 21, 100);
    // Centroids are counted from states 2, 3 and -2: three in all, two calculated, so 2/3 =
    // 66.67%; this -2 point at (5.5, 6.25) is the one listed as not calculated.
    s.PonNivel(-2, 7, 5.5, 6.25);
    // The -6 record is counted as an unlabelled polygon, not as a centroid, and its point (1, 2)
    // closes the long report.
    s.PonNivel(-6, 7, 1, 2, 50);
    // The state 9 record changes none of level 7's counts; the level 8 record gets its own block,
    // written before level 7.
    s.PonNivel(9, 7, 0, 0, 999);
    s.PonNivel(2, 8, 0, 0, 1);
    // As Completo7 shows, type 1 is counted and listed as an end point, type 3 as a strangulation,
    // type 6 as an excess section and type 2 as a pseudo-node; only types 1 and 3 list their
    // points.
    s.PonIncidencia(1, 7, 3, 4);
    s.PonIncidencia(2, 7, 0, 0);
    s.PonIncidencia(3, 7, 7, 8);
    s.PonIncidencia(6, 7, 9, 9);
    s.PonIncidencia(2, 3, 0, 0);
    s.PonIncidencia(9, 3, 0, 0);
    // Stamping is needed, since without it every report only says that there is no calculation.
    s.doc.FechaSuperficies();
}

// The excess-sections line appears because its count is 1, and Completo3 leaves it out with a
// count of zero; each point list gives its heading and count, then an X line and a Y line per
// point.
const std::string Completo7 =
    " NIVEL 7\r\n"
    "\r\n"
    " Centroides totales:  3\r\n"
    " Centroides calculados:  2\r\n"
    " Centroides con descuento:  1\r\n"
    " Polígonos sin etiqueta:  1\r\n"
    "\r\n"
    " Porcentaje de cálculo:  66.67%\r\n"
    " Superficie total calculada:  1334.57 mt2\r\n"
    "\r\n"
    " N. de extremos:  1\r\n"
    " N. de tramos no usados:  0\r\n"
    " N. de estrangulaciones:  1\r\n"
    " N. de tramos repetidos:  0\r\n"
    " N. de tramos en exceso:  1\r\n"
    " N. de pseudonodos:  1\r\n"
    "\r\n"
    " Extremos:  1\r\n"
    "\r\n"
    " x  X =   3.00\r\n"
    "     Y = 4.00\r\n"
    "\r\n"
    " Estrangulaciones:  1\r\n"
    "\r\n"
    " s  X =   7.00\r\n"
    "     Y = 8.00\r\n"
    "\r\n"
    " Centroides no calculados:  1\r\n"
    "\r\n"
    " c  X =   5.50\r\n"
    "     Y = 6.25\r\n"
    "\r\n"
    " Polígonos sin etiqueta:  1\r\n"
    "\r\n"
    " p  X =   1.00\r\n"
    "     Y = 2.00\r\n"
    "\r\n";

const std::string Completo3 =
    " NIVEL 3\r\n"
    "\r\n"
    " Centroides totales:  0\r\n"
    " Centroides calculados:  0\r\n"
    " Centroides con descuento:  0\r\n"
    " Polígonos sin etiqueta:  0\r\n"
    "\r\n"
    " Porcentaje de cálculo:  0.00%\r\n"
    " Superficie total calculada:  0.00 mt2\r\n"
    "\r\n"
    " N. de extremos:  0\r\n"
    " N. de tramos no usados:  0\r\n"
    " N. de estrangulaciones:  0\r\n"
    " N. de tramos repetidos:  0\r\n"
    " N. de pseudonodos:  1\r\n"
    "\r\n";

// The short form drops blank lines and point lists, and moves the not-calculated count up among
// the totals. It marks with ERR: the unlabelled polygons, the 66.67% percentage, the
// not-calculated centroids and the end points.
const std::string Resumen7 =
    "   * NIVEL 7\r\n"
    "   Centroides totales:  3\r\n"
    "   Centroides calculados:  2\r\n"
    "   Centroides con descuento:  1\r\n"
    "ERR: Polígonos sin etiqueta:  1\r\n"
    "ERR: Porcentaje de cálculo:  66.67%\r\n"
    "ERR: Centroides no calculados:  1\r\n"
    "   Superficie total calculada:  1334.57 mt2\r\n"
    "ERR: N. de extremos:  1\r\n"
    "   N. de tramos no usados:  0\r\n"
    "   N. de estrangulaciones:  1\r\n"
    "   N. de tramos repetidos:  0\r\n"
    "   N. de tramos en exceso:  1\r\n"
    "   N. de pseudonodos:  1\r\n";

// With no centroids, the 0.00% line gets no ERR: mark, and the pseudo-node count alone marks
// nothing.
const std::string Resumen3 =
    "   * NIVEL 3\r\n"
    "   Centroides totales:  0\r\n"
    "   Centroides calculados:  0\r\n"
    "   Centroides con descuento:  0\r\n"
    "   Polígonos sin etiqueta:  0\r\n"
    "   Porcentaje de cálculo:  0.00%\r\n"
    "   Superficie total calculada:  0.00 mt2\r\n"
    "   N. de extremos:  0\r\n"
    "   N. de tramos no usados:  0\r\n"
    "   N. de estrangulaciones:  0\r\n"
    "   N. de tramos repetidos:  0\r\n"
    "   N. de pseudonodos:  1\r\n";

TEST(SuperficiesInforme, NivelCompletoYResumido) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    LlenaEjemplo(s);
    EXPECT_EQ(s.doc.InformeNivel(7, false), Completo7);
    EXPECT_EQ(s.doc.InformeNivel(7, true), Resumen7);
    EXPECT_EQ(s.doc.InformeNivel(3, false), Completo3);
    EXPECT_EQ(s.doc.InformeNivel(3, true), Resumen3);
}

TEST(SuperficiesInforme, CuatroCentroidesMitadCalculados) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    s.PonNivel(2, 1, 0, 0, 10);
    s.PonNivel(3, 1, 0, 0, 10);
    s.PonNivel(-2, 1, 0, 0);
    s.PonNivel(-4, 1, 0, 0);
    // State -4 counts as not calculated, like -2. That gives four centroids, two of them
    // calculated, so 2/4 = 50.00%, with two not calculated and the state 3 one as the single one
    // with deduction.
    const std::string t = s.doc.InformeNivel(1, true);
    EXPECT_NE(t.find("   Centroides totales:  4\r\n   Centroides calculados:  2\r\n   Centroides con descuento:  1\r\n"),
              std::string::npos);
    EXPECT_NE(t.find("ERR: Porcentaje de cálculo:  50.00%\r\nERR: Centroides no calculados:  2\r\n"), std::string::npos);
}

TEST(SuperficiesInforme, InformeYResumenDeTodosLosNiveles) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    LlenaEjemplo(s);  // stamped 12/12/2026 12:00 by the test clock
    const std::string cabecera = "\r\nCALCULO DE SUPERFICIES\r\n\r\nArchivo gráfico: " + s.ruta +
                                 "\r\nFecha del cálculo: 12/12/2026 12:00:00\r\n";
    // Levels are written in decreasing order (8, 7, then 3), each after a separator, and one more
    // separator precedes Final.
    const std::string niveles = Separador + s.doc.InformeNivel(8, false) + Separador + Completo7 + Separador +
                                Completo3 + Separador + "Final.\r\n";
    EXPECT_EQ(s.doc.InformeSuperficies(), cabecera + "\r\n" + niveles);
    // The short form of all levels is just the per-level short forms joined, with no header,
    // separators or closing line.
    EXPECT_EQ(s.doc.ResumenSuperficies(), s.doc.InformeNivel(8, true) + Resumen7 + Resumen3);

    s.doc.MarcaSuperficiesDesfasadas();
    // The out-of-date warning takes the place of the blank line after the header, and the level
    // texts stay the same.
    EXPECT_EQ(s.doc.InformeSuperficies(),
              cabecera + "** ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo ! **\r\n\r\n" + niveles);
}

TEST(SuperficiesInforme, SinCalculoOSinNiveles) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    std::int32_t n = 9;
    std::vector<PuntoXY> puntos(7);
    s.PonNivel(-6, 1, 0, 0, 5);
    EXPECT_EQ(s.doc.InformeSuperficies(), "No hay cálculo de superficies.\r\n");
    EXPECT_EQ(s.doc.ResumenSuperficies(), "No hay cálculo de superficies.\r\n");
    // Even without a calculation, the count is reset to 0 and the point vector is resized from 7
    // to 2 entries.
    EXPECT_EQ(s.doc.InformePoligonosSinEtiqueta(1, n, puntos), "No hay cálculo de superficies.\r\n");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(puntos.size(), 2u);

    // Emptying removes the earlier -6 record, so the stamped calculation has no records and the
    // no-levels text is given.
    s.doc.IniciaSuperficies();
    s.doc.FechaSuperficies();
    EXPECT_EQ(s.doc.InformeSuperficies(), "No hay niveles.\r\n");
    EXPECT_EQ(s.doc.ResumenSuperficies(), "No hay niveles.\r\n");
    EXPECT_EQ(s.doc.InformePoligonosSinEtiqueta(1, n, puntos), "No hay niveles.\r\n");

    clDat cerrado;
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.InformeSuperficies(); }), "No Inicializado (clDat)");
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.ResumenSuperficies(); }), "No Inicializado (clDat)");
    EXPECT_EQ(ErrorDe(51500, [&] { cerrado.InformePoligonosSinEtiqueta(1, n, puntos); }), "No Inicializado (clDat)");
}

TEST(SuperficiesInforme, ListasSeCortanPasados5000Caracteres) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    for (int k = 0; k < 3000; ++k) s.PonIncidencia(1, 1, k, 1);
    s.PonNivel(-6, 1, 0, 0, 5);
    s.doc.FechaSuperficies();
    const std::string t = s.doc.InformeNivel(1, false);
    const std::string cola = " Polígonos sin etiqueta:  1\r\n\r\n\r\n";
    ASSERT_EQ(t.rfind(cola), t.size() - cola.size()) << "the later heading is written, without its points";
    // The two further characters removed are the CRLF that ends the truncated end-point list.
    const std::string antes = t.substr(0, t.size() - cola.size() - 2);
    const std::size_t ultimoPunto = antes.rfind(" x  X =");
    // The list stops after the first point that takes the text past 5000 characters. Without that
    // point the text is within the limit, and with it the text is beyond.
    EXPECT_GT(LongitudCaracteres(antes), 5000u);
    EXPECT_LE(LongitudCaracteres(antes.substr(0, ultimoPunto)), 5000u);
    // The heading keeps the full count of 3000 even though only part of the points are written.
    EXPECT_NE(t.find(" Extremos:  3000\r\n"), std::string::npos);
}

TEST(SuperficiesInforme, InformeCompletoSeLimitaA30000Caracteres) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    for (std::int16_t nivel = 1; nivel <= 10; ++nivel)
        for (int k = 0; k < 400; ++k) s.PonIncidencia(1, nivel, k, 1);
    s.doc.FechaSuperficies();
    const std::string t = s.doc.InformeSuperficies();
    // Every level adds its separator; the text stops at 30000 characters
    // before the fourth-last separator and the closing lines follow.
    EXPECT_EQ(LongitudCaracteres(t), 30000u + 5 * 47 + 8);
    // The five closing separators are those of levels 4 to 1 plus the one before Final., each 47
    // characters long, and "Final.\r\n" adds 8.
    EXPECT_EQ(t.substr(t.size() - 5 * 47 - 8), Separador + Separador + Separador + Separador + Separador + "Final.\r\n");
    const std::size_t nivel5 = t.find(" NIVEL 5\r\n");
    ASSERT_NE(nivel5, std::string::npos);
    EXPECT_EQ(t.find(" NIVEL 4\r\n"), std::string::npos);
    const std::string cortado = t.substr(nivel5, t.size() - 5 * 47 - 8 - nivel5);
    // What remains of level 5 is a prefix of its own long report, shorter than the whole.
    EXPECT_EQ(cortado, s.doc.InformeNivel(5, false).substr(0, cortado.size()));
    EXPECT_LT(cortado.size(), s.doc.InformeNivel(5, false).size());
}

TEST(SuperficiesInforme, PuntosDePoligonosSinEtiqueta) {
    DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
    s.PonNivel(-6, 2, 1, 1, 0.5);
    s.PonNivel(-6, 2, 2, 2, 2);
    s.PonNivel(2, 2, 9, 9, 20);
    s.PonNivel(-6, 2, 3, 3, 1);
    s.PonNivel(-6, 5, 4, 4, 0.25);
    s.PonNivel(2, 6, 4, 4, 10);
    s.doc.FechaSuperficies();
    std::int32_t n = -1;
    std::vector<PuntoXY> p;
    // For level 2 the text is empty and n is 2. The listed points come from the polygons at (2, 2)
    // and (3, 3), while the area-0.5 one is left out, and the vector ends with 9 entries.
    EXPECT_EQ(s.doc.InformePoligonosSinEtiqueta(2, n, p), "");
    ASSERT_EQ(n, 2);
    EXPECT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0].X, 2);
    EXPECT_EQ(p[1].Y, 3);

    // Level 5's only polygon, of area 0.25, is not counted, yet the text is still empty and the
    // vector has 7 entries.
    EXPECT_EQ(s.doc.InformePoligonosSinEtiqueta(5, n, p), "");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p.size(), 7u);

    // Level 4 has no records and level 6 has no unlabelled polygon, so both get the message naming
    // the level, n = 0 and a vector of 2 entries.
    for (std::int16_t nivel : {4, 6}) {
        EXPECT_EQ(s.doc.InformePoligonosSinEtiqueta(nivel, n, p),
                  "No hay polígonos sin etiqueta o no se encontró el nivel " + std::to_string(nivel) + "\r\n");
        EXPECT_EQ(n, 0);
        EXPECT_EQ(p.size(), 2u);
    }
}

}  // namespace
