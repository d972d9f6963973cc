// The CU-1 sheet drawn on the recording printer: its geometry on every
// paper, the re-fit, the title lines, the three title-block layouts with
// their street and boundary values and boxes, the photograph square and
// the failures that end a sheet with one message line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "core/base/ErrorSistema.h"
#include "tests/sketch/HojaCroquisPrueba.h"
#include "tests/support/ImagenMemoria.h"

using namespace parcela_prueba;

namespace {

// The title block's anchor on A4: (P3.x, P4.y).
constexpr double X0 = 2.5, Y0 = 167.5;

// Builds an expected text from an offset to the title block's anchor. TextoEsperado is filled in
// its own order {text, x, y, justification, height}, so here the height comes before the
// justification. For example, En("C.C.", 262, 2.0, 4.0, 0) expects 'C.C.' at (264.5, 169.5), 4 mm
// high, with justification 0. The default justification is 2.
TextoEsperado En(const std::string& t, double dx, double dy, double alto, int just = 2) {
    return {t, X0 + dx, Y0 + dy, just, alto};
}

// Uses EXPECT rather than ASSERT, so one run reports every missing text with its paper position,
// not only the first.
void EsperaTextos(const ImpresoraGrabadora& imp, const std::vector<TextoEsperado>& textos) {
    for (const TextoEsperado& e : textos)
        EXPECT_TRUE(HayTexto(imp, e)) << "'" << e.texto << "' at " << e.x << ", " << e.y;
}

// The logo, the only picture of the sheet: at its offset from the anchor,
// 27.2 mm wide, its height from its proportions.
void EsperaLogotipo(const ImpresoraGrabadora& imp, double dx, double dy, double alto) {
    const auto imagenes = imp.De(OpImpresora::Imagen);
    // ASSERT leaves the helper when the count is not one, so the indexing below never reads past
    // the list.
    ASSERT_EQ(imagenes.size(), 1u);
    EXPECT_NEAR(imagenes[0].x1, X0 + dx, 1e-4);
    // y1 goes through PapelY before the comparison while x1 is compared as recorded, so the
    // recording stores the two axes differently.
    EXPECT_NEAR(PapelY(imp, imagenes[0].y1), Y0 + dy, 1e-4);
    // The x2 and y2 of an image are read as its width and height, not as a second corner.
    EXPECT_NEAR(imagenes[0].x2, 27.2, 1e-4);
    // The height comes from the picture's proportions, hence the looser tolerance: a 136 x 50 logo
    // gives 27.2 * 50 / 136 = 10 mm.
    EXPECT_NEAR(imagenes[0].y2, alto, 0.01);
}

DatVia Via(std::int32_t codigo, const std::string& tipo, const std::string& nombre, std::int16_t numero,
           const std::string& letra) {
    DatVia v;
    // Comma operators chain the five assignments into one statement; the other fields of DatVia
    // keep their defaults.
    v.Via = codigo, v.TipoVia = tipo, v.NombreVia = nombre, v.Policia = numero, v.Duplicado = letra;
    return v;
}

}  // namespace

TEST(HojaCroquis, GeometriaDeCadaPapel) {
    struct Caso {
        std::int16_t papel;
        std::int32_t ancho, alto;
        double a, c;
        PuntoXY P2, P4, P7, P8;
    };
    // Papers 4 and 3 leave the custom width and height at 0; paper 0 uses the 300 x 200 set here.
    // In every row P2 = P1 + (a, c): on paper 4 that is 7.5 + 170 = 177.5 and 7.5 + 151 = 158.5.
    // P7.x is always P4.x - 2.5 (282.5 - 2.5 = 280).
    const Caso casos[] = {
        {4, 0, 0, 170, 151, {177.5, 158.5}, {282.5, 167.5}, {280, 107.5}, {230, 57.5}},
        {3, 0, 0, 272, 235, {279.5, 242.5}, {404.5, 251.5}, {402, 127.5}, {342, 67.5}},
        {0, 300, 200, 170, 157, {177.5, 164.5}, {302.5, 173.5}, {300, 127.5}, {240, 67.5}},
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        t.Planta("GN");
        // General hands back a reference into the parcel's data, so the paper set here is what
        // Geometria reads.
        DatGenPAR& g = AccesoParcela::General(t.p);
        g.Papel = c.papel, g.AnchoPapel = c.ancho, g.AltoPapel = c.alto;
        const GeometriaHojaCroquis h = HojaCroquis::Geometria(t.p, "GN", *t.doc);
        EXPECT_DOUBLE_EQ(h.a, c.a) << c.papel;
        EXPECT_DOUBLE_EQ(h.c, c.c) << c.papel;
        // P1..P8 in order. P1 and P3 are fixed, P5 lies 27 mm above P4 and P6 is 2.5 mm right of
        // P2 at y 7.5; the rest come from the row.
        const PuntoXY esperados[] = {{7.5, 7.5}, c.P2, {2.5, 0.5}, c.P4, {c.P4.X, c.P4.Y + 27},
                                     {c.P2.X + 2.5, 7.5}, c.P7, c.P8};
        // h.P is compared from index 1 to 8, so the expected array is read at i - 1.
        for (int i = 1; i <= 8; ++i) {
            EXPECT_NEAR(h.P[i].X, esperados[i - 1].X, 1e-9) << "paper " << c.papel << " P" << i;
            EXPECT_NEAR(h.P[i].Y, esperados[i - 1].Y, 1e-9) << "paper " << c.papel << " P" << i;
        }
        // The plot's window starts at P1 on the ground.
        EXPECT_NEAR(h.Terreno[1].X, 10 - 0.2 * c.a / 2, 1e-9);
    }
}

