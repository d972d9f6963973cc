/*
 * Tests the import of linear-entity tables. It checks which FICC codes count as linear, how a code
 * becomes six figures or a table entry, and the attribute file's header check. It also loads
 * attribute files and a dBase street table into a TablaElin. For attribute files the record form
 * is chosen first, either from the leading bytes with FormaDeRegistros or given directly, and then
 * ImportaAtrFICC loads the records and logs each refused one. The dBase path needs AbreCallesDBF
 * to succeed on a LectorDBF before ImportaCallesDBF reads from it, and results are compared as
 * live records and log text.
 */
#include "exchange/elin/ImportaElinTabla.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "exchange/shp/LectorDBF.h"
#include "exchange/tablas/ServicioTabla.h"
#include "streets/ReglasElin.h"
#include "tests/streets/ImportacionPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {

// A code table of its own: external code to system code.
class TablaPrueba : public ServicioTabla {
public:
    // Keyed by external code; an unknown code gives an empty string.
    std::map<std::string, std::string> pares;
    std::string TransfCodInfo(const std::string&) override { return {}; }
    std::string TransfCodExt(const std::string& externo, std::int32_t) override {
        const auto it = pares.find(externo);
        return it == pares.end() ? std::string() : it->second;
    }
    std::string ArchivoTBF() const override { return "/t/tabla.tbf"; }
};

// An attribute record: 80 bytes.
std::string Atr(const std::string& codigo, const std::string& numero, const std::string& siglas,
                const std::string& nombre) {
    // Fixed columns hold the code at 0–5, the number at 6–15, the abbreviation at 17–22 and the
    // name at 24–79. Longer values are cut to their width, and bytes 16 and 23 stay blank.
    std::string r(80, ' ');
    r.replace(0, std::min<std::size_t>(codigo.size(), 6), codigo.substr(0, 6));
    r.replace(6, std::min<std::size_t>(numero.size(), 10), numero.substr(0, 10));
    r.replace(17, std::min<std::size_t>(siglas.size(), 6), siglas.substr(0, 6));
    r.replace(24, std::min<std::size_t>(nombre.size(), 56), nombre.substr(0, 56));
    return r;
}




// Copies the bytes of s as they are, embedded zeros included.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(EsElinFICC, LosLimitesDeCadaTramo) {
    struct Caso {
        double codigo;
        bool elin;
    } casos[] = {{30099, false}, {30100, true},  {30399, true},  {30400, false}, {60099, false}, {60100, true},
                 {61299, true},  {61300, false}, {160199, false}, {160200, true}, {160299, true}, {160300, false},
                 {161099, false}, {161100, true}, {161199, true}, {161200, false}, {189300, false}, {189301, true},
                 {189302, false}, {40100, false}, {1e12, false}};
    // Linear codes run 30100–30399, 60100–61299, 160200–160299 and 161100–161199, plus the single
    // code 189301, ends included. 40100 and 1e12 fall outside.
    for (const Caso& c : casos) EXPECT_EQ(EsElinFICC(c.codigo), c.elin) << c.codigo;
}

TEST(CodigoEjeFICC, SeisCifrasOLaTabla) {
    TablaPrueba t;
    t.pares = {{"030101", "  EJE-CALLE "}};
    // Without a table the code keeps its last six figures and loses its sign: 1234567 gives
    // "234567", 1000000 gives "000000" and -12345 gives "012345".
    EXPECT_EQ(CodigoEjeFICC(30101, nullptr), "030101");
    EXPECT_EQ(CodigoEjeFICC(1234567, nullptr), "234567");
    EXPECT_EQ(CodigoEjeFICC(7, nullptr), "000007");
    // The ends of six figures, and what lies beyond them.
    EXPECT_EQ(CodigoEjeFICC(0, nullptr), "000000");
    EXPECT_EQ(CodigoEjeFICC(999999, nullptr), "999999");
    EXPECT_EQ(CodigoEjeFICC(1000000, nullptr), "000000");
    EXPECT_EQ(CodigoEjeFICC(-5, nullptr), "000005");
    EXPECT_EQ(CodigoEjeFICC(-12345, nullptr), "012345");
    // With a table the entry comes back trimmed of spaces, and a code the table lacks gives an
    // empty string.
    EXPECT_EQ(CodigoEjeFICC(30101, &t), "EJE-CALLE");
    EXPECT_EQ(CodigoEjeFICC(30100, &t), "");
}

