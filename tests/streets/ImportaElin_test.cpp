/*
 * Tests loading entries into a TablaElin from two text formats: CSU files, whose 91 lines
 * ImportaCSU parses, and VIA-DGC files of 120-byte street records in three layouts, which
 * FormaDeRegistros tells apart and ImportaVIADGC loads. Each load returns a ResultadoImportacion
 * holding the number loaded, a log of rejected records and a failure text for read errors. Both
 * loaders reject numbers out of range, empty names and numbers already present, with the same log
 * lines; ImportaCSU can instead let a repeated number replace the earlier entry, and
 * IndiceNumerosElin keeps that lookup in step with the table. Files are read in bounded pieces by
 * LineasArchivo, and a file system installed with InstalaArchivos can watch or fail those reads.
 * The CSU export and the Python tools check the loaders from outside.
 */
#include "streets/ImportaElin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/base/PaginaCodigos.h"
#include "streets/ExportaElin.h"
#include "streets/IdentificaElin.h"
#include "streets/ReglasElin.h"
#include "tests/streets/LineaCSU.h"
#include "tests/streets/ImportacionPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SalidaOrden.h"

namespace {

// Joins the lines with fin; an empty fin gives fixed records placed back to back.
std::string Lineas(const std::vector<std::string>& lineas, const char* fin = "\r\n") { return Une(lineas, fin); }

// Writes the bytes exactly as given, NULs and control bytes included.
void Escribe(const std::string& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}



// The type "00" and 92 blanks, 94 characters like every other CSU line.
const std::string Cabecera = "00" + std::string(92, ' ');

const std::string ScriptCSU = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/csu.py";

}  // namespace

// The first word is taken out and returned in capitals only when the table has it and a second
// word follows; otherwise the name is only trimmed. Lowercase "cl" still matches.
TEST(SiglasDeNombre, TomaLaPrimeraPalabraCortaQueEstaEnLaTabla) {
    struct Caso {
        const char* nombre;
        const char* siglas;
        const char* queda;
    } casos[] = {
        {"CL MAYOR", "CL", "MAYOR"},
        {"  cl   mayor  ", "CL", "mayor"},
        {"VIA LACTEA", "VIA", "LACTEA"},
        {"CALLE MAYOR", "", "CALLE MAYOR"},  // four letters: no type
        {"ZQ MAYOR", "", "ZQ MAYOR"},        // not in the table
        {" AV", "", "AV"},                   // trimmed, but one word only
        {"CL", "", "CL"},
        {"  CL  ", "", "CL"},                // trimmed, but no second word
        {"C MAYOR", "", "C MAYOR"},
    };
    for (const Caso& c : casos) {
        std::string nombre = c.nombre;
        EXPECT_EQ(SiglasDeNombre(nombre, TablaSiglasEditor()), c.siglas) << c.nombre;
        EXPECT_EQ(nombre, c.queda) << c.nombre;
    }
}

// CR LF means lines and a lone LF or CR means a single separator; with neither the records are
// fixed. An LF at index 1 000 000 is still seen, but one at index 1 000 001 is not, and the file
// is taken as fixed.
TEST(FormaDeRegistros, LosSeparadoresDelPrimerMillonDeBytes) {
    struct Caso {
        std::string bytes;
        FormaRegistros forma;
    } casos[] = {
        {"ab\r\ncd", FormaRegistros::Lineas},
        {"ab\ncd", FormaRegistros::Separador},
        {"ab\rcd", FormaRegistros::Separador},
        {"abcd", FormaRegistros::Fija},
        {std::string(1000000, 'x') + "\n", FormaRegistros::Separador},   // byte 1 000 001
        {std::string(1000001, 'x') + "\n", FormaRegistros::Fija},        // beyond it
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormaDeRegistros(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end())), c.forma)
            << c.bytes.size();
}