TEST(HojaCroquis, ReajusteALaPlanta) {
    // Rústica floors other than GN and SU, and urbana parcels with the fit
    // flag, get the floor's own extent, scale and row limit; the parcel
    // keeps its own.
    struct Caso {
        std::int16_t normas;
        std::string codigo;
        std::int16_t ajuste;
        std::int32_t alto;
        bool reajusta;
        std::int16_t filas;
    };
    // Normas 240 is a rústica parcel and 15 an urbana one. After a refit the row limit follows the
    // paper height in these rows: 30 at 194 and 5 at 80. Without a refit it stays at the 12 set
    // below. Reserva2 is the fit flag of the urbana rows: for 15 with "01" only 1 refits, and GN
    // with 1 refits as well.
    const Caso casos[] = {
        {240, "01", 0, 194, true, 30}, {240, "01", 0, 80, true, 5},   {240, "GN", 0, 194, false, 12},
        {240, "SU", 0, 194, false, 12}, {15, "01", 1, 194, true, 30}, {15, "01", 0, 194, false, 12},
        {15, "GN", 1, 80, true, 5},
    };
    for (const Caso& c : casos) {
        // A rústica parcel gets a 14-character reference of its own form; the urbana rows use the
        // default one.
        HojaPrueba t(c.normas, c.normas == 240 ? "A1230123400567" : ReferenciaPrueba);
        t.Planta(c.codigo);
        DatGenPAR& g = AccesoParcela::General(t.p);
        // LineasHoja is set to 12 so that a kept limit can be told apart from a recomputed one.
        g.Reserva2 = c.ajuste, g.AltoPapel = c.alto, g.LineasHoja = 12;
        // Far from the floor, at a scale that does not fit it.
        g.ExtensionParcela = {1000, 1000, 1010, 1010, 1005, 1005};
        g.Escala = 1000;
        // The refit data comes back in h.d; the check at the end confirms that the parcel's own
        // general data keeps its values.
        const GeometriaHojaCroquis h = HojaCroquis::Geometria(t.p, c.codigo, *t.doc);
        EXPECT_EQ(h.d.LineasHoja, c.filas) << c.normas << " " << c.codigo;
        if (c.reajusta) {
            // After a refit the centre x is the midpoint of the floor document's x range, and the
            // extent's corners take its XMin and YMax.
            EXPECT_DOUBLE_EQ(h.d.ExtensionParcela[4], t.doc->XMin() + (t.doc->XMax() - t.doc->XMin()) / 2);
            double x1, y1, x2, y2;
            // The refit scale is the value MedidasHojaCroquis returns for the refit data; its four
            // corner outputs are not checked.
            EXPECT_DOUBLE_EQ(h.d.Escala, defCroquis::MedidasHojaCroquis(h.d, x1, y1, x2, y2));
            EXPECT_DOUBLE_EQ(h.d.ExtensionParcela[0], t.doc->XMin());
            EXPECT_DOUBLE_EQ(h.d.ExtensionParcela[3], t.doc->YMax());
            // The text factor is recomputed from the new scale as 200 / scale.
            EXPECT_DOUBLE_EQ(h.d.FactorTexto, defCroquis::FactorTextoCroquis(200 / h.d.Escala));
        } else {
            EXPECT_DOUBLE_EQ(h.d.ExtensionParcela[4], 1005);
            EXPECT_DOUBLE_EQ(h.d.Escala, 1000);
        }
        EXPECT_DOUBLE_EQ(AccesoParcela::General(t.p).Escala, 1000) << "the parcel is not changed";
    }
}

