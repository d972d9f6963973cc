// Floor codes, the parts of a rústica reference, the street text, and the
// use codes with the short names of height ids.
#include <gtest/gtest.h>

#include "sketch/RegistrosParcela.h"
#include "sketch/defCroquis.h"

using namespace defCroquis;

TEST(defCroquis, AnalizaCodigoPlanta) {
    // AnalizaCodigoPlanta returns the description and sets the level: 0 for GN, SU and any
    // rejected code, -1 for basements, 1 for the rest. "-0" and "+0" are rejected. " 5" is read as
    // floor 5 by AnalizaCodigoPlanta, while EsCodigoPlanta trims it to one character and refuses
    // it. For " 05 " the two answers are the other way round.
    CargaTablasCroquis();
    struct Caso {
        std::string codigo, descripcion;
        std::int16_t nivel;
        bool esCodigo;  // EsCodigoPlanta
    } casos[] = {
        {"GN", "GENERAL", 0, true},
        {"00", "BAJA 00", 1, true},  // the table's, not a storey
        {"SU", "SUELO", 0, true},
        {"BI", "BAJA INTERIOR BI", 1, true},
        {"-1", "SOTANO -1", -1, true},
        {"-9", "SOTANO -9", -1, true},
        {"+1", "ATICO A1", 1, true},
        {"+9", "ATICO A9", 1, true},
        {"01", "PISO 01", 1, true},
        {"99", "PISO 99", 1, true},
        {" 5", "PISO  5", 1, false},  // read as 5; trimmed, one character
        {"gn", "", 0, false},
        {"G", "", 0, false},
        {"GNX", "", 0, false},
        {"-0", "", 0, false},
        {"-A", "", 0, false},
        {"+0", "", 0, false},
        {"0A", "", 0, false},
        {" 05 ", "", 0, true},  // trimmed by EsCodigoPlanta only
        {"", "", 0, false},
        {"G\t", "", 0, false},
        {"\t1", "", 0, false},
        {"ñ", "", 0, false},  // one character, two bytes
        {"ñ1", "", 0, false},
        {"-ñ", "", 0, false},
    };
    for (const auto& c : casos) {
        // A sentinel to show the level is written on every input, valid or not.
        std::int16_t nivel = 77;
        EXPECT_EQ(AnalizaCodigoPlanta(c.codigo, nivel), c.descripcion) << c.codigo;
        EXPECT_EQ(nivel, c.nivel) << c.codigo;
        EXPECT_EQ(EsCodigoPlanta(c.codigo), c.esCodigo) << c.codigo;
    }
}

// Fourteen characters, counted as characters, split as 1, 3, 2, 3 and 5. "A1234567890123" gives A
// | 123 | 45 | 678 | 90123. A piece that is not a number gives 0, and any other length leaves
// every output as it was.
TEST(defCroquis, SeparaRefRustica) {
    struct Caso {
        std::string referencia;
        bool resultado;
        std::string sector;
        std::int16_t agregado, zona, poligono;
        std::int32_t parcela;
    } casos[] = {
        {"A1234567890123", true, "A", 123, 45, 678, 90123},
        {"B001000120003X", true, "B", 1, 0, 12, 0},  // a piece that is not a number gives 0
        {"ÑABCDEFGHIJKLM", true, "Ñ", 0, 0, 0, 0},   // characters, not bytes
        {"A123456789012", false, "s", 1, 2, 3, 4},   // 13: outputs untouched
        {"A12345678901234", false, "s", 1, 2, 3, 4},
        {"", false, "s", 1, 2, 3, 4},
    };
    for (const auto& c : casos) {
        // Preset outputs show whether a failing call wrote anything.
        std::string sector = "s";
        std::int16_t agregado = 1, zona = 2, poligono = 3;
        std::int32_t parcela = 4;
        EXPECT_EQ(SeparaRefRustica(c.referencia, sector, agregado, zona, poligono, parcela), c.resultado)
            << c.referencia;
        EXPECT_EQ(sector, c.sector) << c.referencia;
        EXPECT_EQ(agregado, c.agregado) << c.referencia;
        EXPECT_EQ(zona, c.zona) << c.referencia;
        EXPECT_EQ(poligono, c.poligono) << c.referencia;
        EXPECT_EQ(parcela, c.parcela) << c.referencia;
    }
}