// Only lines of type 91 are entries; other types, empty lines and malformed types are skipped
// without a log line. Log numbers count lines from 1 with the header included, so CERO is record
// 3.
TEST(ImportaCSU, CargaLasLineas91ComprobadasYAnotaLasRechazadas) {
    CarpetaPrueba c;
    const std::string ruta = c / "v.csu";
    Escribe(ruta, Lineas({Cabecera,
                          Linea91("7", "CL", "MAYOR", "EJE1"),
                          Linea91("0", "CL", "CERO", ""),              // out of range
                          Linea91("1e12", "CL", "GRANDE", ""),         // beyond 32 bits
                          Linea91("12.5", "", "CL ANCHA", ""),         // halves to even: 12
                          Linea91("13.5", "AVENID", "NORTE", "E2"),    // 14, type cut to 5
                          Linea91("20", "CL", "", "E3"),               // no name
                          Linea91("7", "PZ", "OTRA", ""),              // already there
                          "80 otra clase de registro",
                          "",
                          "9x no es tipo",
                          Linea91("30", "CL", "\xA5" "ANDU", ""),     // DOS Ñ
                          "\t" + Linea91("40", "CL", "TRAS EL TAB", ""),
                          Linea91("41", "CL", "NO SE LEE", "")}));
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU(ruta, t, false, "377", TablaSiglasEditor());
    EXPECT_EQ(r.Cargados, 4);
    EXPECT_TRUE(r.Fallo.empty());
    // Fractions round half to even (12.5 gives 12, 13.5 gives 14), siglas are cut to 5, missing
    // siglas come from the name through SiglasDeNombre, an empty CodigoEje takes the "377" passed
    // in, and DOS bytes become letters. The line that starts with a tab ends the reading, so entry
    // 41 after it is never loaded or logged.
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(7, "CL", "MAYOR", "EJE1"), E(12, "CL", "ANCHA", "377"),
                                              E(14, "AVENI", "NORTE", "E2"), E(30, "CL", "ÑANDU", "377")}));
    EXPECT_EQ(r.Log.Texto(),
              "Ent. lineal 0 en reg. n. 3 no válida. (No se carga).\n"
              "Ent. lineal 1000000000000 en reg. n. 4 no válida. (No se carga).\n"
              "Ent. lineal 20 en reg. n. 7 tiene vacío el nombre. (No se carga).\n"
              "Ent. lineal 7 en reg. n. 8 ya existe. (No se carga).\n");
    // The final text is the count line, a blank line, the log and one more line break.
    EXPECT_EQ(r.TextoFinal(), "Cargados 4 registros.\n\n" + r.Log.Texto() + "\n");
}

// The table already holds 5 twice and 9 once. With rewriting, each line for 5 marks every earlier
// slot with that number as deleted (-1), the file's own earlier line included, and appends the new
// entry at the end; Cargados counts all 3 lines, even the one that is replaced.
TEST(ImportaCSU, ReescribiendoGanaLaUltimaLineaDeCadaNumero) {
    CarpetaPrueba c;
    const std::string ruta = c / "v.csu";
    Escribe(ruta, Lineas({Cabecera, Linea91("5", "CL", "PRIMERA", ""), Linea91("6", "CL", "SEIS", ""),
                          Linea91("5", "AV", "SEGUNDA", "")}));
    TablaElin t;
    for (auto [n, v] : {std::pair{5, "VIEJA"}, {9, "NUEVE"}, {5, "VIEJA DOS"}})
        t.AñadeRegistro(E(n, "CL", v, ""));
    const ResultadoImportacion r = ImportaCSU(ruta, t, true, "", TablaSiglasEditor());
    EXPECT_EQ(r.Cargados, 3);
    EXPECT_EQ(r.Log.Texto(), "");
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(9, "CL", "NUEVE", ""), E(6, "CL", "SEIS", ""),
                                              E(5, "AV", "SEGUNDA", "")}));
    EXPECT_EQ(t.Registro(0).Numero, -1);
    EXPECT_EQ(t.Registro(2).Numero, -1);
    EXPECT_EQ(t.Registro(3).Numero, -1);
    // Without rewriting, the first of the file stays and the later is logged.
    TablaElin nueva;
    const ResultadoImportacion s = ImportaCSU(ruta, nueva, false, "", TablaSiglasEditor());
    EXPECT_EQ(s.Cargados, 2);
    EXPECT_EQ(s.Log.Texto(), "Ent. lineal 5 en reg. n. 4 ya existe. (No se carga).\n");
}