TEST(HojaCroquis, TituloFechaYPlanta) {
    struct Caso {
        double escala;
        std::int16_t simboliza;
        bool usarFecha;
        std::string titulo, fecha, planta;
    };
    // A scale of 199.6 is printed as 1:200. Simboliza 1 gives the singular 'PLANTA', while 2 and 3
    // give 'PLANTAS'. The date line changes with the third argument of Traza, as the rows show.
    const Caso casos[] = {
        {200, 1, true, "CROQUIS A ESCALA 1:200", "Fecha de impresión: 5/3/2024", "PLANTA GENERAL"},
        {199.6, 3, true, "CROQUIS A ESCALA 1:200", "Fecha de impresión: 5/3/2024", "PLANTAS GENERAL"},
        {500, 2, false, "CROQUIS A ESCALA 1:500", "Fecha de impresión: 2/1/2020", "PLANTAS GENERAL"},
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        t.Planta("01", c.simboliza);
        AccesoParcela::General(t.p).Escala = c.escala;
        // An empty return means no error line. The arguments are the photograph path, the logo and
        // the date flag.
        EXPECT_EQ(t.Traza("", nullptr, c.usarFecha), "");
        // These texts are given directly in paper coordinates, not through En, so they do not move
        // with the title block's anchor. The field order is {text, x, y, justification, height}.
        EsperaTextos(t.imp, {{c.titulo, 7.5, 161.5, 0, 3.0},
                             {c.fecha, 92.5, 161.8, 0, 2.4},
                             {c.planta, 7.5, 2.3, 0, 3.0}});
        // A finished sheet is sent once and is never voided.
        EXPECT_EQ(t.imp.documentosEnviados, 1);
        EXPECT_EQ(t.imp.anulados, 0);
    }
}

TEST(HojaCroquis, MarcosYNorte) {
    HojaPrueba t;
    t.Planta("GN");
    ASSERT_EQ(t.Traza(), "");
    // The drawing frame from P1 to P2 and the sheet frame from P3 to P4, with the A4 values of the
    // geometry test.
    EsperaCajaSombreada(t.imp, 7.5, 7.5, 177.5, 158.5);
    EsperaCajaSombreada(t.imp, 2.5, 0.5, 282.5, 167.5);
    // The north arrow at (P2.x - 4, P2.y - 10), 3 mm: the floor lies far from it.
    int norte = 0;
    // Counts the lines that start within 3 mm of (173.5, 148.5), which is P2 on A4 moved by (-4,
    // -10): 177.5 - 4 and 158.5 - 10.
    for (const OpImpresora& o : t.imp.ops)
        norte += o.tipo == OpImpresora::Linea && std::hypot(o.x1 - 173.5, PapelY(t.imp, o.y1) - 148.5) < 3;
    // At least three strokes are required, so a single stray line near the point cannot pass.
    EXPECT_GT(norte, 2);
}

