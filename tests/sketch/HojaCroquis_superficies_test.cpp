// The CU-1 sheet's surface block and its attached list sheet on the
// recording printer: the block of each kind of parcel and floor, the
// number texts, the lists and their overflow to the attached sheet, its
// columns and pages, and the failures that end the sheet with one line.
#include <gtest/gtest.h>

#include "tests/sketch/HojaCroquisPrueba.h"
#include "tests/support/ImagenMemoria.h"

using namespace parcela_prueba;

namespace {

// The block's corner on A4: (P7.x, P4.y); every text ends at its x.
constexpr double X0 = 280, Y0 = 167.5;

// An expected right-justified text of height 2.4 mm whose end lies a mm left of X0 and b mm below
// Y0. For example, Der("x", 30, 10) expects its end at (250, 157.5).
TextoEsperado Der(const std::string& t, double a, double b) { return {t, X0 - a, Y0 - b, 3, 2.4}; }

// A centroid to place in the parcel's list: its label, its surface in m², and its use id.
struct Centro {
    std::string rotulo;
    double superficie;
    std::int16_t uso = 86;  // a use class (V)
};

// Fixture that fixes the surface-table mode and a parcel surface of 12345.6, which prints as 12346
// m² and 1.2346 Ha.
struct Superficies : HojaPrueba {
    explicit Superficies(std::int16_t normas = 15, std::int16_t modo = 3,
                         const std::string& referencia = ReferenciaPrueba)
        : HojaPrueba(normas, referencia) {
        mun.ModoTablasSuperficie = modo;
        DatGenPAR& g = AccesoParcela::General(p);
        g.SpfParcela = 12345.6;
        g.LineasHoja = 30;
    }
    // The floor, its centroids at the end of the parcel's list (after
    // `antes` centroids of other floors) and its record's surfaces.
    DatPLT& Planta(const std::string& codigo, const std::vector<Centro>& centros, std::int16_t simboliza = 1,
                   int antes = 2) {
        // Draws the floor, then replaces the parcel's whole centroid list with `antes` empty
        // entries followed by the given centroids. For example, antes 2 and three centroids give a
        // list of 5, UltimoCentroide 4, PrimerCentroide 2 and NumCentroides 3.
        HojaPrueba::Planta(codigo, simboliza, "PRIMERA");
        auto& lista = AccesoParcela::Centroides(p);
        lista.assign(static_cast<std::size_t>(antes), DatCENT{});
        for (const Centro& c : centros) {
            DatCENT d;
            d.Rotulo = c.rotulo;
            d.Superficie = c.superficie;
            d.IdUso = c.uso;
            d.Planta = codigo;
            lista.push_back(d);
        }
        AccesoParcela::UltimoCentroide(p) = static_cast<std::int32_t>(lista.size()) - 1;
        DatPLT& f = AccesoParcela::Planta(p, codigo);
        f.PrimerCentroide = antes;
        f.NumCentroides = static_cast<std::int16_t>(centros.size());
        f.NumSimboliza = simboliza;
        // Returned by reference so that each test can set the floor's surfaces before tracing.
        return f;
    }
};

// For example, Numerados(3) gives L1 with 10 m², L2 with 20 m² and L3 with 30 m², all with the
// same use.
std::vector<Centro> Numerados(int n, const std::string& prefijo = "L", std::int16_t uso = 86) {
    std::vector<Centro> v;
    for (int i = 1; i <= n; ++i) v.push_back({prefijo + std::to_string(i), 10.0 * i, uso});
    return v;
}

// Each expected text must be found with its anchor, justification and height within 0.01 mm.
void EsperaTextos(const ImpresoraGrabadora& imp, const std::vector<TextoEsperado>& textos) {
    for (const TextoEsperado& e : textos)
        EXPECT_TRUE(HayTexto(imp, e)) << "'" << e.texto << "' ending at " << e.x << ", " << e.y;
}

}  // namespace