TEST(ImportaCSU, LoExportadoSeVuelveACargarIgual) {
    CarpetaPrueba c;
    TablaElin t;
    for (const RegElin& r : {E(3, "CL", "Mayor", "EJE1"), E(999999999, "AV", "de la Constitución Española", ""),
                             E(1, "PZ", "España", "377"), E(2, "", "Ñandú", "E")})
        t.AñadeRegistro(r);
    t.AñadeRegistro(E(-1, "CL", "Borrada", ""));
    const std::string ruta = c / "ida.csu";
    Escribe(ruta, LineasCSU(t, c / "calles.eln").Bytes);
    TablaElin vuelta;
    // With an empty siglas table names are left untouched, so the entry without siglas comes back
    // exactly as it was exported.
    const ResultadoImportacion r = ImportaCSU(ruta, vuelta, false, "", {});
    EXPECT_EQ(r.Cargados, 4);
    EXPECT_EQ(Vivos(vuelta), Vivos(t));
    // The export writes Windows bytes and the import reads DOS ones: the
    // signs whose Windows code is a DOS letter's code come back as that letter.
    TablaElin signos;
    signos.AñadeRegistro(E(8, "CL", "¡Hola! £¥", ""));
    Escribe(ruta, LineasCSU(signos, "x.eln").Bytes);
    TablaElin leida;
    ImportaCSU(ruta, leida, false, "", {});
    EXPECT_NE(Vivos(leida).at(0).NombreVia, "¡Hola! £¥");
}

// A 30 MB line with no break: its entry still loads from its leading fields, the next line is
// found after it, and no single read is larger than 64 KB.
TEST(ImportaCSU, UnaLineaEnormeSinFinSeLeeEnTrozosAcotados) {
    ArchivosDePrueba fs;
    std::string enorme = Linea91("3", "CL", "LARGA", "") + std::string(30 * 1024 * 1024, 'x');
    fs->Archivo("/d/g.csu", Lineas({Cabecera, enorme, Linea91("4", "CL", "TRAS", "")}));
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU("/d/g.csu", t, false, "", {});
    EXPECT_EQ(r.Cargados, 2);
    EXPECT_EQ(Vivos(t).at(1).NombreVia, "TRAS");
    EXPECT_LE(fs->mayorLectura, 64u * 1024u);
}

namespace {

// A file system whose reads in pieces fail past a given byte.
class ArchivosQueFallan : public ArchivosMemoria {
public:
    // Copied into each reader when it is opened, so it must be set before the import starts; with
    // 0 every read that is not empty fails.
    std::uint64_t limite = 0;
    // Returns null for a path that is not a file; otherwise a reader over a copy of the file's
    // contents.
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        class Lectura : public LecturaArchivo {
        public:
            Lectura(std::string datos, std::uint64_t limite)
                : LecturaArchivo(datos.size()), datos_(std::move(datos)), limite_(limite) {}
            bool LeeEn(std::uint64_t p, void* d, std::size_t n) override {
                // The whole read is refused if any of its bytes lies at or past limite; a read
                // ending exactly at limite still succeeds.
                if (p + n > limite_) return false;
                std::memcpy(d, datos_.data() + p, n);
                return true;
            }

        private:
            std::string datos_;
            std::uint64_t limite_;
        };
        if (!Estado(ruta).EsArchivo()) return nullptr;
        return std::make_unique<Lectura>(Contenido(ruta), limite);
    }
};

}  // namespace