TEST(HojaCroquis, CajetinClasicoUrbano) {
    HojaPrueba t;
    t.Planta("GN");
    DatGenPAR& g = AccesoParcela::General(t.p);
    // Vias[0] fills the street box, with code, type and name, number and letter in separate
    // columns. Vias[1] to Vias[3] feed the right, left and back boundaries, as the expected texts
    // show.
    g.Vias[0] = Via(123, "CL", "MAYOR", 15, "B");
    // Code 99999: the right boundary prints the name alone, with neither code nor type.
    g.Vias[1] = Via(99999, "AV", "DEL RIO", 3, "");
    // Code 0: the left boundary prints nothing, not even the name.
    g.Vias[2] = Via(0, "CL", "NINGUNA", 7, "");
    // The back boundary prints its code padded to '00045' and joins type, name and
    // number-with-letter two spaces apart: 'PZ  SOL  2A'.
    g.Vias[3] = Via(45, "PZ", "SOL", 2, "A");
    // A 136 x 50 logo with 24 bits per pixel.
    ImagenMemoria logo(136, 50, 24);
    ASSERT_EQ(t.Traza("", &logo), "");
    // Labels at y 21.2, 1.6 mm high, sit over values at y 15.8, 2.4 mm high. Codes are padded to
    // five digits (123 becomes '00123'). The reference is split into its two 7-character halves.
    // The boundaries use rows at 9.2 and 4.0.
    EsperaTextos(t.imp, {
                            En("C.C.", 262, 2.0, 4.0, 0),
                            En("COD.", 4, 21.2, 1.6),
                            En("DELEGACION", 24, 21.2, 1.6),
                            En("COD.", 46, 21.2, 1.6),
                            En("MUNICIPIO", 78, 21.2, 1.6),
                            En("08", 4, 15.8, 2.4),
                            En("MADRID", 24, 15.8, 2.4),
                            En("19", 46, 15.8, 2.4),
                            En("ALCALA", 78, 15.8, 2.4),
                            En("COD.", 113, 21.2, 1.6),
                            En("VIA PUBLICA", 144.5, 21.2, 1.6),
                            En("NUM.", 177.5, 21.2, 1.6),
                            En("D", 184.5, 21.2, 1.6),
                            En("00123", 113, 15.8, 2.4),
                            En("CL  MAYOR", 144.5, 15.8, 2.4),
                            En("15", 177.5, 15.8, 2.4),
                            En("B", 184.5, 15.8, 2.4),
                            En("REFERENCIA CATASTRAL", 222, 15.5, 3.0),
                            En("1234567", 209.5, 8.0, 4.0),
                            En("VK4713S", 234.5, 8.0, 4.0),
                            En("COD.", 4.5, 9.2, 1.6),
                            En("LINDERO DERECHO", 35.5, 9.2, 1.6),
                            En("COD.", 67.5, 9.2, 1.6),
                            En("LINDERO IZQUIERDO", 98.5, 9.2, 1.6),
                            En("COD.", 130.5, 9.2, 1.6),
                            En("LINDERO FONDO", 161.5, 9.2, 1.6),
                            En("DEL RIO", 35.5, 4.0, 2.0),
                            En("00045", 130.5, 4.0, 2.0),
                            En("PZ  SOL  2A", 161.5, 4.0, 2.0),
                        });
    bool negrita = false;
    // HayTexto's third argument reports whether the matching text was bold.
    EXPECT_TRUE(HayTexto(t.imp, En("MADRID", 24, 15.8, 2.4), &negrita) && negrita) << "values are bold";
    EXPECT_TRUE(HayTexto(t.imp, En("DELEGACION", 24, 21.2, 1.6), &negrita) && !negrita) << "labels are not";
    // The left boundary with no street and the code of a street known by name.
    EXPECT_EQ(CuentaTextos(t.imp, "NINGUNA"), 0);
    EXPECT_EQ(CuentaTextos(t.imp, "CL  NINGUNA  7"), 0);
    EXPECT_EQ(CuentaTextos(t.imp, "99999"), 0);
    // The ORTOFOTO box belongs to the rústica layout only.
    EXPECT_EQ(CuentaTextos(t.imp, "ORTOFOTO"), 0);
    // The logo sits at (252, 1.25) from the anchor and is 10 mm high.
    EsperaLogotipo(t.imp, 252, 1.25, 27.2 * 50 / 136);

    struct Caja {
        double x1, y1, x2, y2;
    };
    // Boxes as offsets from the anchor: delegation, municipality, reference and street, then the
    // three boundaries, each 61 mm wide with 2 mm gaps between them.
    for (const Caja& c : {Caja{0, 14, 40, 24}, Caja{42, 14, 106, 24}, Caja{195, 6, 247, 20}, Caja{108, 14, 187, 24},
                          Caja{0, 2, 61, 12}, Caja{63, 2, 124, 12}, Caja{126, 2, 187, 12}})
        EsperaCajaSombreada(t.imp, X0 + c.x1, Y0 + c.y1, X0 + c.x2, Y0 + c.y2);
    struct Regla {
        double x1, y1, x2, y2;
    };
    // Rules split each box. Horizontal ones run between the label and value rows: y 20 on top, 8
    // at the bottom and 14 in the reference box. Vertical ones follow each code column and
    // separate number, letter and the two reference halves.
    for (const Regla& r : {Regla{0, 20, 40, 20}, Regla{8, 14, 8, 20}, Regla{42, 20, 106, 20}, Regla{50, 14, 50, 20},
                           Regla{195, 14, 247, 14}, Regla{222, 6, 222, 14}, Regla{108, 20, 187, 20},
                           Regla{118, 14, 118, 20}, Regla{173, 14, 173, 20}, Regla{182, 14, 182, 20},
                           Regla{0, 8, 61, 8}, Regla{9, 2, 9, 8}, Regla{63, 8, 124, 8}, Regla{72, 2, 72, 8},
                           Regla{126, 8, 187, 8}, Regla{135, 2, 135, 8}})
        EXPECT_GT(Segmento(t.imp, X0 + r.x1, Y0 + r.y1, X0 + r.x2, Y0 + r.y2), 0)
            << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
}