TEST(HojaCroquisSuperficies, TextosDeNumeros) {
    // Square metres round to whole units (0.4998 gives 0). Hectares divide by 10000 and keep four
    // decimals, so 12345.6 gives 1.2346.
    EXPECT_EQ(HojaCroquis::MetrosCuadrados(12345.6), "12346 m²");
    EXPECT_EQ(HojaCroquis::Hectareas(12345.6), "1.2346 Ha.");
    EXPECT_EQ(HojaCroquis::MetrosCuadrados(0.4998), "0 m²");
    EXPECT_EQ(HojaCroquis::Hectareas(0), "0.0000 Ha.");
}

TEST(HojaCroquisSuperficies, BloqueDeCadaParcelaYPlanta) {
    struct Caso {
        std::int16_t normas, modo;
        std::string planta;
        std::vector<TextoEsperado> textos;
        std::string ausente;
    };
    // Each case gives the normas, the table mode, the floor code, the texts the block must print,
    // and one text it must not print. Mode 0 prints no surface block at all.
    const Caso casos[] = {
        {240, 0, "GN", {}, "SUPERFICIE PARCELA:"},
        {15, 0, "01", {}, "SUPERFICIE PARCELA:"},
        {240, 3, "GN", {Der("SUPERFICIE PARCELA:", 30, 10), Der("1.2346 Ha.", 20, 16), Der("12346 m²", 45, 16),
                        Der("SUPERFICIE SUBPARCELAS:", 30, 24), Der("a", 70, 30), Der("20 m²", 45, 30),
                        Der("0.0020 Ha.", 20, 30), Der("b", 70, 34)},
         "Solar:"},
        {240, 3, "SU", {Der("SUPERFICIE PARCELA:", 30, 10), Der("12346 m²", 7, 10),
                        Der("SUPERFICIE CALIFICACIONES:", 30, 24), Der("a", 30, 30), Der("20 m²", 7, 30)},
         "SUPERFICIE SUBPARCELAS:"},
        {15, 4, "SU", {Der("SUPERFICIE CALIFICACIONES:", 30, 24), Der("b", 30, 34)}, "SUPERFICIE CONSTRUIDA:"},
        {240, 3, "01", {Der("SUPERFICIE PARCELA:", 25, 10), Der("12346 m²", 5, 10)}, "SUPERFICIE SUBPARCELAS:"},
        {15, 3, "GN", {Der("SUPERFICIE PARCELA:", 30, 10), Der("Solar:", 55, 26), Der("12346 m²", 20, 26)},
         "SUPERFICIE SUBPARCELAS:"},
        {15, 3, "01", {Der("SUPERFICIE CONSTRUIDA:", 25, 20), Der("a", 25, 25)}, "SUPERFICIE SEGUN USO:"},
        {15, 4, "01", {Der("SUPERFICIE CONSTRUIDA:", 25, 20)}, "SUPERFICIE SEGUN USO:"},
        {15, 1, "01", {Der("SUPERFICIE PARCELA:", 25, 10), Der("Cubierta:", 25, 28)}, "SUPERFICIE CONSTRUIDA:"},
    };
    for (const Caso& c : casos) {
        // Normas 240 uses a 14-character reference of the form its sheet expects; normas 15 uses
        // the fixture's reference.
        Superficies t(c.normas, c.modo, c.normas == 240 ? "A1230123400567" : ReferenciaPrueba);
        DatPLT& f = t.Planta(c.planta, {{"a", 20}, {"b", 30}});
        f.SpfPlanta = 50, f.SpfCubierta = 40, f.SpfDescubierta = 10;
        // An empty return means the sheet was traced without failure.
        ASSERT_EQ(t.Traza(), "") << c.normas << " " << c.planta << " " << c.modo;
        EsperaTextos(t.imp, c.textos);
        EXPECT_EQ(CuentaTextos(t.imp, c.ausente), 0) << c.normas << " " << c.planta << " " << c.modo;
        // Two centroids always fit within the default 30 lines, so no attached list and only one
        // document are expected.
        EXPECT_EQ(t.listaAdjunta, "");
        EXPECT_EQ(t.imp.documentosEnviados, 1);
    }
}

