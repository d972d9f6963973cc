/*
 * Tests CodigosDGC, which turns numeric DGC codes into program codes of a document, either
 * straight from the code list or through a code table. The suite also covers coincident codes on
 * an element, attributes read from records, rustic manual codes chosen from record fields, and
 * subparcel labels. Each test builds a document with codes of known types and centroid kinds.
 * TablaPrueba stands in for the run's table service, and Registro builds fixed-column input
 * records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/documento/cldGElto.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/tablas/ServicioTabla.h"
#include "exchange/tablas/TablaTBF.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// The run's table service over a code table in memory, filled with pairs
// (external, program) in table order.
struct TablaPrueba : ServicioTabla {
    // Emptied in the constructor, so the only rows are the ones Filas adds.
    TablaTBF t;
    TablaPrueba() { t.Vacia(); }
    void Filas(std::initializer_list<std::pair<std::string, std::string>> filas) {
        // Pairs come as (external, program), but RegTabla::Par takes the program code first. Rows
        // keep their order, and TransfCodExt's order argument steps through the rows that share an
        // external code.
        for (const auto& [e, p] : filas) t.Añade(RegTabla::Par(p, e));
    }
    std::string TransfCodInfo(const std::string& interno) override { return t.TransfCodInfo(interno); }
    std::string TransfCodExt(const std::string& externo, std::int32_t orden) override {
        return t.TransfCodExt(externo, orden);
    }
    // No file lies behind this table, so the name is empty.
    std::string ArchivoTBF() const override { return ""; }
};

// Builds an 80-column blank record and writes each text starting at its 1-based column. For
// example, {71, "       -25"} fills columns 71-80. Columns start at 1: c - 1 indexes the string.
std::string Registro(std::initializer_list<std::pair<std::size_t, std::string>> campos) {
    std::string r(80, ' ');
    for (const auto& [c, t] : campos) r.replace(c - 1, t.size(), t);
    return r;
}

// A document with the codes every case uses.
struct Documento {
    DocumentoPrueba d{DocumentoPrueba::EnMemoria{}};
    Documento() {
        // The PARC_ codes are all type 303 with kinds 1140, 1240, 1531 and 1000. RECINTO is type
        // 401 and ACOTA is type 311.
        d.Codigo("005201", 201)
            .Codigo("PARC_CLAS", 303, EnPantalla, 1140)
            .Codigo("PARC_RUS", 303, EnPantalla, 1240)
            .Codigo("PARC_MUC", 303, EnPantalla, 1531)
            .Codigo("PARC_1000", 303, EnPantalla, 1000)
            .Codigo("RECINTO", 401)
            .Codigo("ACOTA", 311)
            .Codigo("EJE", 201)
            .Codigo("MURO", 202);
    }
};

// Without a table the code is zero-padded to six digits and looked up directly: 5201 gives
// "005201", and seven-digit 1005201 keeps "005201". With a table, the rows for the code are tried
// in order and the first acceptable one wins. For code 7 the empty row and "FALTA" (not in the
// document) are skipped, so the answer is "EJE". For code 9, types 401 and 311 and kind 1000 are
// all refused, so the answer is "".
TEST(CodigosDGC, TransformacionConYSinTabla) {
    struct Caso {
        std::string nombre;
        VarianteFICC v;
        bool soloMUC;
        bool conTabla;
        std::int32_t codigo;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"sin tabla: seis cifras", VarianteFICC::ClasicoUrbana, false, false, 5201, "005201"},
        {"sin tabla: siete cifras guardan seis", VarianteFICC::MUCUrbana, false, false, 1005201, "005201"},
        {"sin tabla: no está", VarianteFICC::ClasicoUrbana, false, false, 5202, ""},
        {"clásico primero", VarianteFICC::ClasicoUrbana, false, true, 125201, "PARC_CLAS"},
        {"solo MUC salta el clásico", VarianteFICC::ClasicoUrbana, true, true, 125201, "PARC_MUC"},
        {"MUC siempre salta el clásico", VarianteFICC::MUCUrbana, false, true, 125201, "PARC_MUC"},
        {"rústica no admite 1140", VarianteFICC::ClasicoRustica, false, true, 125201, "PARC_MUC"},
        {"fila vacía y código ausente saltados", VarianteFICC::ClasicoUrbana, false, true, 7, "EJE"},
        {"recinto, acotación y 1000 nunca", VarianteFICC::ClasicoUrbana, false, true, 9, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Documento doc;
        TablaPrueba t;
        // External codes are written with six digits, so code 7 matches "000007".
        t.Filas({{"125201", "PARC_CLAS"}, {"125201", "PARC_MUC"}, {"000007", ""}, {"000007", "FALTA"},
                 {"000007", "EJE"}, {"000009", "RECINTO"}, {"000009", "ACOTA"}, {"000009", "PARC_1000"}});
        CodigosDGC b(c.v, *doc.d, c.soloMUC);
        // Tabla is a plain pointer set after construction. When it is left unset, the direct
        // six-digit lookup applies.
        if (c.conTabla) b.Tabla = &t;
        EXPECT_EQ(b.TransformarCodigoDGC(c.codigo), c.esperado);
    }
}

TEST(CodigosDGC, MensajesDeCodigoNoEncontrado) {
    struct Caso {
        VarianteFICC v;
        bool soloMUC;
        std::string cola;
    };
    const std::string base = "Código DGC 5202 no encontrado en tabla de transformación o su transformada no existe "
                             "en lista de códigos o no es ";
    const std::vector<Caso> casos = {
        {VarianteFICC::ClasicoUrbana, false, "de urbana."},
        {VarianteFICC::ClasicoUrbana, true, "de urbana o no es MUC."},
        {VarianteFICC::ClasicoRustica, false, "de rústica."},
        {VarianteFICC::MUCRustica, false, "MUC."},
    };
    for (const Caso& c : casos) {
        Documento doc;
        CodigosDGC b(c.v, *doc.d, c.soloMUC);
        // m starts as "x" to show that a failed lookup overwrites it. The message's last clause
        // depends on the variant and on soloMUC.
        std::string m = "x";
        EXPECT_FALSE(b.BuscarCodigoDGC(5202, m));
        EXPECT_EQ(m, base + c.cola);
    }
    Documento doc;
    CodigosDGC b(VarianteFICC::ClasicoUrbana, *doc.d);
    std::string m = "x";
    EXPECT_TRUE(b.ComprobarCodigoDGC(5201, m));
    EXPECT_EQ(m, "");
    // Finding 5201 makes "005201" the document's current code, so TipoCodigo reports its type 201.
    EXPECT_EQ(doc.d->TipoCodigo(), 201);
}

// A coincidence record carries "*" and a code in columns 1-7 and an entity number in columns
// 71-80. A blank number reads as 0, and "-25" is stored as 25. The failed code 13 adds nothing.
// The fourth valid one is refused, because an element holds three, and repeats such as EJE twice
// are allowed. They are read back in the order they were added.
TEST(CodigosDGC, CoincidenciasHastaTresConNumeroPositivo) {
    for (VarianteFICC v : {VarianteFICC::ClasicoUrbana, VarianteFICC::MUCUrbana}) {
        Documento doc;
        TablaPrueba t;
        t.Filas({{"000011", "EJE"}, {"000012", "MURO"}, {"000013", "FALTA"}});
        CodigosDGC b(v, *doc.d);
        b.Tabla = &t;
        cldGElto e;
        std::string m;
        EXPECT_TRUE(b.AñadirCodigoCoincidente(Registro({{1, "*000011"}, {71, "       -25"}}), e, m));
        EXPECT_FALSE(b.RegistrarCoincidencia(Registro({{1, "*000013"}}), e, m));
        EXPECT_EQ(m, EsMUC(v) ? "Código DGC coincidente 13 no encontrado en tabla de transformación o su "
                                "transformada no existe en lista de códigos o no es MUC."
                              : "Código DGC coincidente 13 no encontrado en tabla de transformación o su "
                                "transformada no existe en lista de códigos.");
        EXPECT_TRUE(b.AñadirCodigoCoincidente(Registro({{1, "*000012"}, {71, "7"}}), e, m));
        EXPECT_TRUE(b.AñadirCodigoCoincidente(Registro({{1, "*000011"}}), e, m));
        EXPECT_FALSE(b.AñadirCodigoCoincidente(Registro({{1, "*000012"}}), e, m));
        EXPECT_EQ(m, "Demasiadas coincidencias de código");
        ASSERT_EQ(e.NCoincidencias(), 3);
        std::vector<std::pair<std::int32_t, std::string>> leidas;
        std::int32_t n;
        std::string c;
        e.PrimeraCoincidencia();
        while (e.LeeCoincidencia(n, c)) leidas.emplace_back(n, c);
        EXPECT_EQ(leidas, (std::vector<std::pair<std::int32_t, std::string>>{{25, "EJE"}, {7, "MURO"}, {0, "EJE"}}));
    }
}

// BuscarAtributo(code, number) returns the first added record that matches both. Code 5201 with
// number 1 gives CL/CALLE MAYOR, not the later AV record. A miss leaves tipo, texto and
// AtributosUsados unchanged, and each hit adds one to AtributosUsados. UltimoAtributo is -1 before
// any record is added.
TEST(CodigosDGC, AtributosPrimeroQueCoincide) {
    Documento doc;
    CodigosDGC b(VarianteFICC::MUCUrbana, *doc.d);
    std::string tipo = "antes", texto = "antes";
    EXPECT_FALSE(b.BuscarAtributo(1, 1, tipo, texto));
    EXPECT_EQ(b.UltimoAtributo(), -1);
    for (const char* r : {"005201         1 CL     CALLE MAYOR", "005201         1 AV     SEGUNDA",
                          "005201         2 PZ     PLAZA", "5201.5        1x NO"})
        b.AñadeAtributo(AtributoFICC::DeRegistro(std::string(r) + std::string(80, ' ')));
    EXPECT_FALSE(b.BuscarAtributo(5201, 3, tipo, texto));
    EXPECT_EQ(tipo, "antes");
    EXPECT_EQ(b.AtributosUsados, 0);
    EXPECT_TRUE(b.BuscarAtributo(5201, 1, tipo, texto));
    EXPECT_EQ(tipo, "CL");
    EXPECT_EQ(texto, "CALLE MAYOR");
    EXPECT_TRUE(b.BuscarAtributo(5201, 2, tipo, texto));
    EXPECT_EQ(texto, "PLAZA");
    EXPECT_TRUE(b.BuscarAtributo(5202, 1, tipo, texto));  // 5201.5 rounds to the even 5202
    EXPECT_EQ(b.AtributosUsados, 3);
}

// With CentroidesManuales on, TransformarCodigoDGC(code, record) picks a CodigosManuales entry
// from the record. For 125201, parcel 9015 in columns 48-52 gives SLV_DESC and parcel 12 gives
// SLV_PAR. For 125501, subparcel "0000" in columns 53-56 gives SLV_CULT0, and a '#' label at
// column 33 gives SLV_CULT. For 125502, subparcel "b" gives SLV_CONS and a blank gives SLV_CONS0.
TEST(CodigosDGC, CodigosManualesDeRustica) {
    Documento doc;
    doc.d.Codigo("SLV_PAR", 303, EnPantalla, 1230)
        .Codigo("SLV_DESC", 303, EnPantalla, 1230)
        .Codigo("SLV_CULT", 303, EnPantalla, 1330)
        .Codigo("SLV_CULT0", 303, EnPantalla, 1330);
    CodigosDGC b(VarianteFICC::ClasicoRustica, *doc.d);
    b.CentroidesManuales = true;
    const std::string textos[10] = {"125201",   "125501",   "125502",    "SLV_PAR",  "SLV_DESC",
                                    "SLV_CULT", "SLV_CULT0", "SLV_SDESC", "SLV_CONS", "SLV_CONS0"};
    for (int i = 0; i < 10; ++i) b.CodigosManuales[i] = textos[i];
    struct Caso {
        std::string nombre;
        std::int32_t codigo;
        std::string registro;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"parcela 9015", 125201, Registro({{2, "125201"}, {48, " 9015"}}), "SLV_DESC"},
        {"parcela 12", 125201, Registro({{2, "125201"}, {48, "   12"}}), "SLV_PAR"},
        {"subparcela 0000", 125501, Registro({{2, "125501"}, {48, "   12"}, {53, "0000"}}), "SLV_CULT0"},
        {"etiqueta #", 125501, Registro({{2, "125501"}, {33, "#12"}, {48, "   12"}, {53, "0000"}}), "SLV_CULT"},
        {"construcción b", 125502, Registro({{2, "125502"}, {48, "   12"}, {53, "   b"}}), "SLV_CONS"},
        {"construcción 0", 125502, Registro({{2, "125502"}, {48, "   12"}}), "SLV_CONS0"},
    };
    for (const Caso& c : casos) EXPECT_EQ(b.TransformarCodigoDGC(c.codigo, c.registro), c.esperado) << c.nombre;

    // A manual code is not tested first: the look-up reports it missing.
    std::string m;
    EXPECT_FALSE(b.BuscarCodigoDGC(125502, m, Registro({{2, "125502"}, {53, "b"}})));
    // SLV_CONS was never added to the document: the transform names it anyway, but the lookup
    // fails.
    EXPECT_EQ(m, "Código DGC 125502 (transformado a SLV_CONS) no existe en lista de códigos.");
}

// With normalizing off, blanks are trimmed and " 000 " or "" becomes "0". With it on, '#' labels
// and codes other than 125501 stay as they are, 125501's "B" becomes "b", and "1" becomes "a".
TEST(CodigosDGC, NormalizarSubparcela) {
    Documento doc;
    CodigosDGC b(VarianteFICC::ClasicoRustica, *doc.d);
    struct Caso {
        bool normalizar;
        std::string sub, codigo, esperado;
    };
    const std::vector<Caso> casos = {
        {false, " 000 ", "125501", "0"}, {false, "", "125501", "0"},     {false, " B ", "125501", "B"},
        {true, "#7", "125501", "#7"},    {true, "B", "999999", "B"},      {true, "B", "125501", "b"},
        {true, "1", "125501", "a"},
    };
    for (const Caso& c : casos) {
        b.NormalizarSubparcelas = c.normalizar;
        std::string s = c.sub;
        b.NormalizarSubparcela(s, c.codigo);
        EXPECT_EQ(s, c.esperado) << c.sub << " " << c.codigo;
    }
}

}  // namespace
