// The municipality file: the record field by field, a new file's values, the
// reading with its checks and messages, updates that keep what they do not
// change; every file written is read again by tests/tools/mun.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/Binario.h"
#include "platform/Archivos.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;
using parcela_prueba::Bytes;
using parcela_prueba::EjecutaHerramienta;
using parcela_prueba::Escribe;
// Campo pulls one named field's text out of a dump, so each field is compared on its own and a
// failure names the field.
constexpr auto Campo = parcela_prueba::CampoVolcado;

namespace {

// The text written into the Firma field; the dump must give it back whole, accents included.
const std::string Familia = "Selvatro - Cartografía catastral";

// Runs the separate reader mun.py on the file and leaves its exit status in codigo; the returned
// text is what the tool prints, which is also shown when the status is not 0.
std::string Vuelca(const std::string& ruta, int& codigo) {
    return EjecutaHerramienta("mun.py", "vuelca '" + ruta + "'", codigo);
}


// A new record for delegation 8, municipality 90, IdInt "A" and the given normas, with the three
// names set afterwards. The municipality name carries accents and an apostrophe, so the code page
// conversion is exercised.
DatMUN Nuevo(std::int16_t normas = 15) {
    DatMUN d = NuevoDatMUN(8, 90, "A", normas, Familia, 46368.5);
    d.CodMunFXCC = 91;
    d.NombreMunicipio = "CASTELLÓ D'EMPÚRIES";
    d.NombreDelegacion = "GIRONA";
    d.NombreMunFXCC = "CASTELLO";
    return d;
}

// Builds the path the program itself lists for this municipality and creates the folders above it,
// so a write can land there. Because the name is built from 8, 90, the IdInt and normas, it
// matches the header that Nuevo writes.
std::string Municipio(const CarpetaPrueba& c, std::int16_t normas = 15) {
    const std::string ruta = defCroquis::ArchivoMunicipio(c.Ruta() + "/", 8, 90, "a", normas);
    fs::create_directories(fs::path(ruta).parent_path());
    return ruta;
}

}  // namespace

TEST(RegistroMunicipio, NuevoArchivoCampoACampo) {
    CarpetaPrueba c;
    // Both normas values are tried because Normas and ModeloCU1 follow them, while every other
    // new-file value stays fixed.
    for (std::int16_t normas : {std::int16_t{15}, std::int16_t{240}}) {
        const std::string ruta = Municipio(c, normas);
        ASSERT_TRUE(EscribeArchivoMunicipio(ruta, Nuevo(normas)));
        int codigo = -1;
        const std::string v = Vuelca(ruta, codigo);
        EXPECT_EQ(codigo, 0) << v;
        // Every field of a new record as mun.py reports it. The nonzero reserved values, paper
        // size and check value come from NuevoDatMUN, not from its arguments. "cero" and "blancos"
        // mark reserved areas filled with zeros or blanks.
        const std::pair<const char*, std::string> esperados[] = {
            {"Tamano", "4096"}, {"Normas", std::to_string(normas)}, {"CodMun", "90"}, {"CodDel", "8"},
            {"Version", "1"}, {"CodMunFXCC", "91"}, {"Reserva10", "0"}, {"Reserva12", "0"}, {"Reserva14", "2"},
            {"Decimales", "2"}, {"NivelDetalle", "0"}, {"ModeloCU1", std::to_string(normas)}, {"Reserva22", "4"},
            {"Reserva24", "0"}, {"ModoTablasSuperficie", "4"}, {"Reserva28", "0"}, {"Reserva30", "30"},
            {"Reserva32", "2"}, {"OpcionTrazado", "1"}, {"OpcionFotos", "14"}, {"Reserva38", "0"},
            {"Reserva40", "0"}, {"AnoCreacion", "2026"}, {"Control", std::to_string(0xB00003DBu)},
            {"Reserva60", "0"}, {"AnchoPapel", "280"}, {"AltoPapel", "194"}, {"FechaCreacion", "46368.5"},
            {"FechaAux1", "46368.5"}, {"FechaAux2", "46368.5"}, {"FechaAux3", "46368.5"}, {"IdInt", "A"},
            {"Firma", Familia}, {"NombreMunicipio", "CASTELLÓ D'EMPÚRIES"}, {"NombreDelegacion", "GIRONA"},
            {"NombreMunFXCC", "CASTELLO"}, {"Reservado44", "cero"}, {"Reservado72", "cero"},
            {"Reservado228", "blancos"}, {"Reservado384", "blancos"},
        };
        for (const auto& [nombre, valor] : esperados) EXPECT_EQ(Campo(v, nombre), valor) << nombre;
        // The check value's bytes and the texts' code page, at their offsets.
        const std::vector<std::uint8_t> b = Bytes(ruta);
        // The record is exactly TamDatMUN bytes, matching the Tamano field of 4096.
        ASSERT_EQ(b.size(), TamDatMUN);
        // The check value 0xB00003DB is stored low byte first at offsets 56 to 59.
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 56, b.begin() + 60), (std::vector<std::uint8_t>{0xDB, 0x03, 0x00, 0xB0}));
        // The municipality name starts at offset 288, so index 7 of CASTELLÓ is the accented
        // letter.
        EXPECT_EQ(b[288 + 7], 0xD3);  // "Ó" in code page 1252
    }
}