TEST(HojaCroquisSuperficies, ListasQueNoCabenVanALaHojaAdjunta) {
    struct Caso {
        std::int16_t normas, modo;
        std::string planta;
        std::vector<Centro> centros;
        std::int16_t filas;
        std::string lista, nota;
        double a, b;
    };
    // cinco holds five centroids of use 86. ocho adds three of use 5001, which mode 3 counts as
    // uncovered.
    std::vector<Centro> cinco = Numerados(5);
    std::vector<Centro> ocho = Numerados(5);
    for (const Centro& c : Numerados(3, "D", 5001)) ocho.push_back(c);
    const Caso casos[] = {
        {240, 3, "GN", cinco, 5, "", "", 0, 0},
        {240, 3, "GN", cinco, 4, "SUBPARCELAS", "(Subparcelas en hoja adjunta)", 30, 30},
        {240, 3, "SU", cinco, 5, "", "", 0, 0},
        {15, 3, "SU", cinco, 4, "CALIFICACIONES", "(Calificaciones en hoja adjunta)", 30, 30},
        // Mode 3 counts the uncovered centroids too: 5 + 3 > 6.
        {15, 3, "01", ocho, 6, "LOCALES", "(Locales en hoja adjunta)", 25, 25},
        {15, 3, "01", ocho, 8, "", "", 0, 0},
        {15, 4, "01", ocho, 4, "LOCALES", "(Locales en hoja adjunta)", 25, 25},
        // Crops: three fit in 30 rows; with L = 9 they do not (3 > 9 - 7).
        {15, 3, "GN", {{"a", 1}, {"b", 2}, {"CASA", 3}, {"c", 4}}, 30, "", "", 0, 0},
        {15, 3, "GN", {{"a", 1}, {"b", 2}, {"CASA", 3}, {"c", 4}}, 9, "CULTIVOS", "(Cultivos en hoja adjunta)", 30,
         70},
    };
    for (const Caso& c : casos) {
        Superficies t(c.normas, c.modo, c.normas == 240 ? "A1230123400567" : ReferenciaPrueba);
        DatPLT& f = t.Planta(c.planta, c.centros);
        f.SpfCubierta = 100, f.SpfDescubierta = 30;
        // LineasHoja is the number of list rows that fit on the sheet. Five entries fit in 5 rows
        // but not in 4.
        AccesoParcela::General(t.p).LineasHoja = c.filas;
        ASSERT_EQ(t.Traza(), "") << c.planta << " " << c.filas;
        EXPECT_EQ(t.listaAdjunta, c.lista) << c.planta << " " << c.filas;
        // A list that overflows produces the attached sheet as a second document.
        EXPECT_EQ(t.imp.documentosEnviados, c.lista.empty() ? 1 : 2) << c.planta << " " << c.filas;
        if (!c.lista.empty()) {
            // The overflow note replaces the list on the main sheet, ending a mm left of X0 and b
            // mm below Y0.
            EXPECT_TRUE(HayTexto(t.imp, Der(c.nota, c.a, c.b))) << c.nota;
        } else {
            // Only one sheet was printed, so its date line appears exactly once.
            EXPECT_EQ(CuentaTextos(t.imp, "Fecha de impresión: 5/3/2024"), 1) << "one sheet";
        }
    }
}