TEST(HojaCroquis, CajetinRustico) {
    struct Caso {
        std::string referencia;
        std::string error;
    };
    // A 14-character reference is split 1 + 3 + 2 + 3 + 5 into the cells 'A', '123', '01', '234'
    // and '00567'. A 13-character one is refused with a CR LF ended error line and no cell is
    // written, while the labels and the logo still appear.
    const Caso casos[] = {
        {"A1230123400567", ""},
        {"A123012340056", "ERR: Ref. Catastral Rústica incorrecta: A123012340056\r\n"},
    };
    for (const Caso& c : casos) {
        HojaPrueba t(240, c.referencia);
        t.Planta("GN");
        DatGenPAR& g = AccesoParcela::General(t.p);
        // Texto10 and Texto30 are printed under the ORTOFOTO and PARAJE labels.
        g.Texto10 = "ORT-17";
        g.Texto30 = "LOS LLANOS";
        // ModeloCU1 0 selects this layout. Its delegation and municipality boxes stand 60 mm
        // further right than in the classic one (64 against 4).
        t.mun.ModeloCU1 = 0;
        // A square logo, so its height equals the 27.2 mm width.
        ImagenMemoria logo(100, 100, 24);
        EXPECT_EQ(t.Traza("", &logo), c.error);
        EsperaTextos(t.imp, {
                                En("COD.", 64, 21.2, 1.6),      En("DELEGACION", 84, 21.2, 1.6),
                                En("COD.", 106, 21.2, 1.6),     En("MUNICIPIO", 146, 21.2, 1.6),
                                En("08", 64, 15.8, 2.4),        En("MADRID", 84, 15.8, 2.4),
                                En("19", 106, 15.8, 2.4),       En("ALCALA", 146, 15.8, 2.4),
                                En("ORTOFOTO", 80, 9.2, 1.6),   En("PARAJE", 142, 9.2, 1.6),
                                En("ORT-17", 80, 3.8, 2.4),     En("LOS LLANOS", 142, 3.8, 2.4),
                                En("REFERENCIA CATASTRAL", 217, 16.0, 3.0),
                                En("SEC.", 194.5, 14.5, 1.2),   En("AGREGADO", 202, 14.5, 1.2),
                                En("ZONA", 211, 14.5, 1.2),     En("POLIGONO", 220, 14.5, 1.2),
                                En("PARCELA", 233.5, 14.5, 1.2), En("C.R.", 251, 8.8, 8.4, 0),
                            });
        const std::vector<TextoEsperado> celdas = {En("A", 194.5, 8, 4.0), En("123", 202, 8, 4.0),
                                                   En("01", 211, 8, 4.0), En("234", 220, 8, 4.0),
                                                   En("00567", 233.5, 8, 4.0)};
        if (c.error.empty()) {
            EsperaTextos(t.imp, celdas);
        } else {
            for (const TextoEsperado& e : celdas) EXPECT_FALSE(HayTexto(t.imp, e)) << e.texto;
        }
        // This layout has no C.C. title and no boundary boxes.
        EXPECT_EQ(CuentaTextos(t.imp, "C.C."), 0);
        EXPECT_EQ(CuentaTextos(t.imp, "LINDERO DERECHO"), 0);
        EsperaLogotipo(t.imp, 5, 0.25, 27.2);
        // The separators between the five reference cells.
        for (double x : {197, 207, 215, 225}) EXPECT_GT(Segmento(t.imp, X0 + x, Y0 + 6, X0 + x, Y0 + 14), 0) << x;
        EsperaCajaSombreada(t.imp, X0 + 60, Y0 + 2, X0 + 100, Y0 + 12);
        EsperaCajaSombreada(t.imp, X0 + 102, Y0 + 2, X0 + 182, Y0 + 12);
        EsperaCajaSombreada(t.imp, X0 + 192, Y0 + 6, X0 + 242, Y0 + 20);
    }
}