// Only the first 64 KB can be read, far short of the 2000 lines, so the import stops with error 57
// having loaded some of them, and the table holds exactly as many live entries as were counted.
TEST(ImportaCSU, UnFalloDeLecturaTerminaLaPasadaConLoCargado) {
    ArchivosQueFallan fs;
    InstalaArchivos(&fs);
    std::vector<std::string> lineas{Cabecera};
    for (int i = 1; i <= 2000; ++i) lineas.push_back(Linea91(std::to_string(i), "CL", "N" + std::to_string(i), ""));
    fs.Archivo("/d/f.csu", Lineas(lineas));
    fs.limite = 64 * 1024;
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU("/d/f.csu", t, false, "", {});
    // Puts back the default file system right after the import, before fs goes out of scope, so
    // later tests do not read from it.
    InstalaArchivos(nullptr);
    EXPECT_EQ(r.Fallo, "Error 57: Error de E/S en el dispositivo");
    EXPECT_GT(r.Cargados, 600);
    EXPECT_LT(r.Cargados, 2000);
    EXPECT_EQ(t.NumeroVivos(), r.Cargados);
}

// A linear congruential sequence with a fixed seed gives the same bytes on every run. Raw, after a
// "91" prefix and as 94 NULs, they must load without a reported failure and with a count that
// matches the table.
TEST(ImportaCSU, BytesCualesquieraNoRompenNada) {
    CarpetaPrueba c;
    std::string bytes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(x >> 24));
    }
    for (const std::string& b : {bytes, "91" + bytes, std::string(94, '\0')}) {
        Escribe(c / "b.csu", b);
        TablaElin t;
        const ResultadoImportacion r = ImportaCSU(c / "b.csu", t, false, "", TablaSiglasEditor());
        EXPECT_TRUE(r.Fallo.empty());
        EXPECT_EQ(t.NumeroVivos(), r.Cargados);
    }
}

// One hundred lines of about 60 characters would make some 6000, but the log stops at 1800,
// counted in characters rather than bytes.
TEST(LogImportacion, SeCortaEnLos1800Caracteres) {
    LogImportacion l;
    for (int i = 0; i < 100; ++i) l.Añade(LineaLog(1000000000, i, " no válida. (No se carga)."));
    EXPECT_EQ(LongitudCaracteres(l.Texto()), 1800u);
    // The cut keeps the start of the log.
    EXPECT_EQ(l.Texto().substr(0, 12), "Ent. lineal ");
}

// ---- VIA-DGC ----------------------------------------------------------------

namespace {

// A street record of 120 bytes.
std::string Registro82(const std::string& muni, const std::string& via, const std::string& siglas,
                       const std::string& nombre, const std::string& tipo = "82") {
    // Places each field at its 1-based column in 120 blanks: the type at 1, muni at 7, via at 13,
    // siglas at 35 and the name at 40.
    std::string r(120, ' ');
    auto pon = [&](std::size_t col, const std::string& t) { r.replace(col - 1, t.size(), t); };
    pon(1, tipo);
    pon(7, muni);
    pon(13, via);
    pon(35, siglas);
    pon(40, nombre);
    return r;
}

// Records 2 (code 013) and 7 (type 81) are skipped without a log line, 0 is out of range, 99999 is
// already in the table, the second 1 repeats record 1, 3 has no name, and "  7.5" rounds to 8.
const std::vector<std::string> Calles = {
    Registro82("012", "00001", "CL", "MAYOR"),
    Registro82("013", "00002", "CL", "DE OTRO PUEBLO"),
    Registro82("012", "00000", "CL", "CERO"),
    Registro82("012", "99999", "AV", "ULTIMA"),
    Registro82("012", "00001", "PZ", "REPETIDA"),
    Registro82("012", "00003", "CL", ""),
    Registro82("012", "00004", "CL", "AÑO", "81"),
    Registro82("012", "  7.5", "", "OCHO"),
};

}  // namespace