TEST(HojaCroquisSuperficies, CultivosConFotografiaVanALaHojaAdjunta) {
    Superficies t(15, 3);
    CargadorFotos cargador;
    // A one-byte file exists at the path, and the loader maps that path to a 40 × 30 picture so
    // the sheet can print it.
    const std::string foto = t.raiz / "foto.jpg";
    parcela_prueba::Escribe(foto, {1});
    cargador.fotos[foto] = std::make_shared<ImagenMemoria>(40, 30, 24);
    // CASA is left out of the crops. " b " is listed trimmed, and the total is 1000 + 500 + 250 =
    // 1750 m².
    t.Planta("GN", {{"a", 1000}, {"CASA", 3}, {" b ", 500}, {"c", 250}});
    ASSERT_EQ(t.Traza(foto), "");
    EsperaTextos(t.imp, {Der("SUPERFICIE CULTIVOS:", 30, 58), Der("Total:", 70, 64), Der("0.1750 Ha.", 20, 64),
                         Der("1750 m²", 45, 64), Der("(Cultivos en hoja adjunta)", 30, 70)});
    EXPECT_EQ(t.listaAdjunta, "CULTIVOS");
    // The attached sheet lists the crops alone, without gaps.
    const double XA = 2.5, YA = 167.5;
    // Within the column ending at XA + 46, the label ends 36 mm left of that end and the m² text
    // 19 mm left, while the hectares end at it. Rows are 4 mm apart from YA - 7, and CASA leaves
    // no empty row.
    EsperaTextos(t.imp, {{"a", XA + 46 - 36, YA - 7, 3, 2.4},
                         {"1000 m²", XA + 46 - 19, YA - 7, 3, 2.4},
                         {"0.1000 Ha.", XA + 46, YA - 7, 3, 2.4},
                         {"b", XA + 46 - 36, YA - 11, 3, 2.4},
                         {"c", XA + 46 - 36, YA - 15, 3, 2.4},
                         {"CULTIVOS EN PLANTA PRIMERA", XA + 5, YA + 11.5, 0, 3.0}});
    EXPECT_EQ(CuentaTextos(t.imp, "CASA"), 0);
    EXPECT_EQ(t.imp.documentosEnviados, 2);
}

TEST(HojaCroquisSuperficies, TitulosDeLaPlanta) {
    struct Caso {
        std::int16_t modo, simboliza;
        std::vector<TextoEsperado> textos;
    };
    // T 50, C 40, D 10; uses 1001 (12.5 m²) and an unknown id (7 m²).
    const Caso casos[] = {
        {1, 1, {Der("SUPERFICIE SEGUN USO:", 25, 22), Der(":", 25, 32), Der("7 m²", 5, 32),
                Der("SUPERFICIE TOTAL PLANTA PRIMERA:", 25, 40), Der("50 m²", 5, 40), Der("Cubierta:", 25, 46),
                Der("40 m²", 5, 46), Der("Descubierta:", 25, 50), Der("10 m²", 5, 50)}},
        {1, 3, {Der("SPF. TOTAL (x3) PLANTAS PRIMERA:", 25, 40), Der("150 m²", 5, 40), Der("120 m²", 5, 46),
                Der("30 m²", 5, 50)}},
        // Block E: two built rows, the total, the uncovered list every 3 mm.
        {3, 1, {Der("a", 25, 25), Der("c", 25, 29), Der("SPF. TOTAL PLANTA PRIMERA:", 25, 35), Der("40 m²", 5, 35),
                Der("SUPERFICIE DESCUBIERTA:", 25, 41), Der("b", 25, 46), Der("d", 25, 49), Der("TOTAL:", 25, 54),
                Der("10 m²", 5, 54)}},
        {3, 3, {Der("SPF. TOTAL (x3) PLANTAS PRIMERA:", 25, 35), Der("120 m²", 5, 35)}},
    };
    for (const Caso& c : casos) {
        Superficies t(15, c.modo);
        DatPLT& f = t.Planta("01", {{"a", 20}, {"b", 4, 5001}, {"c", 16}, {"d", 6, 5001}}, c.simboliza);
        f.SpfPlanta = 50, f.SpfCubierta = 40, f.SpfDescubierta = 10;
        // Two use rows: 1001 with 12.5 m², and 31999 with 7 m². In mode 1, 31999 prints only ":"
        // as its label.
        f.NumUsos = 2;
        f.IdUso[0] = 1001, f.SpfUso[0] = 12.5;
        f.IdUso[1] = 31999, f.SpfUso[1] = 7;
        // With simboliza 3, the totals are multiplied by three (50 gives 150, 40 gives 120) and
        // the title reads "(x3) PLANTAS". In mode 3, the total is SpfCubierta (40), not the sum of
        // a and c.
        ASSERT_EQ(t.Traza(), "") << c.modo << " " << c.simboliza;
        EsperaTextos(t.imp, c.textos);
    }
}

