/*
 * Checks the sketch tables and reference parsing against fixed values. It covers table sizes and
 * sample rows after CargaTablasCroquis, and Roman numerals with their bounds. It covers how
 * AnalizaReferencia normalises a reference and splits it into storeys above and below grade, with
 * one height id per storey or part. It also covers the refusal of oversized totals, what
 * DescripcionAltura reports for an id, and the counts ValidaSignosReferencia returns. Every test
 * builds a Carga first, so the tables are loaded before any lookup.
 */
#include <gtest/gtest.h>

#include "sketch/defCroquis.h"

using namespace defCroquis;

namespace {
// Loading in the constructor lets each test start with one declaration. The reload check below
// shows that repeated loads are expected not to accumulate rows.
struct Carga {
    Carga() { CargaTablasCroquis(); }
};
}  // namespace

TEST(TablasCroquis, FilasYValores) {
    Carga c;
    const TablasCroquis& t = Tablas();
    EXPECT_EQ(t.TiposPlanta.size(), 9u);
    EXPECT_EQ(t.NumerosRomanos.size(), 100u);
    EXPECT_EQ(t.TiposConstruccion.size(), 59u);
    EXPECT_EQ(t.ClasesUso.size(), 20u);
    EXPECT_EQ(t.CodigosUso.size(), 194u);
    EXPECT_EQ(t.CodigosUsoEspeciales.size(), 44u);
    EXPECT_EQ(t.CodigosUsoAbiertos.size(), 5u);
    EXPECT_EQ(t.CodigosUsoDescubiertos.size(), 19u);
    // Row 0 holds "-", yet NumeroRomano(0) gives "?". So the lookup only answers 1 to 99 rather
    // than reading row 0 of the table.
    EXPECT_EQ(t.NumerosRomanos[0], "-");
    for (auto [n, r] : std::vector<std::pair<int, const char*>>{
             {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {49, "XLIX"}, {90, "XC"}, {99, "XCIX"}})
        EXPECT_EQ(NumeroRomano(n), r);
    EXPECT_EQ(NumeroRomano(0), "?");
    EXPECT_EQ(NumeroRomano(100), "?");
    // Ids run on from 1001 by row, so row 21 is 1022. That is the GON id the parser and
    // DescripcionAltura cases expect.
    for (std::size_t r = 0; r < t.TiposConstruccion.size(); ++r)
        EXPECT_EQ(t.TiposConstruccion[r].Id, static_cast<std::int16_t>(1001 + r));
    EXPECT_EQ(t.TiposConstruccion[21].Codigo, "GON");
    EXPECT_FALSE(t.TiposConstruccion[21].Oficial);
    EXPECT_EQ(t.ClasesUso[16].Letra, 49);
    EXPECT_EQ(t.ClasesUso[19].Texto, "CM-");
    EXPECT_EQ(t.CodigosUso[193].Codigo, "ZBP");
    EXPECT_EQ(t.CodigosUsoEspeciales[43].Nombre, "ACF-");
    EXPECT_TRUE(t.CodigosUsoEspeciales[5].Oficial);
    EXPECT_EQ(t.CodigosUsoDescubiertos[0].Valor, -1);
    // A second load gives the same content.
    const std::size_t usos = t.CodigosUso.size();
    // Loading again must replace the rows; appending would make CodigosUso 388 instead of 194.
    CargaTablasCroquis();
    EXPECT_EQ(Tablas().CodigosUso.size(), usos);
}

TEST(defCroquis, AnalizaReferencia) {
    Carga c;
    struct Caso {
        const char* referencia;
        bool valida;
        const char* normal;
        bool oficial;
        int sobre, bajo;
        std::vector<std::int16_t> alturas;
    };
    // Worked cases: "II+TZA" gives 2 storeys from II and one from TZA, so sobre is 3 and the ids
    // are {2, 1003}. "IIITZA" repeats the code's id for each of three storeys, while "TZAIII"
    // keeps only the code. Unknown text such as "XYZ" still parses but gives -10000 and Oficial
    // false.
    const std::vector<Caso> casos = {
        {"II+TZA", true, "II+TZA", true, 3, 0, {2, 1003}},
        {"-I+III", true, "-I+III", true, 3, 1, {-1, 3}},
        {"III-I", true, "III-I", true, 3, 1, {3, -1}},
        {"IIITZA", true, "IIITZA", true, 3, 0, {1003, 1003, 1003}},
        {"TZAIII", true, "TZAIII", true, 1, 0, {1003}},
        {"IIB", true, "IIB", true, 2, 0, {1001, 1001}},
        {"BII", true, "BII", true, 1, 0, {1001}},
        {"PII", true, "PII", true, 1, 0, {1013}},
        {"P", true, "P", true, 0, 0, {1008}},
        {"GON", true, "GON", false, 1, 0, {1022}},
        {"000", true, "0", true, 0, 0, {5001}},
        {" ab ", true, "ab", true, 0, 0, {5001}},
        {"ii", true, "ii", true, 0, 0, {5001}},
        {"II", true, "II", true, 2, 0, {2}},
        {"abcd", true, "ABCD", false, 1, 0, {-10000}},
        {"_II", true, "_II", false, 1, 0, {-10000}},
        {"XYZ", true, "XYZ", false, 1, 0, {-10000}},
        {"II + TZA", true, "II + TZA", false, 2, 0, {-10000, -10000}},
        {"+II", true, "II", true, 2, 0, {2}},
        {" + -I", true, "-I", true, 0, 1, {-1}},
        {"ÑII", true, "ÑII", false, 1, 0, {-10000}},
        {"II+", false, "", false, 0, 0, {}},
        {"+", false, "", false, 0, 0, {}},
        {"-", false, "", false, 0, 0, {}},
        {"II++I", false, "", false, 0, 0, {}},
        {"II.TZA", false, "", false, 0, 0, {}},
        {"-TZA", false, "", false, 0, 0, {}},
        {"-I-II", false, "", false, 0, 0, {}},
        {"II\tTZA", false, "", false, 0, 0, {}},
        {"", false, "", false, 0, 0, {}},
    };
    // Failed cases expect Oficial false, zero counts and no heights, so the result is reset on
    // failure. The rewritten string is checked only when the reference is valid.
    for (const auto& k : casos) {
        std::string r = k.referencia;
        AnalisisReferencia a;
        EXPECT_EQ(AnalizaReferencia(r, a), k.valida) << k.referencia;
        if (k.valida) {
            EXPECT_EQ(r, k.normal) << k.referencia;
        }
        EXPECT_EQ(a.Oficial, k.oficial) << k.referencia;
        EXPECT_EQ(a.SobreRasante, k.sobre) << k.referencia;
        EXPECT_EQ(a.BajoRasante, k.bajo) << k.referencia;
        EXPECT_EQ(a.Alturas, k.alturas) << k.referencia;
    }
}

TEST(defCroquis, TotalesFueraDeLaGramaticaNoSonValidos) {
    Carga c;
    // 400 parts of 99 storeys add to 39 600, more than an std::int16_t height can hold. The total
    // must be refused, with the counts left at 0.
    std::string r = "XCIX";
    for (int i = 1; i < 400; ++i) r += "+XCIX";  // 39 600 storeys
    AnalisisReferencia a;
    EXPECT_FALSE(AnalizaReferencia(r, a));
    EXPECT_EQ(a.SobreRasante, 0);
    EXPECT_TRUE(a.Alturas.empty());
    std::string t = "XCIXTZA";
    for (int i = 1; i < 400; ++i) t += "+XCIXTZA";  // 39 600 parts
    EXPECT_FALSE(AnalizaReferencia(t, a));
}

TEST(defCroquis, DescripcionAltura) {
    Carga c;
    struct Caso {
        std::int16_t id;
        const char* texto;
        bool oficial;
        std::int16_t clase;
        const char* etiqueta;
    };
    const std::vector<Caso> casos = {
        {3, "III (3) Alturas", true, 5003, "Sobre Rasante"},
        {-2, "-II (-2) Sótanos", true, 5005, "Bajo Rasante"},
        {-10000, "Otros Sobre Rasante", false, 5003, "Sobre Rasante"},
        {1003, "TZA TERRAZA", true, 5002, "Sobre Rasante 50%"},
        {1022, "GON GONDOLA", false, 5003, "Sobre Rasante"},
        {1008, "P PATIO", true, 5001, "Descubierta"},
        {5001, "", false, 5001, "Descubierta"},
    };
    for (const auto& k : casos) {
        bool oficial = true;
        std::int16_t clase = 0;
        std::string etiqueta;
        EXPECT_EQ(DescripcionAltura(k.id, oficial, clase, etiqueta), k.texto);
        EXPECT_EQ(oficial, k.oficial) << k.id;
        EXPECT_EQ(clase, k.clase) << k.id;
        EXPECT_EQ(etiqueta, k.etiqueta) << k.id;
    }
}

TEST(defCroquis, ValidaSignosReferencia) {
    Carga c;
    // The result is a count, not a flag: "II+" gives 3 although AnalizaReferencia rejects it. So a
    // nonzero value alone does not mean the reference parses.
    const std::vector<std::pair<const char*, std::int32_t>> casos = {{"+II", 2},   {"  II  ", 2}, {"++", 0},  {"-", 0},
                                                                     {"+ + I", 1}, {"II+", 3},    {"a.b", 0}, {"", 0}};
    for (auto [t, n] : casos) {
        std::string r = t;
        EXPECT_EQ(ValidaSignosReferencia(r), n) << t;
    }
}