// Lines, LF, CR and fixed back-to-back records must all load the same two entries with code E1 and
// log the same four rejections. Log numbers count every record, the skipped ones included.
TEST(ImportaVIADGC, LasTresFormasCarganLoMismo) {
    CarpetaPrueba c;
    struct Caso {
        const char* nombre;
        std::string bytes;
        FormaRegistros forma;
    } casos[] = {
        {"lineas", Lineas(Calles), FormaRegistros::Lineas},
        {"lf", Lineas(Calles, "\n"), FormaRegistros::Separador},
        {"cr", Lineas(Calles, "\r"), FormaRegistros::Separador},
        {"fija", Lineas(Calles, ""), FormaRegistros::Fija},
    };
    for (const Caso& k : casos) {
        const std::string ruta = c / (std::string(k.nombre) + ".vas");
        Escribe(ruta, k.bytes);
        ASSERT_EQ(FormaRegistrosDeArchivo(ruta), k.forma) << k.nombre;
        TablaElin t;
        t.AñadeRegistro(E(99999, "CL", "YA ESTABA", ""));
        const ResultadoImportacion r = ImportaVIADGC(ruta, t, k.forma, 12, "E1");
        EXPECT_EQ(r.Cargados, 2) << k.nombre;
        EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(99999, "CL", "YA ESTABA", ""), E(1, "CL", "MAYOR", "E1"),
                                                  E(8, "", "OCHO", "E1")}))
            << k.nombre;
        EXPECT_EQ(r.Log.Texto(),
                  "Ent. lineal 0 en reg. n. 3 no válida. (No se carga).\n"
                  "Ent. lineal 99999 en reg. n. 4 ya existe. (No se carga).\n"
                  "Ent. lineal 1 en reg. n. 5 ya existe. (No se carga).\n"
                  "Ent. lineal 3 en reg. n. 6 tiene vacío el nombre. (No se carga).\n")
            << k.nombre;
    }
}

// The data starts with an empty record, then records of 19 and 18 bytes; exactly two bad records
// are logged. A record longer than 120 bytes, a 60-byte one that still reaches the name, and the
// last one without a separator all load.
TEST(ImportaVIADGC, ConUnSoloSeparadorLosRegistrosCortosSonMalos) {
    CarpetaPrueba c;
    const std::string ruta = c / "s.vas";
    std::string largo = Registro82("012", "00005", "CL", "LARGO") + "SOBRA TRAS EL 120";
    std::string corto = Registro82("012", "00006", "CL", "CORTO").substr(0, 60);
    std::string conNulos = Registro82("012", "00009", "CL", "NULOS");
    // The three NULs are not counted as columns: the fields still come out where they were placed,
    // so the record loads as 9.
    conNulos.insert(5, std::string(3, '\0'));
    Escribe(ruta, "\n" + std::string("82 1234567890123456") /* 19 bytes */ + "\n" + std::string(18, '8') + "\n" +
                      largo + "\n" + corto + "\n" + conNulos + "\n" + Registro82("012", "00010", "CL", "SIN FIN"));
    TablaElin t;
    const ResultadoImportacion r = ImportaVIADGC(ruta, t, FormaRegistros::Separador, 12, "");
    EXPECT_EQ(r.Log.Texto(), "Registro malo. (0).\nRegistro malo. (1).\n");
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(5, "CL", "LARGO", ""), E(6, "CL", "CORTO", ""),
                                              E(9, "CL", "NULOS", ""), E(10, "CL", "SIN FIN", "")}));
}