TEST(HojaCroquisSuperficies, ModoCuatroSinPreparadosYRangos) {
    {
        // Mode 4 with no prepared centroid: the uncovered part 20 mm below.
        Superficies t(15, 4);
        // The only centroid is uncovered (use 5001), so the SUPERFICIE CONSTRUIDA heading is never
        // printed.
        DatPLT& f = t.Planta("01", {{"x", 5, 5001}});
        f.SpfDescubierta = 5;
        ASSERT_EQ(t.Traza(), "");
        EsperaTextos(t.imp, {Der("SUPERFICIE DESCUBIERTA:", 25, 20), Der("x", 25, 25), Der("TOTAL:", 25, 30)});
        EXPECT_EQ(CuentaTextos(t.imp, "SUPERFICIE CONSTRUIDA:"), 0);
    }
    struct Caso {
        std::int32_t primero, cuenta;
        int filas;  // rows of the subparcel list
    };
    // The floor's range against a list of 2 + 3 entries: cut at its end,
    // empty for a count below 1, a negative first index or one beyond it.
    const Caso casos[] = {{2, 3, 3}, {3, 9, 2}, {2, 0, 0}, {-1, 3, 0}, {5, 3, 0}};
    for (const Caso& c : casos) {
        Superficies t(240, 3, "A1230123400567");
        DatPLT& f = t.Planta("GN", {{"p", 1}, {"q", 2}, {"r", 3}});
        f.PrimerCentroide = c.primero, f.NumCentroides = static_cast<std::int16_t>(c.cuenta);
        ASSERT_EQ(t.Traza(), "") << c.primero << " " << c.cuenta;
        // The heading appears only when at least one row is printed.
        EXPECT_EQ(CuentaTextos(t.imp, "SUPERFICIE SUBPARCELAS:"), c.filas > 0 ? 1 : 0);
        int filas = 0;
        // Rows are counted by their labels, because the empty entries print nothing that can be
        // counted.
        for (const char* r : {"p", "q", "r"}) filas += CuentaTextos(t.imp, r);
        EXPECT_EQ(filas, c.filas) << c.primero << " " << c.cuenta;
    }
}

TEST(HojaCroquisSuperficies, FallosTerminanLaHoja) {
    struct Caso {
        std::int16_t usos;
        double superficie;
        std::string linea;
    };
    // NumUsos of 49 or 300 fails with error 9, and a NaN use surface fails with error 6.
    const Caso casos[] = {
        {49, 10, "ERR: 9: Subíndice fuera del intervalo"},
        {300, 10, "ERR: 9: Subíndice fuera del intervalo"},
        {1, std::nan(""), "ERR: 6: Desbordamiento"},
    };
    for (const Caso& c : casos) {
        Superficies t(15, 1);
        DatPLT& f = t.Planta("01", {});
        f.NumUsos = c.usos;
        f.SpfUso[0] = c.superficie;
        const std::string texto = t.Traza();
        // The failure is one line that starts with the error and names the parcel and floor, and
        // the unfinished document is cancelled rather than sent.
        EXPECT_EQ(texto.rfind(c.linea, 0), 0u) << texto;
        EXPECT_EQ(Lineas(texto).size(), 1u) << texto;
        EXPECT_NE(texto.find(" Parcela: " + ReferenciaPrueba + " Planta: 01\r\n"), std::string::npos) << texto;
        EXPECT_EQ(t.imp.documentosEnviados, 0) << "the sheet cut short is thrown away";
        EXPECT_EQ(t.imp.anulados, 1);
    }
}

namespace {

// Columns of the attached list: the anchors of its rows, in order.
std::vector<std::pair<double, double>> Filas(const ImpresoraGrabadora& imp, const std::string& prefijo) {
    // Anchors of every text starting with the prefix, in the order the printer drew them. Texts
    // containing m² are skipped so that each row counts once, and y is converted to paper
    // millimetres.
    std::vector<std::pair<double, double>> v;
    for (const OpImpresora& o : imp.ops) {
        if (o.tipo != OpImpresora::Texto || o.texto.rfind(prefijo, 0) != 0 || o.texto.find("m²") != std::string::npos)
            continue;
        v.push_back({o.x1, PapelY(imp, o.y1)});
    }
    return v;
}

}  // namespace