// A file made by mun.py must read without error and give back the script's names and defaults. The
// same values built by NuevoDatMUN must then produce identical bytes, so program and script agree
// on every default.
TEST(RegistroMunicipio, LeeLoQueEscribeElScript) {
    CarpetaPrueba c;
    const std::string ruta = Municipio(c);
    int codigo = -1;
    EjecutaHerramienta("mun.py", "crea '" + ruta + "' 8 90 A 15", codigo);
    ASSERT_EQ(codigo, 0);
    DatMUN d;
    ASSERT_EQ(LeeArchivoMunicipio(ruta, d), "");
    EXPECT_EQ(d.NombreMunicipio, "MUNI");
    EXPECT_EQ(d.NombreDelegacion, "DELEG");
    EXPECT_EQ(d.NombreMunFXCC, "FXCC");
    EXPECT_EQ(d.IdInt, "A");
    EXPECT_EQ(d.AñoCreacion, 2026);
    EXPECT_EQ(d.OpcionFotos, 14);
    // The same values written by the program give the same bytes.
    DatMUN n = NuevoDatMUN(8, 90, "A", 15, "Selvatro", 46368.5);
    n.NombreMunicipio = "MUNI";
    n.NombreDelegacion = "DELEG";
    n.NombreMunFXCC = "FXCC";
    const auto b = BytesDatMUN(n);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), Bytes(ruta));
    // The committed fixture is the script's file.
    EXPECT_EQ(Bytes(std::string(QUIMBREL_DATOS_PRUEBA) + "/croquis/08090AU1.mun"), Bytes(ruta));
}