// The fields run number, street code, letter, type and name. Codes are padded to five figures, and
// 99999 prints only the name in brackets. Codes of zero or below give an empty text, and blanks
// around the parts are trimmed. With empty parts, "1234567" + two blanks + "" + blank + "" + blank
// + "-3" gives four blanks in a row.
TEST(defCroquis, TextoVia) {
    struct Caso {
        DatVia via;
        std::string texto;
    } casos[] = {
        {{12, 123, "B", "CL", "MAYOR"}, "00123  CL MAYOR 12B"},
        {{12, 99999, "B", "CL", " MAYOR "}, "(99999) MAYOR"},
        {{12, 0, "B", "CL", "MAYOR"}, ""},
        {{12, -4, "B", "CL", "MAYOR"}, ""},
        {{0, 7, " ", " AV  ", "  DE LA PEÑA  "}, "00007  AV DE LA PEÑA 0"},
        {{-3, 1234567, "", "", ""}, "1234567    -3"},
    };
    for (const auto& c : casos) {
        const DatVia antes = c.via;
        EXPECT_EQ(TextoVia(c.via), c.texto);
        EXPECT_EQ(c.via.NombreVia, antes.NombreVia);
    }
}

TEST(defCroquis, BuscaCodigoUso) {
    CargaTablasCroquis();
    struct Caso {
        std::string codigo, normalizado;
        bool resultado;
        std::int16_t id;
        bool oficial;
    } casos[] = {
        {"csp", "CSP", true, 67, true},       // by its first letter: C
        {" +v ", "V", true, 86, true},
        {"ACC-", "ACC-", true, 50, false},    // special: class "2"
        {"comun", "COMUN", true, 51, true},
        {"TZA", "TZA", true, 5002, true},     // open
        {"PJE", "PJE", true, 5002, false},
        {"PTO", "PTO", true, 5001, true},     // uncovered
        {"SOLAR", "SOLAR", true, 5001, false},
        {"QQQ", "QQQ", true, 5003, false},    // unidentified, still true
        {"ñu", "ÑU", true, 5003, false},
        {"", "", false, 0, false},
        {"A.B", "A.B", false, 0, false},
        {"A\tB", "A\tB", false, 0, false},
    };
    for (const auto& c : casos) {
        // The code is normalised in place: trimmed, raised to capitals and stripped of a leading
        // "+", as " +v " becomes "V". On failure it keeps its given form.
        std::string codigo = c.codigo;
        // The id of a letter class is that character's code ('C' is 67, '2' is 50). Unknown but
        // well-formed codes still return true with 5003, while an empty code or one with a dot or
        // a tab returns false and id 0.
        std::int16_t id = 99;
        bool oficial = !c.oficial;
        EXPECT_EQ(BuscaCodigoUso(codigo, id, oficial), c.resultado) << c.codigo;
        EXPECT_EQ(codigo, c.normalizado) << c.codigo;
        EXPECT_EQ(id, c.id) << c.codigo;
        EXPECT_EQ(oficial, c.oficial) << c.codigo;
    }
}

TEST(defCroquis, NombreAltura) {
    CargaTablasCroquis();
    struct Caso {
        std::int16_t id;
        std::string nombre;
        bool oficial;
        std::int16_t clase;
    } casos[] = {
        {2, "II", true, 5003},     {99, "XCIX", true, 5003}, {-2, "-II", true, 5005},
        {-10000, "ACCES", false, 5003}, {1003, "TZA", true, 5002}, {1022, "GON", false, 5003},
        {1008, "P", true, 5001},   {5001, "PTO", false, 5001}, {0, "PTO", false, 5001},
        {100, "PTO", false, 5001}, {-100, "PTO", false, 5001},
    };
    // Positive heights print as Roman numerals. Negative ones print with a leading "-" and class
    // 5005. Ids in the special range map to short codes, and anything else falls back to "PTO",
    // not official, class 5001.
    for (const auto& c : casos) {
        bool oficial = !c.oficial;
        std::int16_t clase = 0;
        EXPECT_EQ(NombreAltura(c.id, oficial, clase), c.nombre) << c.id;
        EXPECT_EQ(oficial, c.oficial) << c.id;
        EXPECT_EQ(clase, c.clase) << c.id;
    }
}

TEST(defCroquis, NombreYClaseDeUso) {
    CargaTablasCroquis();
    struct Caso {
        std::int16_t id;
        std::string nombre;
        std::int16_t clase;
    } casos[] = {
        {'V', "V RESIDENCIAL", 5003}, {'1', "ACCES ACCESOS", 5003}, {'4', "CM- COMUNES B.R.", 5003},
        {'C', "C COMERCIO", 5003},    {5001, "Descubierto", 5001},  {5002, "Local 50%", 5002},
        {5003, "Local 100%", 5003},   {0, "", 5001},                {'D', "", 5001},
        {'5', "", 5001},              {-10000, "", 5001},
    };
    // Unknown ids give an empty name and class 5001.
    for (const auto& c : casos) {
        EXPECT_EQ(NombreClaseUso(c.id), c.nombre) << c.id;
        EXPECT_EQ(ClaseSuperficieUso(c.id), c.clase) << c.id;
    }
}