TEST(HojaCroquisSuperficies, ColumnasDeLaHojaAdjunta) {
    struct Caso {
        std::int16_t normas, modo;
        std::string planta, lista;
        double etiqueta;  // the label's end left of the column
        std::vector<double> columnas;
        std::vector<int> filas;
    };
    // Columns end at 46, 92 and 138 mm, or at 46, 90 and 134 for LOCALES. With the default 30
    // lines, each column holds L + 10 = 40 rows, so 100 entries fill 40, 40 and 20.
    const Caso casos[] = {
        {240, 3, "GN", "SUBPARCELAS", 32, {46, 92, 138}, {40, 40, 20}},
        {15, 3, "SU", "CALIFICACIONES", 15, {46, 92, 138}, {40, 40, 20}},
        {15, 3, "01", "LOCALES", 15, {46, 90, 134}, {40, 40, 20}},
        {15, 4, "01", "LOCALES", 15, {46, 90, 134}, {40, 40, 20}},
    };
    for (const Caso& c : casos) {
        Superficies t(c.normas, c.modo, c.normas == 240 ? "A1230123400567" : ReferenciaPrueba);
        t.Planta(c.planta, Numerados(100, "E"), 3);
        ASSERT_EQ(t.Traza(), "") << c.lista;
        ASSERT_EQ(t.listaAdjunta, c.lista);
        EXPECT_EQ(t.imp.documentosEnviados, 2);
        // simboliza 3 makes the title plural. Its anchor (7.5, 179) is XA + 5, YA + 11.5.
        EXPECT_TRUE(HayTexto(t.imp, {c.lista + " EN PLANTAS PRIMERA", 7.5, 179, 0, 3.0})) << c.lista;
        EXPECT_TRUE(HayTexto(t.imp, {"Fecha de impresión: 5/3/2024", 137.5, 179.3, 0, 2.4}));
        // Rows of the list: E1 … E100 with their anchors, columns of L + 10.
        std::vector<TextoEsperado> primeras;
        int n = 0;
        // Entries are numbered E1 to E100 down each column and then across the columns. The final
        // count confirms that every entry was placed.
        for (std::size_t k = 0; k < c.columnas.size(); ++k) {
            const double x = 2.5 + c.columnas[k];
            for (int fila = 0; fila < c.filas[k]; ++fila) {
                ++n;
                const std::string e = "E" + std::to_string(n);
                EXPECT_TRUE(HayTexto(t.imp, {e, x - c.etiqueta, 167.5 - 7 - 4 * fila, 3, 2.4}))
                    << c.lista << " " << e;
            }
        }
        EXPECT_EQ(n, 100);
    }
}

TEST(HojaCroquisSuperficies, CajaDeReferenciaDeLaHojaAdjunta) {
    struct Caso {
        std::int16_t normas;
        std::string referencia;
        std::vector<std::string> valores;
        std::string error;
    };
    const Caso casos[] = {
        {240, "A1230123400567", {"A", "123", "01", "234", "00567"}, ""},
        {15, "1234567VK47 3S", {"1234567", "VK47 3S"}, ""},
    };
    for (const Caso& c : casos) {
        Superficies t(c.normas, 3, c.referencia);
        t.Planta(c.normas == 240 ? "GN" : "SU", Numerados(3));
        // LineasHoja 1 forces even three entries onto the attached sheet, so the reference box is
        // drawn on both sheets.
        AccesoParcela::General(t.p).LineasHoja = 1;
        ASSERT_EQ(t.Traza(), c.error);
        const double XA = 2.5, YA = 167.5;
        if (c.normas == 240) {
            const double x[] = {194.5, 202, 211, 220, 233.5};
            // Each part of the normas 240 reference is printed once on each sheet.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(CuentaTextos(t.imp, c.valores[static_cast<std::size_t>(i)]), 2) << "sheet and attached";
            EXPECT_TRUE(HayTexto(t.imp, {"REFERENCIA CATASTRAL", XA + 217, YA + 16, 2, 3.0}));
            // A vertical divider at XA + 197 separates the cells of the reference.
            EXPECT_GT(Segmento(t.imp, XA + 197, YA + 6, XA + 197, YA + 14), 0);
            (void)x;
        } else {
            // The halves as stored, blanks included.
            EXPECT_TRUE(HayTexto(t.imp, {"VK47 3S", XA + 229.5, YA + 8, 2, 4.0}));
            EXPECT_EQ(CuentaTextos(t.imp, "1234567"), 2);
        }
        // Both sheets draw the same two shadowed boxes, 184 mm and 50 mm wide.
        EsperaCajaSombreada(t.imp, XA, YA + 6, XA + 184, YA + 20);
        EsperaCajaSombreada(t.imp, XA + 192, YA + 6, XA + 242, YA + 20);
    }
}