TEST(HojaCroquis, CajetinUrbano) {
    struct Caso {
        DatVia via;
        std::vector<std::string> textos;  // code, street, number, letter ("" none)
    };
    // Code 7 prints as '00007' together with type and name. Code 99999 prints only the name and
    // drops number and letter. Code 0 prints nothing.
    const Caso casos[] = {
        {Via(7, "CL", "ANCHA", 1, ""), {"00007", "CL  ANCHA", "1", ""}},
        {Via(99999, "CL", "SIN CODIGO", 9, "C"), {"", "SIN CODIGO", "", ""}},
        {Via(0, "CL", "NADA", 9, "C"), {"", "", "", ""}},
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        // ModeloCU1 15 selects this layout; CodMun 123 appears as the municipality code.
        t.mun.ModeloCU1 = 15;
        t.mun.CodMun = 123;
        t.Planta("01");
        AccesoParcela::General(t.p).Vias[0] = c.via;
        ASSERT_EQ(t.Traza(), "");
        EsperaTextos(t.imp, {
                                En("123", 106, 15.8, 2.4),  En("COD.", 66, 9.2, 1.6),
                                En("VIA PUBLICA", 119, 9.2, 1.6), En("NUM.", 171.5, 9.2, 1.6),
                                En("D", 179.5, 9.2, 1.6),   En("REFERENCIA CATASTRAL", 217, 15.5, 3.0),
                                En("1234567", 204.5, 8.0, 4.0), En("VK4713S", 229.5, 8.0, 4.0),
                                En("C.C.", 251, 10.0, 8.4, 0), En("Croquis Catastral", 251.3, 7.6, 1.8, 0),
                            });
        const double columnas[] = {66, 119, 171.5, 179.5};
        for (int i = 0; i < 4; ++i) {
            // An empty expected text skips the check; absence is tested only by the counts below.
            if (!c.textos[i].empty()) {
                EXPECT_TRUE(HayTexto(t.imp, En(c.textos[i], columnas[i], 3.8, 2.4))) << c.textos[i];
            }
        }
        EXPECT_EQ(CuentaTextos(t.imp, "NADA"), 0);
        EXPECT_EQ(CuentaTextos(t.imp, "CL  NADA"), 0);
        EXPECT_EQ(CuentaTextos(t.imp, "LINDERO FONDO"), 0);
        // One wide box from 60 to 182 holds the street, in place of the three boundary boxes.
        EsperaCajaSombreada(t.imp, X0 + 60, Y0 + 2, X0 + 182, Y0 + 12);
        // The separators after the code, street and number columns.
        for (double x : {72, 166, 177}) EXPECT_GT(Segmento(t.imp, X0 + x, Y0 + 2, X0 + x, Y0 + 8), 0) << x;
        // The split between the two reference halves, at 217.
        EXPECT_GT(Segmento(t.imp, X0 + 217, Y0 + 6, X0 + 217, Y0 + 14), 0);
    }
}

TEST(HojaCroquis, Fotografia) {
    struct Caso {
        std::int16_t papel;
        int ancho, alto;
        double x, y, w, h;
    };
    // The photograph fits a square box that ends at P7: 100 mm from (180, 7.5) on A4, and 120 mm
    // from (282, 7.5) on A3. It is centred along its short side. A 300 x 400 picture becomes 75 x
    // 100 with x = 180 + (100 - 75) / 2 = 192.5. A 400 x 300 picture on A3 becomes 120 x 90 with y
    // = 7.5 + (120 - 90) / 2 = 22.5.
    const Caso casos[] = {
        {3, 400, 300, 282, 22.5, 120, 90},      // 4:3 on A3 fills the width
        {4, 300, 400, 192.5, 7.5, 75, 100},     // 3:4 on A4 fills the height
        {4, 200, 200, 180, 7.5, 100, 100},      // a square fills the square
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        t.imp.ancho = 297, t.imp.alto = 420;
        CargadorFotos cargador;
        // A file must exist at the path, since a path naming no file leaves the box blank. The
        // loader's map supplies the picture of the row's size for that path.
        const std::string ruta = t.raiz / "foto.jpg";
        parcela_prueba::Escribe(ruta, {1, 2, 3});
        cargador.fotos[ruta] = std::make_shared<ImagenMemoria>(c.ancho, c.alto, 24);
        AccesoParcela::General(t.p).Papel = c.papel;
        t.Planta("GN");
        ASSERT_EQ(t.Traza(ruta), "");
        EXPECT_TRUE(t.fotoImpresa);
        const auto imagenes = t.imp.De(OpImpresora::Imagen);
        ASSERT_EQ(imagenes.size(), 1u);
        EXPECT_NEAR(imagenes[0].x1, c.x, 1e-4) << c.papel;
        EXPECT_NEAR(PapelY(t.imp, imagenes[0].y1), c.y, 1e-4) << c.papel;
        EXPECT_NEAR(imagenes[0].x2, c.w, 1e-4);
        // The height comes from the proportions, hence the looser tolerance.
        EXPECT_NEAR(imagenes[0].y2, c.h, 0.05);
        // A frame is drawn around the photograph itself, not around the whole box.
        EsperaCajaSombreada(t.imp, c.x, c.y, c.x + c.w, c.y + c.h);
        // The caption sits under P8's x: 342 on A3 and 230 on A4.
        const double p8x = c.papel == 3 ? 342 : 230;
        EXPECT_TRUE(HayTexto(t.imp, {"FOTOGRAFIA", p8x, 3.0, 2, 2.0}));
    }
}