// Each case corrupts a fresh copy of a valid record. It must give the same message from the plain
// read and from the read that names the expected codes. The header has to agree with what the file
// name encodes, so changed codes, normas or IdInt are refused, while blanks around IdInt are not.
TEST(RegistroMunicipio, Validez) {
    CarpetaPrueba c;
    const std::string ruta = Municipio(c);
    const std::string falta = "No se encontró " + ruta;
    const std::string malo = "Valores incorrectos en " + ruta;
    struct Caso {
        const char* nombre;
        std::function<void(std::vector<std::uint8_t>&)> cambia;
        std::string mensaje;
    };
    // pon16 writes a 16-bit value low byte first, as the record stores its Integer fields; 240 at
    // offset 0, for example, gives bytes F0 00.
    const auto pon16 = [](std::size_t pos, std::int16_t v) {
        return [=](std::vector<std::uint8_t>& b) {
            b[pos] = static_cast<std::uint8_t>(v);
            b[pos + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
        };
    };
    // A record shorter than 4096 bytes, empty included, is refused, but a longer file is accepted
    // because only its first record is read.
    const Caso casos[] = {
        {"válido", [](auto&) {}, ""},
        {"IdInt con blancos", [](auto& b) { b[224] = ' ', b[225] = 'A'; }, ""},
        {"control de parcela", [](auto& b) { b[56] = 0xDC; }, malo},
        {"otra delegación", pon16(4, 9), malo},
        {"otro municipio", pon16(2, 91), malo},
        {"otras normas", pon16(0, 240), malo},
        {"otro IdInt", [](auto& b) { b[224] = 'B'; }, malo},
        {"vacío", [](auto& b) { b.clear(); }, malo},
        {"corto", [](auto& b) { b.resize(4095); }, malo},
        {"largo", [](auto& b) { b.resize(10 << 20, 'x'); }, ""},
    };
    for (const Caso& k : casos) {
        std::vector<std::uint8_t> b;
        const auto bytes = BytesDatMUN(Nuevo());
        b.assign(bytes.begin(), bytes.end());
        k.cambia(b);
        Escribe(ruta, b);
        DatMUN d;
        EXPECT_EQ(LeeArchivoMunicipio(ruta, d), k.mensaje) << k.nombre;
        // The expected IdInt is passed with blanks around it and still matches the "A" of a valid
        // record.
        EXPECT_EQ(LeeArchivoMunicipio(ruta, d, 8, 90, " A ", 15), k.mensaje) << k.nombre;
    }
    fs::remove(ruta);
    DatMUN d;
    EXPECT_EQ(LeeArchivoMunicipio(ruta, d), falta);
    // With the file gone the message is the not-found one. A folder at that path exists but cannot
    // be read as a record, so it gives the bad-values message instead.
    fs::create_directory(ruta);  // a folder in the file's place
    EXPECT_EQ(LeeArchivoMunicipio(ruta, d), malo);
    // A file whose name does not parse is never valid.
    const std::string otro = c / "otro.mun";
    // The record written here is valid; only its name makes it fail.
    EscribeArchivoMunicipio(otro, Nuevo());
    EXPECT_EQ(LeeArchivoMunicipio(otro, d), "Valores incorrectos en " + otro);
}

// The file sits in in-memory storage padded to 10 MiB. mayorLectura records the largest single
// read, so staying within TamDatMUN shows the reader pulls no more than the record.
TEST(RegistroMunicipio, SoloSeLeeElRegistro) {
    ArchivosDePrueba a;
    const auto b = BytesDatMUN(Nuevo());
    std::string grande(reinterpret_cast<const char*>(b.data()), b.size());
    grande.resize(10 << 20, 'x');
    a->Archivo("/d/08090AU1/08090AU1.mun", grande);
    DatMUN d;
    EXPECT_EQ(LeeArchivoMunicipio("/d/08090AU1/08090AU1.mun", d), "");
    EXPECT_LE(a->mayorLectura, TamDatMUN);
}

// On disk the folder is lower case and the file name mixed case, while the listed path is upper
// case. Reading through the listed path must still find the file, so the lookup ignores letter
// case.
TEST(RegistroMunicipio, NombreSinMayusculas) {
    CarpetaPrueba c;
    const std::string real = c / "08090au1/08090Au1.MUN";
    fs::create_directories(c / "08090au1");
    ASSERT_TRUE(EscribeArchivoMunicipio(real, Nuevo()));
    const std::string listada = defCroquis::ArchivoMunicipio(c.Ruta() + "/", 8, 90, "A", 15);
    DatMUN d;
    EXPECT_EQ(LeeArchivoMunicipio(listada, d), "");
    // An update through the listed name replaces the file as it is spelt.
    d.NombreMunicipio = "NUEVO";
    ASSERT_TRUE(EscribeArchivoMunicipio(listada, d));
    // No upper-case folder appears: the write went to the existing spelling rather than making a
    // second file.
    EXPECT_FALSE(fs::exists(c / "08090AU1"));
    EXPECT_EQ(LeeArchivoMunicipio(real, d), "");
    EXPECT_EQ(d.NombreMunicipio, "NUEVO");
}

// Nonzero bytes are planted in three reserved areas and the record is written directly, then read,
// edited and written back. Every byte outside offsets 8-9 (CodMunFXCC) and 288-383 (the three
// names) must come back unchanged, so the update rewrites only the fields it edits.
TEST(RegistroMunicipio, ActualizacionConservaLoDemas) {
    CarpetaPrueba c;
    const std::string ruta = Municipio(c);
    auto b = BytesDatMUN(Nuevo());
    b[10] = 0x55;        // reserved Integer
    b[100] = 0x66;       // reserved zeros
    b[3000] = 'Z';       // reserved blanks
    ASSERT_TRUE(EscribeArchivoSeguro(ruta, b.data(), b.size()));
    DatMUN d;
    ASSERT_EQ(LeeArchivoMunicipio(ruta, d), "");
    d.CodMunFXCC = 12;
    d.NombreMunicipio = "OTRO";
    // An empty name is stored, and dumped, as empty.
    d.NombreDelegacion = "";
    // A name wider than its field is cut: the dump shows 32 characters, with Á taking one byte in
    // code page 1252.
    d.NombreMunFXCC = "UN NOMBRE DE MÁS DE TREINTA Y DOS CARACTERES";
    ASSERT_TRUE(EscribeArchivoMunicipio(ruta, d));
    const std::vector<std::uint8_t> n = Bytes(ruta);
    ASSERT_EQ(n.size(), TamDatMUN);
    for (std::size_t i = 0; i < TamDatMUN; ++i) {
        const bool cambiado = (i >= 8 && i < 10) || (i >= 288 && i < 384);
        if (!cambiado) {
            EXPECT_EQ(n[i], b[i]) << i;
        }
    }
    int codigo = -1;
    const std::string v = Vuelca(ruta, codigo);
    EXPECT_EQ(codigo, 0) << v;
    EXPECT_EQ(Campo(v, "CodMunFXCC"), "12");
    EXPECT_EQ(Campo(v, "NombreMunicipio"), "OTRO");
    EXPECT_EQ(Campo(v, "NombreDelegacion"), "");
    EXPECT_EQ(Campo(v, "NombreMunFXCC"), "UN NOMBRE DE MÁS DE TREINTA Y DO");
}

// Three writes that cannot succeed: a path running through a regular file, a folder standing where
// the file goes, and an in-memory file whose writes are made to fail. Each returns false and none
// alters existing content.
TEST(RegistroMunicipio, EscrituraFallidaDejaElArchivo) {
    CarpetaPrueba c;
    const std::string ruta = Municipio(c);
    ASSERT_TRUE(EscribeArchivoMunicipio(ruta, Nuevo()));
    const auto antes = Bytes(ruta);
    std::ofstream(c / "archivo") << "x";
    EXPECT_FALSE(EscribeArchivoMunicipio(c / "archivo/08090AU1.mun", Nuevo()));  // through a file
    fs::create_directories(c / "carpeta.mun");
    EXPECT_FALSE(EscribeArchivoMunicipio(c / "carpeta.mun", Nuevo()));  // a folder in its place
    ArchivosDePrueba a;
    a->Archivo("/d/08090AU1/08090AU1.mun", "antiguo");
    a->fallanEscrituras.insert("/d/08090AU1/08090AU1.mun");
    EXPECT_FALSE(EscribeArchivoMunicipio("/d/08090AU1/08090AU1.mun", Nuevo()));
    EXPECT_EQ(a->Contenido("/d/08090AU1/08090AU1.mun"), "antiguo");
    EXPECT_EQ(antes, Bytes(ruta));
}