TEST(HojaCroquisSuperficies, ColumnasMasAllaDelPapelSiguenEnOtraPagina) {
    // 10 rows a column (L = 0): 100 entries need 10 columns; an A4 page holds
    // the six at XA + 46 … XA + 276, the rest go on a second page with its
    // header again.
    Superficies t(240, 3, "A1230123400567");
    t.Planta("GN", Numerados(100, "E"));
    // LineasHoja 0 gives 10 rows per column.
    AccesoParcela::General(t.p).LineasHoja = 0;
    ASSERT_EQ(t.Traza(), "");
    // Exactly one new page is started, and the list title is printed again on it.
    EXPECT_EQ(t.imp.paginasNuevas, 1);
    EXPECT_EQ(t.imp.documentosEnviados, 2);
    EXPECT_EQ(CuentaTextos(t.imp, "SUBPARCELAS EN PLANTA PRIMERA"), 2);
    const auto filas = Filas(t.imp, "E");
    ASSERT_EQ(filas.size(), 100u);
    // No row may be placed beyond the 297 mm width of the page.
    for (const auto& [x, y] : filas) EXPECT_LE(x, 297.0);
    // E60 is the last row of the sixth column (XA + 276, 9 × 4 mm down). E61 starts the second
    // page back at XA + 46, and E100 ends its fourth column at XA + 184.
    EXPECT_TRUE(HayTexto(t.imp, {"E60", 2.5 + 276 - 32, 167.5 - 7 - 36, 3, 2.4}));
    EXPECT_TRUE(HayTexto(t.imp, {"E61", 2.5 + 46 - 32, 167.5 - 7, 3, 2.4}));
    EXPECT_TRUE(HayTexto(t.imp, {"E100", 2.5 + 184 - 32, 167.5 - 7 - 36, 3, 2.4}));
}

TEST(HojaCroquisSuperficies, ImpresoraQueNoEmpiezaLaHojaAdjunta) {
    // The sheet goes out; the printer is not ready for the second document.
    struct ImpresoraDeUnaHoja : ImpresoraGrabadora {
        // The printer reports ready only until the first document has been sent, so the main sheet
        // succeeds and the attached sheet cannot start.
        bool Preparada() const override { return documentosEnviados == 0; }
    };
    Superficies t(15, 3);
    ImpresoraDeUnaHoja imp;
    imp.ancho = 210, imp.alto = 297;
    // The fixture's plot is switched to this printer, set to the same A4 size as the fixture's
    // own.
    t.plot.FijaImpresora(&imp);
    t.Planta("SU", Numerados(3));
    AccesoParcela::General(t.p).LineasHoja = 1;
    EXPECT_EQ(t.Traza(), "ERR: No se pudo inicializar la impresora Grabadora Parcela: " + ReferenciaPrueba +
                             " Planta: SU\r\n");
    // The main sheet was still sent, and the attached list's title was never drawn.
    EXPECT_EQ(imp.documentosEnviados, 1);
    EXPECT_EQ(CuentaTextos(imp, "CALIFICACIONES EN PLANTA PRIMERA"), 0);
}
