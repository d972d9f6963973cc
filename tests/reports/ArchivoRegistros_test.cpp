// Record files: the structure told from the first bytes, and the records
// read back by that structure, on real files and on bounded reads.
#include "reports/ArchivoRegistros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "tests/support/Pruebas.h"

namespace {

void Escribe(const std::string& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

// Every record of the file as LeeRegistro gives them, until its 0.
std::vector<std::string> Registros(const std::string& ruta, std::int32_t defecto) {
    std::int16_t tipo = 0;
    std::int32_t longitud = AnalizaRegistros(ruta, tipo);
    if (longitud == 0) longitud = defecto;
    ArchivoRegistros a;
    AbreArchivoRegistros(ruta, tipo, longitud, defecto, a);
    std::vector<std::string> r;
    std::string reg;
    while (LeeRegistro(tipo, longitud, defecto, a, reg) > 0 && r.size() < 100) r.push_back(reg);
    return r;
}

}  // namespace

TEST(ArchivoRegistros, EstructuraPorSeparadoresYLongitudes) {
    CarpetaPrueba c;
    struct Caso {
        std::string bytes;
        std::int16_t tipo;
        std::int32_t longitud;
    };
    const Caso casos[] = {
        {"AB\r\nCD\r\n", 5, 4},
        {"AB\r\nCDE\r\n", 2, 0},
        {"AB\nCD\n", 7, 3},
        {"ABCD", 0, 0},
        {"AB\r\nCD", 5, 4},        // the last piece, shorter, is not looked at
        {"AB\rCD\r", 6, 3},
        {"AB\rCDE\r", 3, 0},
        {"AB\nCDE\n", 4, 0},
        {"AB\n\rCD\n\r", 6, 4},    // CR without CR LF counts before LF
        {"\r\n\r\n", 5, 2},
        {"A\r\n\r\nBC\r\n", 2, 0},
        {"", 0, 0},
    };
    for (const Caso& k : casos) {
        Escribe(c / "a", k.bytes);
        std::int16_t tipo = -1;
        EXPECT_EQ(AnalizaRegistros(c / "a", tipo), k.longitud) << testing::PrintToString(k.bytes);
        EXPECT_EQ(tipo, k.tipo) << testing::PrintToString(k.bytes);
    }
    std::int16_t tipo = -1;
    EXPECT_EQ(AnalizaRegistros(c / "no-existe", tipo), 0);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(AnalizaRegistros(c.Ruta(), tipo), 0);
    EXPECT_EQ(tipo, 0);
}

// Only the first 64 KiB and one byte are looked at: a broken record past
// them is not seen, one within them is; a file of exactly 64 KiB is looked
// at through a zero byte more.
TEST(ArchivoRegistros, SoloSeMiranLosPrimeros65537Bytes) {
    CarpetaPrueba c;
    const std::string linea(8, 'x');
    std::string fijo;
    while (fijo.size() < 70000) fijo += linea + "\r\n";
    std::string roto = fijo;
    roto.insert(69000, "z");
    Escribe(c / "a", roto);
    std::int16_t tipo = 0;
    EXPECT_EQ(AnalizaRegistros(c / "a", tipo), 10);
    EXPECT_EQ(tipo, 5);
    roto = fijo;
    roto.insert(65000, "z");
    Escribe(c / "a", roto);
    EXPECT_EQ(AnalizaRegistros(c / "a", tipo), 0);
    EXPECT_EQ(tipo, 2);
    // A file of exactly 64 KiB is looked at through a zero byte after it,
    // which only records of one byte reach.
    Escribe(c / "a", std::string(65535, '\n'));
    EXPECT_EQ(AnalizaRegistros(c / "a", tipo), 1);
    EXPECT_EQ(tipo, 7);
    Escribe(c / "a", std::string(65536, '\n'));
    EXPECT_EQ(AnalizaRegistros(c / "a", tipo), 0);
    EXPECT_EQ(tipo, 4);
    Escribe(c / "a", std::string(70000, '\n'));
    EXPECT_EQ(AnalizaRegistros(c / "a", tipo), 1);
    EXPECT_EQ(tipo, 7);
}

TEST(ArchivoRegistros, RegistrosPorTipo) {
    CarpetaPrueba c;
    const std::string p80 = std::string(78, ' ');
    struct Caso {
        std::string bytes;
        std::int32_t defecto;
        std::vector<std::string> registros;
    };
    const Caso casos[] = {
        // Lines padded to the default length.
        {"AB\r\nCD\r\n", 80, {"AB" + p80, "CD" + p80}},
        {"AB\r\nCDE\r\nF", 4, {"AB  ", "CDE ", "F   "}},
        {"AB\nCDE\n", 4, {"AB  ", "CDE "}},
        {"AB\rCDE\r", 4, {"AB  ", "CDE "}},
        // An LF alone does not end the line of a CR LF file.
        {"AB\r\nC\nD\r\n", 2, {"AB", "C\nD"}},
        // A first character of code 14 or less ends the reading.
        {"AB\r\n\tCD\r\nEF\r\n", 2, {"AB"}},
        // An empty line is blanks once padded; without padding it ends.
        {"AB\r\n\r\nEF\r\n", 2, {"AB", "  ", "EF"}},
        {"AB\r\n\r\nEF\r\n", 0, {"AB"}},
        // Fixed records keep their separator.
        {"AB\nCD\nEF\n", 80, {"AB\n", "CD\n", "EF\n"}},
        {"AB\rCD\rE", 80, {"AB\r", "CD\r", "E"}},
        // One block in pieces of the default length; the last one as it is.
        {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
        // Code page 1252.
        {"\xd1" "A\xe9\n", 80, {"ÑAé\n"}},
    };
    for (const Caso& k : casos) {
        Escribe(c / "a", k.bytes);
        EXPECT_EQ(Registros(c / "a", k.defecto), k.registros) << testing::PrintToString(k.bytes);
    }
}

TEST(ArchivoRegistros, ElFinalYLosFallosDan0) {
    CarpetaPrueba c;
    Escribe(c / "a", "AB\r\nCD\r\n");
    ArchivoRegistros a;
    std::string r = "x";
    // Nothing open.
    EXPECT_EQ(LeeRegistro(5, 4, 80, a, r), 0);
    EXPECT_EQ(r, "");
    // Kind 1 and unknown kinds open nothing.
    AbreArchivoRegistros(c / "a", 1, 4, 80, a);
    EXPECT_FALSE(a.Abierto());
    EXPECT_THROW(AbreArchivoRegistros(c / "no", 5, 4, 80, a), ErrorSistema);
    EXPECT_THROW(AbreArchivoRegistros(c.Ruta(), 0, 0, 80, a), ErrorSistema);
    AbreArchivoRegistros(c / "a", 5, 4, 2, a);
    EXPECT_EQ(LeeRegistro(5, 4, 2, a, r), 2);
    EXPECT_EQ(a.Posicion(), 4u);
    EXPECT_EQ(LeeRegistro(5, 4, 2, a, r), 2);
    EXPECT_EQ(LeeRegistro(5, 4, 2, a, r), 0);
    EXPECT_EQ(LeeRegistro(5, 4, 2, a, r), 0);
    // Back to a place, and read again from there.
    ASSERT_TRUE(a.Posiciona(4));
    EXPECT_EQ(LeeRegistro(5, 4, 2, a, r), 2);
    EXPECT_EQ(r, "CD");
    EXPECT_FALSE(a.Posiciona(9));
    // Fixed blocks: the buffer is sized by the kind.
    AbreArchivoRegistros(c / "a", 0, 0, 80, a);
    EXPECT_EQ(a.Bytes.size(), 80u);
    AbreArchivoRegistros(c / "a", 7, 3, 80, a);
    EXPECT_EQ(a.Bytes.size(), 3u);
}

// A line longer than what a record holds ends the reading, after reading
// no more than that bound of it.
TEST(ArchivoRegistros, UnaLineaEnormeTerminaLaLectura) {
    CarpetaPrueba c;
    {
        std::ofstream f(c / "a", std::ios::binary);
        f << "AB\n";
        const std::string trozo(1 << 20, 'x');
        for (std::size_t i = 0; i < MaximoLinea / trozo.size() + 2; ++i) f << trozo;
        f << "\nCD\n";
    }
    ArchivoRegistros a;
    AbreArchivoRegistros(c / "a", 4, 0, 80, a);
    std::string r;
    EXPECT_EQ(LeeRegistro(4, 0, 80, a, r), 80);
    EXPECT_EQ(LeeRegistro(4, 0, 80, a, r), 0);
    EXPECT_LE(a.Posicion(), 3 + MaximoLinea + (64u << 10));
}

// A 2 GB file (sparse: its bytes are zeros) is looked at through its first
// 64 KiB only, and its first record, a zero, ends the reading at once.
TEST(ArchivoRegistros, UnArchivoDe2GBSeMiraPorSuPrincipio) {
    CarpetaPrueba c;
    Escribe(c / "grande", "AB\r\nCD\r\n");
    std::filesystem::resize_file(c / "grande", 2ull << 30);
    std::int16_t tipo = 0;
    // The zeros after the records make the records of different lengths.
    EXPECT_EQ(AnalizaRegistros(c / "grande", tipo), 0);
    EXPECT_EQ(tipo, RegistrosCRLF);
    ArchivoRegistros a;
    AbreArchivoRegistros(c / "grande", tipo, 0, 80, a);
    std::string r;
    EXPECT_EQ(LeeRegistro(tipo, 0, 2, a, r), 2);
    EXPECT_EQ(LeeRegistro(tipo, 0, 2, a, r), 2);
    // The zeros are one line that begins with a control character.
    EXPECT_EQ(LeeRegistro(tipo, 0, 2, a, r), 0);
    EXPECT_LE(a.Posicion(), 8 + MaximoLinea + (64u << 10));
}