// The photograph decodes on a worker thread while the floor is drawn, at no
// more pixels a side than its square box takes at the printer's resolution,
// and is printed as when loaded in place.
TEST(HojaCroquis, FotografiaCargadaAParteMientrasSeTrazaLaPlanta) {
    // A loader that records the thread and the requested size of each reduced load, then loads the
    // full picture.
    struct CargadorHilos : CargadorFotos {
        std::vector<std::thread::id> hilos;
        int anchoMax = 0, altoMax = 0;
        PtrImagen CargaReducida(const std::string& ruta, int ancho, int alto) override {
            hilos.push_back(std::this_thread::get_id());
            anchoMax = ancho, altoMax = alto;
            return CargadorFotos::Carga(ruta);
        }
    };
    HojaPrueba t;
    // A printer dot of 25.4 / 300 mm, that is, 300 dots per inch.
    t.imp.punto = 25.4 / 300;
    CargadorHilos cargador;
    const std::string ruta = t.raiz / "foto.jpg";
    parcela_prueba::Escribe(ruta, {1, 2, 3});
    cargador.fotos[ruta] = std::make_shared<ImagenMemoria>(400, 300, 24);
    t.Planta("GN");
    ASSERT_EQ(t.Traza(ruta), "");
    ASSERT_EQ(cargador.hilos.size(), 1u);
    // The load ran on a thread other than the test's.
    EXPECT_NE(cargador.hilos[0], std::this_thread::get_id());
    // The A4 box is 100 mm a side: 1181.1 dots at 300 per inch.
    EXPECT_EQ(cargador.anchoMax, 1182);
    EXPECT_EQ(cargador.altoMax, 1182);
    EXPECT_TRUE(t.fotoImpresa);
    // Only one image, the photograph, since no logo was passed.
    EXPECT_EQ(t.imp.De(OpImpresora::Imagen).size(), 1u);
}

TEST(HojaCroquis, CuadroDeFotoVacio) {
    struct Caso {
        std::string codigo;
        bool fotoInexistente;
        bool leyenda, marcas;
    };
    const Caso casos[] = {
        {"GN", false, true, true},   // GN without photograph: the corner marks
        {"GN", true, false, false},  // a photograph path naming no file: blank
        {"01", false, false, false}, // other floors without photograph: blank
        {"SU", false, false, false}, // SU: nothing at all
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        t.Planta(c.codigo);
        // Only the second row passes a path naming no file; the others pass an empty path.
        ASSERT_EQ(t.Traza(c.fotoInexistente ? t.raiz / "no.jpg" : ""), "");
        EXPECT_FALSE(t.fotoImpresa);
        // The 'FOTOGRAFIA' legend appears only together with the GN corner marks.
        EXPECT_EQ(HayTexto(t.imp, {"FOTOGRAFIA", 230, 3.0, 2, 2.0}), c.leyenda) << c.codigo;
        // Lower-left, upper-right, lower-right and upper-left corners: each
        // leg 5 mm, in the thinnest width of the sheet.
        struct Pierna {
            double x1, y1, x2, y2;
        };
        const Pierna piernas[] = {{180, 12.5, 180, 7.5},   {180, 7.5, 185, 7.5},     {280, 102.5, 280, 107.5},
                                  {280, 107.5, 275, 107.5}, {280, 12.5, 280, 7.5},    {280, 7.5, 275, 7.5},
                                  {180, 102.5, 180, 107.5}, {180, 107.5, 185, 107.5}};
        // The bottom edge of the drawing frame, the reference against which each mark must be
        // thinner.
        const int marco = Segmento(t.imp, 7.5, 7.5, 177.5, 7.5);
        for (const Pierna& p : piernas) {
            const int g = Segmento(t.imp, p.x1, p.y1, p.x2, p.y2);
            EXPECT_EQ(g > 0, c.marcas) << c.codigo << " " << p.x1 << "," << p.y1;
            // A mark's positive result is compared with the frame's, so the marks must be drawn
            // thinner.
            if (g > 0) { EXPECT_LT(g, marco); }
        }
        // No image at all, neither photograph nor logo.
        EXPECT_TRUE(t.imp.De(OpImpresora::Imagen).empty());
    }
}