TEST(CompruebaCabeceraATR, LetrasExactas) {
    struct Caso {
        const char* cabecera;
        const char* mensaje;
    } casos[] = {{"AU", ""}, {"AR", ""}, {"AC", ""}, {"AX", "Carácter 2 de cabecera no es 'R' o 'U' o 'C'"},
                 {"au", "Carácter 1 de cabecera no es 'A'"}, {"Au", "Carácter 2 de cabecera no es 'R' o 'U' o 'C'"},
                 {"", "Carácter 1 de cabecera no es 'A'"}};
    // The first byte must be an uppercase 'A' and the second one of uppercase R, U or C; an empty
    // header fails at the first.
    for (const Caso& c : casos) EXPECT_EQ(CompruebaCabeceraATR(Bytes(c.cabecera)), c.mensaje) << c.cabecera;
}

namespace {

// Record numbers count from 1 with the header, so MAYOR is record 2, CERO 7 and GRANDE 8. Codes
// 030099, 061300 and 189300 are not linear and are dropped without a log line, as is the second
// header A1. REPETIDA at record 11 repeats number 1, already loaded from record 2.
const std::vector<std::string> Atributos = {
    Atr("AU", "", "", "cabecera"),
    Atr("030101", "0000000001", "CL", "MAYOR"),
    Atr("030099", "0000000002", "CL", "NO ES EJE"),
    Atr("061300", "0000000003", "CL", "TAMPOCO"),
    Atr("189301", "0000000004", "", "CL REAL"),
    Atr("189300", "0000000005", "CL", "FUERA"),
    Atr("060100", "0000000000", "CL", "CERO"),
    Atr("060100", "1000000000", "CL", "GRANDE"),
    Atr("060100", "0999999999", "AVENID", "MAXIMA"),
    Atr("060100", "0000000001", "CL", ""),
    Atr("060100", "0000000001", "PZ", "REPETIDA"),
    Atr("A1", "", "", "otra cabecera"),
    Atr("160250", "0000000006", "", "\xA5" "ANDU"),
};

}  // namespace

TEST(ImportaAtrFICC, LasTresFormasCarganLoMismo) {
    CarpetaPrueba c;
    struct Caso {
        const char* nombre;
        std::string bytes;
    } casos[] = {{"lineas", Une(Atributos, "\r\n")}, {"lf", Une(Atributos, "\n")}, {"cr", Une(Atributos, "\r")},
                 {"fija", Une(Atributos, "")}};
    // The same records joined by CRLF, LF, CR or nothing must load the same, with the form taken
    // from the first bytes read.
    for (const Caso& k : casos) {
        const std::string ruta = c / (std::string(k.nombre) + ".a");
        std::ofstream(ruta, std::ios::binary) << k.bytes;
        std::vector<std::uint8_t> primeros;
        ASSERT_TRUE(archivos().Lee(ruta, primeros, BytesForma));
        TablaElin t;
        const ResultadoImportacion r =
            ImportaAtrFICC(ruta, t, FormaDeRegistros(primeros), false, nullptr, TablaSiglasEditor());
        EXPECT_TRUE(r.Fallo.empty()) << k.nombre;
        // "CL REAL" with no abbreviation splits into CL and REAL, and "AVENID" is cut to "AVENI".
        // 0999999999 loads as 999999999, and the byte 0xA5 reads as Ñ.
        EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(1, "CL", "MAYOR", "030101"), E(4, "CL", "REAL", "189301"),
                                                  E(999999999, "AVENI", "MAXIMA", "060100"),
                                                  E(6, "", "ÑANDU", "160250")}))
            << k.nombre;
        EXPECT_EQ(r.Log.Texto(),
                  "Ent. lineal 0 en reg. n. 7 no válida. (No se carga).\n"
                  "Ent. lineal 1000000000 en reg. n. 8 no válida. (No se carga).\n"
                  "Ent. lineal 1 en reg. n. 10 tiene vacío el atr. (No se carga).\n"
                  "Ent. lineal 1 en reg. n. 11 ya existe. (No se carga).\n")
            << k.nombre;
    }
}