// In both the lines and the fixed forms, a record that begins with a tab ends the reading: only
// ANTES loads, and the record after the tab is never reached.
TEST(ImportaVIADGC, UnRegistroQueEmpiezaConUnControlTerminaLaLectura) {
    CarpetaPrueba c;
    for (auto [forma, fin] : {std::pair{FormaRegistros::Lineas, "\r\n"}, {FormaRegistros::Fija, ""}}) {
        const std::string ruta = c / "t.vas";
        std::string tab = Registro82("012", "00002", "CL", "TRAS");
        tab[0] = '\t';
        Escribe(ruta, Lineas({Registro82("012", "00001", "CL", "ANTES"), tab, Registro82("012", "00003", "CL", "NO")}, fin));
        TablaElin t;
        EXPECT_EQ(ImportaVIADGC(ruta, t, forma, 12, "").Cargados, 1);
    }
}

TEST(ImportaElin, LosArchivosDeMuestraEnDOSYWindows) {
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU(DatosPrueba("streets/calles.csu"), t, false, "", TablaSiglasEditor());
    EXPECT_EQ(r.Log.Texto(), "Ent. lineal 0 en reg. n. 5 no válida. (No se carga).\n");
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(7, "CL", "MAYOR", "EJE1"), E(12, "CL", "ANCHA", ""),
                                              E(30, "AV", "Ñandú", "377")}));
    const std::string vas = DatosPrueba("streets/calles.vas");
    ASSERT_EQ(FormaRegistrosDeArchivo(vas), FormaRegistros::Separador);
    // The second import adds to the table the first one filled, so its last entry comes from the
    // street file.
    const ResultadoImportacion s = ImportaVIADGC(vas, t, FormaRegistros::Separador, 12, "E");
    EXPECT_EQ(s.Cargados, 2);
    EXPECT_EQ(Vivos(t).back(), E(31, "PZ", "ESPAÑA", "E"));
}

// A name made only of control bytes, NULs included, is empty, so it gets the empty-name log line
// while the next line loads; the header is record 1.
TEST(ImportaCSU, UnNombreDeSoloCaracteresDeControlEstaVacio) {
    CarpetaPrueba c;
    const std::string ruta = c / "k.csu";
    Escribe(ruta, Lineas({Cabecera, Linea91("7", "", std::string("\x03\x00\x00\x1F", 4), ""), Linea91("8", "", "BIEN", "")}));
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU(ruta, t, false, "", TablaSiglasEditor());
    EXPECT_EQ(r.Log.Texto(), "Ent. lineal 7 en reg. n. 2 tiene vacío el nombre. (No se carga).\n");
    EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(8, "", "BIEN", "")}));
}

// The index by number against a walk of the table, over a table that already
// holds repeated numbers, numbers on both sides of the point where the index
// stops keeping numbers by position, and a long run of loads and rewrites.
TEST(IndiceNumerosElin, DiceLoMismoQueRecorrerLaTabla) {
    const std::int32_t numeros[] = {1, 2, 7, 1048575, 1048576, 1048577, 5000000, MaximoElin};
    TablaElin t;
    // PonNumero sets the number of the slot AñadeRegistro returns; the final slot gets -1, a
    // deleted entry the index must ignore.
    for (std::int32_t n : {7, 1048576, 7, 3, 1048576, 7}) t.PonNumero(static_cast<std::size_t>(t.AñadeRegistro()), n);
    t.PonNumero(static_cast<std::size_t>(t.AñadeRegistro()), -1);
    IndiceNumerosElin indice(t);
    std::uint32_t semilla = 12345;
    // The low 8 bits of the state are dropped before taking the remainder; the seed is fixed, so
    // every run repeats the same steps.
    auto azar = [&] { return semilla = semilla * 1103515245u + 12345u, (semilla >> 8) % 1000; };
    for (int paso = 0; paso < 2000; ++paso) {
        const std::int32_t n = numeros[azar() % std::size(numeros)];
        const bool reescribe = azar() % 3 == 0;
        const std::int32_t antes = t.IndiceNumero(n);
        const bool cargada = CargaEntradaElin(t, indice, n, "CL", "MAYOR", "377", reescribe);
        // A load succeeds when rewriting or when the number was absent before; otherwise it is
        // refused.
        ASSERT_EQ(cargada, reescribe || antes < 0) << paso;
        // Rewriting leaves only the new slot with the number.
        if (cargada) {
            ASSERT_EQ(t.IndiceNumero(n), t.UltimoElin) << paso;
        }
        // After every step the index and a full walk of the table agree for each tested number,
        // and also for 3, which only the starting table holds.
        for (std::int32_t m : numeros) ASSERT_EQ(indice.Existe(m), t.IndiceNumero(m) >= 0) << paso << " " << m;
        ASSERT_EQ(indice.Existe(3), t.IndiceNumero(3) >= 0) << paso;
    }
    // Borra takes 3 out of both the index and the table and returns true; a second Borra finds
    // nothing and returns false.
    EXPECT_TRUE(indice.Borra(t, 3));
    EXPECT_EQ(t.IndiceNumero(3), -1);
    EXPECT_FALSE(indice.Borra(t, 3));
    EXPECT_FALSE(indice.Existe(3));
}

