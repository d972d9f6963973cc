/*
 * Tests the code-button record, a 1216-byte block. It holds a bank number at offset 0, a check
 * value at offsets 8 to 11, reserved words, and 75 codes of 16 space-padded bytes from offset 16.
 * Entry (button - 1) * 5 + bank addresses each code, so button 15 of bank 0 is entry 70.
 * BytesBotones and BotonesDeBytes convert between record and bytes; PresentaBloque fills bank 0.
 * CargaBotonesUsuario reads the user's config file: it writes defaults if the file is missing and
 * returns blank buttons, without rewriting, if the file is malformed, reporting 1, 0 or 2 through
 * its argument.
 */
#include "codes/BotonesCodigos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Archivos.h"
#include "tests/support/EntornoUsuario.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {
struct Entorno : EntornoUsuario {
    // Each test gets a private user folder whose config subfolder already exists, so the record
    // file can be written at once.
    Entorno() : EntornoUsuario("config") { fs::create_directories(dir / "config"); }
    std::vector<std::uint8_t> Archivo() {
        std::vector<std::uint8_t> d;
        // Reads the whole file with no size limit, so a wrong-length file is returned exactly as
        // it is.
        LeeArchivoCompleto(dir / "config/CODBotones", d, Archivos::SinLimite);
        return d;
    }
};
}  // namespace

TEST(BotonesCodigos, RegistroDe1216Bytes) {
    BotonesCodigos b = BotonesVacios();
    b.Bloque = 3;
    b.Codigo(1, 0) = "A";
    b.Codigo(2, 4) = "AÑO";
    b.Codigo(15, 4) = "ÚLTIMO";
    const auto bytes = BytesBotones(b);
    ASSERT_EQ(bytes.size(), BotonesCodigos::Tamaño);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[8], 0x9F);
    EXPECT_EQ(bytes[11], 0xF0) << "check value at offset 8, little-endian";
    EXPECT_EQ(bytes[16], 'A');
    // A short code is padded with spaces up to its 16 bytes.
    EXPECT_EQ(bytes[17], ' ');
    // Button 2, bank 4 is entry 9: offset 16 + 9 * 16; "Ñ" is one byte 0xD1.
    EXPECT_EQ(bytes[16 + 9 * 16 + 1], 0xD1);
    EXPECT_EQ(bytes[16 + 9 * 16 + 3], ' ');
    BotonesCodigos leido;
    ASSERT_TRUE(BotonesDeBytes(bytes, leido));
    // On disk "AÑO" is 3 bytes plus 13 spaces. Reading converts Ñ to its two UTF-8 bytes but keeps
    // the 13 spaces, so the string is 17 bytes long.
    EXPECT_EQ(leido.Codigo(2, 4), "AÑO" + std::string(13, ' '));
    EXPECT_EQ(leido.Codigo(15, 4), "ÚLTIMO" + std::string(10, ' '));
    EXPECT_EQ(leido.Comprobacion, ComprobacionBotones);
    // A buffer one byte short of the record size is refused.
    EXPECT_FALSE(BotonesDeBytes(std::vector<std::uint8_t>(1215), leido));
}

TEST(BotonesCodigos, BloqueCeroFijosYPorDefecto) {
    BotonesCodigos b = BotonesVacios();
    b.Codigo(1, 0) = CodigoBoton("OTRO");
    b.Codigo(6, 0) = CodigoBoton("X");
    // On bank 0, a default button already holding a code keeps it, and empty defaults and fixed
    // buttons get their codes. Fixed codes overwrite whatever was there, and other buttons stay
    // blank.
    PresentaBloque(b);
    EXPECT_EQ(b.Codigo(1, 0), CodigoBoton("OTRO")) << "a set default button keeps its code";
    EXPECT_EQ(b.Codigo(2, 0), CodigoBoton("280"));
    EXPECT_EQ(b.Codigo(6, 0), CodigoBoton("377")) << "fixed codes always win";
    EXPECT_EQ(b.Codigo(15, 0), CodigoBoton("004"));
    EXPECT_EQ(b.Codigo(3, 0), std::string(16, ' '));
    b.Bloque = 7;
    // An out-of-range bank such as 7 is reset to 0.
    PresentaBloque(b);
    EXPECT_EQ(b.Bloque, 0);
    b.Bloque = 2;
    BotonesCodigos antes = b;
    PresentaBloque(b);
    EXPECT_EQ(b, antes) << "banks 1 to 4 are free";
}