TEST(ImportaAtrFICC, ConTablaYReescribiendo) {
    CarpetaPrueba c;
    const std::string ruta = c / "t.hat";
    std::ofstream(ruta, std::ios::binary) << Une({Atr("AR", "", "", ""), Atr("030101", "7", "CL", "PRIMERA"),
                                                  Atr("040000", "8", "CL", "NO ES EJE"), Atr("030102", "7", "AV", "SEGUNDA")},
                                                 "\r\n");
    TablaPrueba tabla;
    tabla.pares = {{"030102", "EJE2"}};
    TablaElin t;
    t.AñadeRegistro(E(7, "CL", "VIEJA", ""));
    // Rewriting is on, both records carry number 7, and the table holds only 030102.
    const ResultadoImportacion r = ImportaAtrFICC(ruta, t, FormaRegistros::Lineas, true, &tabla, {});
    // PRIMERA and SEGUNDA load. 040000 is logged for the table but is not linear, so it is not
    // loaded.
    EXPECT_EQ(r.Cargados, 2);
    // A code the table lacks is logged and goes on with its plain figures,
    // linear entity or not.
    EXPECT_EQ(r.Log.Texto(), "Código FICC 30101 no en tabla transf.\nCódigo FICC 40000 no en tabla transf.\n");
    // The later record 7 is the live one. The earlier one stays at index 1 with number -1 and its
    // code in plain figures.
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(7, "AV", "SEGUNDA", "EJE2")}));
    EXPECT_EQ(t.Registro(1), E(-1, "CL", "PRIMERA", "30101"));
}

TEST(ImportaAtrFICC, UnaLineaEnormeYUnFalloDeLectura) {
    ArchivosDePrueba fs;
    // One line of 40 MB: read in bounded pieces, its first 80 bytes a record.
    fs->Archivo("/d/uno.a", Atr("AU", "", "", "") + "\r\n" + Atr("030101", "5", "CL", "LARGA") +
                                std::string(40 * 1024 * 1024, 'x') + "\r\n" + Atr("030101", "6", "CL", "TRAS"));
    TablaElin t;
    const ResultadoImportacion r = ImportaAtrFICC("/d/uno.a", t, FormaRegistros::Lineas, false, nullptr, {});
    EXPECT_EQ(r.Cargados, 2);
    // No single read exceeds 1 MiB, and the record after the long line still loads.
    EXPECT_LE(fs->mayorLectura, 1u << 20);
    // A file that vanished after the checks: one failure, nothing loaded.
    TablaElin otra;
    // The path does not exist, so the import reports a failure and loads nothing.
    const ResultadoImportacion s = ImportaAtrFICC("/d/no.a", otra, FormaRegistros::Fija, false, nullptr, {});
    EXPECT_FALSE(s.Fallo.empty());
    EXPECT_EQ(s.Cargados, 0);
}

// ---- The dBase street table ------------------------------------------------------

TEST(AbreCallesDBF, LosCincoCampos) {
    struct Caso {
        const char* archivo;
        const char* mensaje;
    } casos[] = {{"Carvia.DBF", ""},
                 {"cuatro.dbf", "ERROR: No se encontraron todos los campos de datos en "},
                 {"sinfecha.dbf", "ERROR: Los campos de datos no son los correctos en "},
                 {"calles.csu", "ERROR: Error: Versión"}};
    for (const Caso& c : casos) {
        LectorDBF dbf;
        const std::string ruta = DatosPrueba(std::string("streets/") + c.archivo);
        const std::string r = AbreCallesDBF(ruta, dbf);
        // Carvia.DBF opens. A file with four fields, one with the wrong fields and a non-dBase
        // file each fail with their message prefix, and the reader is left with no records.
        if (*c.mensaje == '\0') {
            EXPECT_EQ(r, "") << c.archivo;
        } else {
            EXPECT_EQ(r.rfind(c.mensaje, 0), 0u) << r;
            std::int32_t l = 0;
            EXPECT_EQ(dbf.NumRegistrosDBF(l), 0) << c.archivo;
        }
    }
}