// A control byte anywhere in a name (the name is read eight bytes at a time)
// is a blank in the entry.
TEST(ImportaCSU, UnControlEnCualquierPosicionDelNombreEsUnBlanco) {
    CarpetaPrueba c;
    const std::string ruta = c / "k.csu";
    const std::string letras = "ABCDEFGHIJKLMNOPQRST";
    std::vector<std::string> lineas{Cabecera};
    // Line i, for i from 1 to 18, puts a control byte at position i, 0x1F when i is odd and NUL
    // when it is even, and uses i as the number, so each loaded name can be checked against its
    // own position.
    for (std::size_t i = 1; i + 1 < letras.size(); ++i) {
        std::string nombre = letras;
        nombre[i] = i % 2 ? '\x1F' : '\0';
        lineas.push_back(Linea91(std::to_string(i), "CL", nombre, "E"));
    }
    Escribe(ruta, Lineas(lineas));
    TablaElin t;
    const ResultadoImportacion r = ImportaCSU(ruta, t, false, "", TablaSiglasEditor());
    ASSERT_EQ(r.Cargados, static_cast<std::int32_t>(letras.size() - 2));
    for (const RegElin& e : Vivos(t)) {
        std::string esperado = letras;
        // The expected name has a blank exactly where the control byte was and keeps all 20
        // characters.
        esperado[static_cast<std::size_t>(e.Numero)] = ' ';
        EXPECT_EQ(e.NombreVia, esperado) << e.Numero;
    }
}

// Lines read as copies and as views into the reading memory agree, for ends
// of every kind, a CR ending one piece of the reading and its LF opening
// the next, lines across pieces and lines longer than the longest kept.
TEST(LineasArchivo, LasVistasDanLasMismasLineasQueLasCopias) {
    CarpetaPrueba c;
    const std::string ruta = c / "lineas.txt";
    std::string bytes;
    std::vector<std::string> esperadas;
    auto linea = [&](const std::string& texto, const char* fin) {
        bytes += texto + fin;
        // The expected lines keep only their first 1024 bytes, the limit passed to Abre.
        esperadas.push_back(texto.substr(0, 1024));
    };
    linea("uno", "\r\n");
    linea("", "\n");
    linea("dos", "\r");
    linea("tres", "\n");
    // The memory holds 64 KB: the CR of this line is its last byte.
    linea(std::string(65536 - bytes.size() - 1, 'a'), "\r\n");
    linea("cuatro", "\r\n");
    linea(std::string(200000, 'b'), "\r\n");  // across pieces and cut to 1 024
    linea(std::string((bytes.size() / 65536 + 1) * 65536 - bytes.size() - 2, 'c'), "\r\n");  // CR LF ending a piece
    linea("cinco", "");  // the last line without an end
    Escribe(ruta, bytes);
    // Each way of reading uses a fresh reader over the same file, and both must give identical
    // lists of lines.
    for (const bool vistas : {false, true}) {
        std::unique_ptr<LineasArchivo> l = LineasArchivo::Abre(ruta, 1024);
        std::vector<std::string> leidas;
        std::string copia, respaldo;
        std::string_view vista;
        while (vistas ? l->Siguiente(vista, respaldo) : l->Siguiente(copia)) leidas.emplace_back(vistas ? std::string(vista) : copia);
        ASSERT_EQ(leidas.size(), esperadas.size()) << vistas;
        for (std::size_t i = 0; i < leidas.size(); ++i) EXPECT_TRUE(leidas[i] == esperadas[i]) << vistas << " línea " << i;
    }
}