TEST(BotonesCodigos, ArchivoQueFaltaMaloOValido) {
    Entorno e;
    const std::string ruta = e.dir / "config/CODBotones";
    // Each read goes through CargaBotonesUsuario with the status ignored.
    auto lee = [] {
        int estado = -1;
        return CargaBotonesUsuario(estado);
    };
    // No file: the default record, written at once.
    BotonesCodigos b = lee();
    EXPECT_EQ(b, BotonesPorDefecto());
    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(std::filesystem::file_size(ruta), 1216u);
    EXPECT_EQ(lee(), BotonesPorDefecto());
    // Saved with its bank and check value; reserved words zeroed.
    b.Bloque = 2;
    b.Codigo(3, 2) = CodigoBoton("VIA");
    b.Reserva2 = 99;
    ASSERT_TRUE(GuardarBotonesCodigos(ruta, b));
    const BotonesCodigos leido = lee();
    EXPECT_EQ(leido.Bloque, 2);
    EXPECT_EQ(leido.Codigo(3, 2), CodigoBoton("VIA"));
    // Saving zeroes the reserved words, so the 99 set before is read back as 0.
    EXPECT_EQ(leido.Reserva2, 0);
    // A wrong check value or a short file: the blank record.
    std::vector<std::uint8_t> bytes = BytesBotones(leido);
    // Only the check value's first byte is spoiled; that alone makes the record blank on reading.
    bytes[8] = 0;
    ASSERT_TRUE(archivos().EscribeSeguro(ruta, bytes.data(), bytes.size()));
    EXPECT_EQ(lee(), BotonesVacios());
    ASSERT_TRUE(archivos().EscribeSeguro(ruta, bytes.data(), 100));
    EXPECT_EQ(lee(), BotonesVacios());
    // A folder where the file should be: nothing is written, nothing fails.
    std::filesystem::create_directory(e.dir / "carpeta");
    BotonesCodigos otro = BotonesVacios();
    // Writing to a folder's path returns false instead of failing in some other way.
    EXPECT_FALSE(GuardarBotonesCodigos(e.dir / "carpeta", otro));
}

TEST(BotonesCodigos, PrimeraVezSeCreaConLosValoresPorDefecto) {
    Entorno e;
    int estado = -1;
    BotonesCodigos b = CargaBotonesUsuario(estado);
    // Status 1 means the missing file was just created with the defaults.
    EXPECT_EQ(estado, 1);
    const auto d = e.Archivo();
    ASSERT_EQ(d.size(), 1216u);
    EXPECT_EQ(d[0] | d[1] << 8, 0);                                                   // bank 0
    // The check value is rebuilt little-endian from bytes 8 to 11.
    EXPECT_EQ(d[8] | d[9] << 8 | d[10] << 16 | static_cast<std::uint32_t>(d[11]) << 24, 0xF000069Fu);
    EXPECT_EQ(std::string(d.begin() + 16, d.begin() + 32), "281             ");      // button 1, bank 0
    EXPECT_EQ(std::string(d.begin() + 16 + 16 * 5, d.begin() + 16 + 16 * 6), "280             ");
    EXPECT_EQ(std::string(d.begin() + 16 + 16 * 70, d.begin() + 16 + 16 * 71), "004             ");
    EXPECT_EQ(std::string(d.begin() + 32, d.begin() + 48), std::string(16, ' '));  // button 1, bank 1
    // The file is written only to the user's config folder, not to the program folder.
    EXPECT_FALSE(fs::exists(e.dir / "programa/CODBotones"));
    // CodigoDeBoton returns a button's code with its padding trimmed, and an empty string for a
    // blank button.
    EXPECT_EQ(CodigoDeBoton(b, "D2c1"), "281");
    EXPECT_EQ(CodigoDeBoton(b, "D2_M"), "004");
    EXPECT_EQ(CodigoDeBoton(b, "D2c3"), "");
    // Read back field by field.
    BotonesCodigos c = CargaBotonesUsuario(estado);
    // Status 0 means an existing valid file was read.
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
    // The four malformed files are truncated to 100 bytes, one byte too long, carrying a different
    // check value, or empty; the exact size is required.
    const Caso casos[] = {{"corto", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + 100)},
                          {"largo", largo},
                          {"control", otroControl},
                          {"vacio", {}}};
    for (const auto& c : casos) {
        Entorno e;
        ASSERT_TRUE(EscribeArchivoSeguro(e.dir / "config/CODBotones", c.bytes));
        int estado = -1;
        BotonesCodigos b = CargaBotonesUsuario(estado);
        // Status 2 marks a file that was found but rejected.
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
    // BotonesDeBytes keeps the out-of-range bank 7 as stored.
    ASSERT_TRUE(BotonesDeBytes(d, r));
    EXPECT_EQ(r.Bloque, 7);
    EXPECT_EQ(CodigoDeBoton(r, "D2c1"), "281");  // bank 7 read as bank 0
    // The lookup itself resets the record's bank to 0.
    EXPECT_EQ(r.Bloque, 0);
    // The code-page byte 0xD1 is read back as the two-byte UTF-8 "Ñ", so substr takes two bytes
    // starting after the control character.
    EXPECT_EQ(r.Codigo(7, 0).substr(1, 2), "Ñ");
    // "CN" comes back as itself, while "D2PR" comes back empty.
    EXPECT_EQ(CodigoDeBoton(r, "CN"), "CN");
    EXPECT_EQ(CodigoDeBoton(r, "D2PR"), "");
    b.Bloque = 7;
    std::string ruta;
    ASSERT_TRUE(GuardaBotonesUsuario(b, ruta));
    EXPECT_EQ(ruta, e.dir / "config/CODBotones");
    // Saving writes bank 7 as 0, and the path reported is the user's config file.
    EXPECT_EQ(e.Archivo()[0], 0);  // written as bank 0
}

TEST(BotonesCodigos, EscrituraImposibleSeInforma) {
    Entorno e;
    fs::create_directories(e.dir / "config/CODBotones");  // a folder where the file should go
    BotonesCodigos b = BotonesPorDefecto();
    std::string ruta;
    EXPECT_FALSE(GuardaBotonesUsuario(b, ruta));
    // Even when the write fails, the path that was attempted is reported.
    EXPECT_EQ(ruta, e.dir / "config/CODBotones");
}