TEST(ImportaCallesDBF, FilasVigentesDelMapaSinLasBorradas) {
    LectorDBF dbf;
    ASSERT_EQ(AbreCallesDBF(DatosPrueba("streets/Carvia.DBF"), dbf), "");
    struct Caso {
        std::int32_t mapa;
        bool reescribir;
        std::vector<RegElin> vivos;
        std::string log;
    } casos[] = {
        {TodosLosMapas, false,
         {E(1, "CL", "MAYOR", "030100"), E(2, "", "PLAZA REAL", "189301"), E(3, "", "OTRO MAPA", "030101")},
         "Código TTGGSS 40100 transformado a 040100 no es de entidades lineales.\n"
         "Ent. lineal 6 en registro 6 tiene vacío el nombre (No se carga).\n"
         "Ent. lineal 0 en registro 7 no válida. (No se carga).\n"
         "Ent. lineal 1 en registro 9 ya existe. (No se carga).\n"},
        {12, true,
         {E(2, "", "PLAZA REAL", "189301"), E(1, "AV", "DE ESPAÑA", "030106")},
         "Código TTGGSS 40100 transformado a 040100 no es de entidades lineales.\n"
         "Ent. lineal 6 en registro 6 tiene vacío el nombre (No se carga).\n"
         "Ent. lineal 0 en registro 7 no válida. (No se carga).\n"},
    };
    for (const Caso& c : casos) {
        TablaElin t;
        // With all maps, record 9 repeats number 1 and is logged. With map 12 and rewriting, that
        // record replaces number 1 with AV DE ESPAÑA and no duplicate is logged, while OTRO MAPA,
        // from another map, is left out.
        const ResultadoImportacion r = ImportaCallesDBF(dbf, t, c.reescribir, c.mapa, nullptr, TablaSiglasEditor());
        EXPECT_EQ(Vivos(t), c.vivos) << c.mapa;
        EXPECT_EQ(r.Log.Texto(), c.log) << c.mapa;
        EXPECT_EQ(r.Cargados, c.reescribir ? 3 : 3) << c.mapa;
    }
}

TEST(ImportaCallesDBF, ConUnaTablaQueNoTieneElCodigo) {
    LectorDBF dbf;
    ASSERT_EQ(AbreCallesDBF(DatosPrueba("streets/Carvia.DBF"), dbf), "");
    TablaPrueba tabla;
    tabla.pares = {{"189301", "EJE-PLAZA"}};
    TablaElin t;
    const ResultadoImportacion r = ImportaCallesDBF(dbf, t, false, 12, &tabla, TablaSiglasEditor());
    // A code missing from the table keeps its plain figures, "30100".
    EXPECT_EQ(Vivos(t).at(0), E(1, "CL", "MAYOR", "30100"));
    EXPECT_EQ(Vivos(t).at(1), E(2, "", "PLAZA REAL", "EJE-PLAZA"));
    // The field's text as stored (right-aligned in 6), then the code in figures.
    const std::string inicio =
        "Código TTGGSS  30100 no en tabla transf.\n"
        "Código TTGGSS  40100 no en tabla transf.\n"
        "Código TTGGSS 40100 transformado a 40100 no es de entidades lineales.\n";
    EXPECT_EQ(r.Log.Texto().substr(0, inicio.size()), inicio);
}

TEST(ImportaAtrFICC, UnNombreDeSoloCaracteresDeControlEstaVacio) {
    CarpetaPrueba c;
    const std::string ruta = c / "k.a";
    // The name holds only the bytes 0x02, 0x00 and 0x1F.
    std::ofstream(ruta, std::ios::binary) << Une({Atr("AU", "", "", ""), Atr("030101", "7", "CL", std::string("\x02\x00\x1F", 3))}, "\r\n");
    TablaElin t;
    const ResultadoImportacion r = ImportaAtrFICC(ruta, t, FormaRegistros::Lineas, false, nullptr, {});
    EXPECT_EQ(r.Cargados, 0);
    // Such a name counts as empty, and the record, number 2 counting the header, is not loaded.
    EXPECT_EQ(r.Log.Texto(), "Ent. lineal 7 en reg. n. 2 tiene vacío el atr. (No se carga).\n");
}