// The list's CSU file as the independent reader of tests/tools/csu.py reads
// it: lines of 94 characters ended by CR LF, the header and one street line
// per live entry; the file is known for a CSU file.
TEST(ImportaCSU, LaExportacionLaLeeElLectorIndependiente) {
    CarpetaPrueba c;
    TablaElin t;
    for (const RegElin& r : {E(3, "CL", "Mayor", "EJE1"), E(999999999, "AV", "de la Constitución Española", ""),
                             E(2, "", "Ñandú", "E")})
        t.AñadeRegistro(r);
    t.AñadeRegistro(E(-1, "CL", "Borrada", ""));
    const std::string ruta = c / "ida.csu";
    Escribe(ruta, LineasCSU(t, "/datos/calles.eln").Bytes);
    // The exported file is recognised as CSU and not as a VIA-DGC file.
    EXPECT_TRUE(IdentificaCSU(ruta));
    EXPECT_FALSE(IdentificaVAS(ruta));
    // The Python reader prints each line's fields separated by tabs, without padding, and "echo
    // $?" adds its exit status, 0, as the last line; the deleted entry has no line.
    EXPECT_EQ(LineasDe(SalidaOrden("/usr/bin/python3 " + ScriptCSU + " vuelca '" + ruta + "'; echo $?")),
              (std::vector<std::string>{"00\t/datos/calles.eln", "91\t3\tCL\tMayor\tEJE1",
                                        "91\t999999999\tAV\tde la Constitución Española\t",
                                        "91\t2\t\tÑandú\tE", "0"}));
}

// VIA-DGC files of the three forms, written by tests/tools/csu.py: each is
// known for one, read in its form, and loads the same entries.
TEST(ImportaVIADGC, LasFormasDelConstructorIndependiente) {
    CarpetaPrueba c;
    for (const auto& [nombre, forma] : {std::pair{"lineas", FormaRegistros::Lineas},
                                        {"lf", FormaRegistros::Separador}, {"fija", FormaRegistros::Fija}}) {
        const std::string ruta = c / (std::string(nombre) + ".vas");
        // Each argument gives the first field, the number, the siglas and the name of one record;
        // only the records whose first field matches the 12 passed to ImportaVIADGC load, so there
        // are two entries, 31 and 7.
        ASSERT_EQ(std::system(("/usr/bin/python3 " + ScriptCSU + " vas '" + ruta + "' " + nombre +
                               " 12:31:CL:MAYOR 13:5:AV:OTRO 12:7:PZ:ESPAÑA")
                                  .c_str()),
                  0);
        EXPECT_TRUE(IdentificaVAS(ruta)) << nombre;
        EXPECT_FALSE(IdentificaCSU(ruta)) << nombre;
        ASSERT_EQ(FormaRegistrosDeArchivo(ruta), forma) << nombre;
        TablaElin t;
        EXPECT_EQ(ImportaVIADGC(ruta, t, forma, 12, "E").Cargados, 2) << nombre;
        EXPECT_EQ(Vivos(t), (std::vector<RegElin>{E(31, "CL", "MAYOR", "E"), E(7, "PZ", "ESPAÑA", "E")})) << nombre;
    }
}