TEST(HojaCroquis, FallosTerminanLaHojaConUnaLinea) {
    struct Caso {
        std::string nombre;
        std::function<void(HojaPrueba&, std::string&)> prepara;
        std::string linea;  // without the suffix
        bool anulado;
    };
    // A printer that cannot start fails before anything is drawn, and nothing is voided. The other
    // three rows fail partway through the sheet and void the document. The two numeric rows share
    // the same overflow line.
    const Caso casos[] = {
        {"impresora", [](HojaPrueba& t, std::string&) { t.imp.preparada = false; },
         "ERR: No se pudo inicializar la impresora Grabadora", false},
        {"foto ilegible",
         [](HojaPrueba& t, std::string& foto) {
             foto = t.raiz / "rota.jpg";
             // Three bytes the loader cannot read as a picture; no map entry stands in for them.
             parcela_prueba::Escribe(foto, {0xFF, 0xD8, 0xFF});
         },
         "ERR: 481: Imagen no válida: ", true},
        {"centro sin número",
         [](HojaPrueba& t, std::string&) { AccesoParcela::General(t.p).ExtensionParcela[4] = std::nan(""); },
         "ERR: 6: Desbordamiento", true},
        {"escala cero", [](HojaPrueba& t, std::string&) { AccesoParcela::General(t.p).Escala = 0; },
         "ERR: 6: Desbordamiento", true},
    };
    for (const Caso& c : casos) {
        HojaPrueba t;
        CargadorFotos cargador;
        t.Planta("GN");
        std::string foto;
        c.prepara(t, foto);
        // Each failure comes back as exactly one CR LF ended line. It starts with the row's text
        // and goes on to name the parcel and the floor.
        const std::string texto = t.Traza(foto);
        const std::vector<std::string> lineas = Lineas(texto);
        ASSERT_EQ(lineas.size(), 1u) << c.nombre << ": " << texto;
        EXPECT_EQ(lineas[0].rfind(c.linea, 0), 0u) << c.nombre << ": " << lineas[0];
        EXPECT_NE(lineas[0].find(" Parcela: " + ReferenciaPrueba + " Planta: GN"), std::string::npos) << lineas[0];
        EXPECT_EQ(t.imp.documentosEnviados, 0) << c.nombre << ": a sheet cut short is not printed";
        EXPECT_EQ(t.imp.anulados, c.anulado ? 1 : 0) << c.nombre;
        // When the printer never started, no drawing operation was recorded either.
        if (!c.anulado) { EXPECT_TRUE(t.imp.ops.empty()) << c.nombre; }
        EXPECT_FALSE(t.fotoImpresa);
    }
}

TEST(HojaCroquis, OpcionDeTrazadoDelDocumentoDeLaPlanta) {
    // The option shows a sketch centroid's surface beside its label: on
    // during the plot only when the municipality asks for it (1).
    for (const std::int16_t opcion : {1, 0, 2}) {
        HojaPrueba t;
        t.mun.OpcionTrazado = opcion;
        // A floor '01' with one sketch centroid labelled 'V' at (10, 7.5).
        t.Planta("01", 1, "PRIMERA", {{.rotulo = "V", .x = 10, .y = 7.5}});
        ASSERT_EQ(t.Traza(), "");
        int superficies = 0;
        // Counts the texts beginning with "300", the one text that depends on the option.
        for (const OpImpresora& o : t.imp.ops) superficies += o.tipo == OpImpresora::Texto && o.texto.rfind("300", 0) == 0;
        // Only option 1 shows it; 0 and 2 both leave it off.
        EXPECT_EQ(superficies, opcion == 1 ? 1 : 0) << opcion;
        // The label itself is printed whatever the option.
        EXPECT_TRUE(HayTextoQueEmpieza(t.imp, "V")) << opcion;
    }
}
