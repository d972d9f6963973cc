/*
 * Tests the user's button-code file CODBotones in the config folder. CargaBotonesUsuario sets its
 * status to 0 when it reads the file, 1 when it creates the file with the defaults, and 2 when it
 * rejects the file. A rejected file gives blank buttons and is left untouched. BytesBotones and
 * BotonesDeBytes convert between the codes and the file's bytes, and GuardaBotonesUsuario writes
 * them, always as bank 0 and reporting the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwin/BotonesCodigos.h"
#include "platform/Archivos.h"
#include "tests/support/EntornoUsuario.h"

namespace fs = std::filesystem;

namespace {
struct Entorno : EntornoUsuario {
    // The folder is made here so that the first load can write the file into it.
    Entorno() : EntornoUsuario("config") { fs::create_directories(dir / "config"); }
    std::vector<std::uint8_t> Archivo() {
        std::vector<std::uint8_t> d;
        LeeArchivoCompleto(dir / "config/CODBotones", d);
        return d;
    }
};
}  // namespace

TEST(BotonesCodigos, PrimeraVezSeCreaConLosValoresPorDefecto) {
    Entorno e;
    // The status starts at -1 so that a call that never sets it fails the check.
    int estado = -1;
    BotonesCodigos b = CargaBotonesUsuario(estado);
    EXPECT_EQ(estado, 1);
    const auto d = e.Archivo();
    // 1216 bytes are a 16-byte header plus 75 fields of 16 bytes each, blank-padded. Bytes 0-1
    // hold the bank, little-endian.
    ASSERT_EQ(d.size(), 1216u);
    EXPECT_EQ(d[0] | d[1] << 8, 0);                                                   // bank 0
    EXPECT_EQ(d[8] | d[9] << 8 | d[10] << 16 | static_cast<std::uint32_t>(d[11]) << 24, 0xF000069Fu);
    EXPECT_EQ(std::string(d.begin() + 16, d.begin() + 32), "281             ");      // button 1, bank 0
    EXPECT_EQ(std::string(d.begin() + 16 + 16 * 5, d.begin() + 16 + 16 * 6), "280             ");
    EXPECT_EQ(std::string(d.begin() + 16 + 16 * 70, d.begin() + 16 + 16 * 71), "004             ");
    // Fields run bank by bank within each button: button 1 bank 0 at byte 16, button 1 bank 1 at
    // byte 32, button 2 bank 0 at 16 + 16 * 5.
    EXPECT_EQ(std::string(d.begin() + 32, d.begin() + 48), std::string(16, ' '));  // button 1, bank 1
    EXPECT_FALSE(fs::exists(e.dir / "programa/CODBotones"));
    EXPECT_EQ(CodigoDeBoton(b, "D2c1"), "281");
    EXPECT_EQ(CodigoDeBoton(b, "D2_M"), "004");
    // D2c3's default field is blank, so it has no code.
    EXPECT_EQ(CodigoDeBoton(b, "D2c3"), "");
    // Read back field by field.
    BotonesCodigos c = CargaBotonesUsuario(estado);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(c.Codigos, b.Codigos);
}

TEST(BotonesCodigos, ArchivosAjenosDanBotonesEnBlancoYNoSeReescriben) {
    struct Caso {
        std::string nombre;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> bueno = BytesBotones(BotonesPorDefecto());
    auto otroControl = bueno;
    otroControl[8] = 0;
    auto largo = bueno;
    largo.push_back(0);
    const Caso casos[] = {{"corto", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + 100)},
                          {"largo", largo},
                          {"control", otroControl},
                          {"vacio", {}}};
    for (const auto& c : casos) {
        Entorno e;
        // Each case is written exactly as given and must be read back unchanged: too short, one
        // byte too long, a changed header byte, or empty.
        ASSERT_TRUE(EscribeArchivoSeguro(e.dir / "config/CODBotones", c.bytes));
        int estado = -1;
        BotonesCodigos b = CargaBotonesUsuario(estado);
        EXPECT_EQ(estado, 2) << c.nombre;
        for (const char* k : {"D2c1", "D2_E", "D2_M"}) EXPECT_EQ(CodigoDeBoton(b, k), "") << c.nombre;
        EXPECT_EQ(e.Archivo(), c.bytes) << c.nombre;  // left as it was
    }
}

TEST(BotonesCodigos, BancoFueraDeRangoYBytesNoTexto) {
    Entorno e;
    BotonesCodigos b = BotonesPorDefecto();
    b.Bloque = 7;
    b.Codigo(1, 2) = "XYZ";
    auto d = BytesBotones(b);
    // A code whose bytes are control characters and a code-page letter.
    d[16 + 16 * 5 * 6] = 0x01;
    d[16 + 16 * 5 * 6 + 1] = 0xD1;  // "Ñ"
    BotonesCodigos r;
    ASSERT_TRUE(BotonesDeBytes(d, r));
    EXPECT_EQ(r.Bloque, 7);
    EXPECT_EQ(CodigoDeBoton(r, "D2c1"), "281");  // bank 7 read as bank 0
    // Looking up a code with bank 7 reads bank 0 and leaves Bloque at 0, although BotonesDeBytes
    // kept the 7.
    EXPECT_EQ(r.Bloque, 0);
    // The code-page byte comes back at offset 1 as the two-byte text "Ñ".
    EXPECT_EQ(r.Codigo(7, 0).substr(1, 2), "Ñ");
    EXPECT_EQ(CodigoDeBoton(r, "CN"), "CN");
    EXPECT_EQ(CodigoDeBoton(r, "D2PR"), "");
    b.Bloque = 7;
    std::string ruta;
    ASSERT_TRUE(GuardaBotonesUsuario(b, ruta));
    EXPECT_EQ(ruta, e.dir / "config/CODBotones");
    EXPECT_EQ(e.Archivo()[0], 0);  // written as bank 0
}

TEST(BotonesCodigos, EscrituraImposibleSeInforma) {
    Entorno e;
    fs::create_directories(e.dir / "config/CODBotones");  // a folder where the file should go
    BotonesCodigos b = BotonesPorDefecto();
    std::string ruta;
    // A folder where the file goes makes the save fail, yet the path is still reported.
    EXPECT_FALSE(GuardaBotonesUsuario(b, ruta));
    EXPECT_EQ(ruta, e.dir / "config/CODBotones");
}
