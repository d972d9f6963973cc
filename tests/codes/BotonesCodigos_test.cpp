#include "codes/BotonesCodigos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"

TEST(BotonesCodigos, RegistroDe1216Bytes) {
    BotonesCodigos b = BotonesVacios();
    b.Bloque = 3;
    b.Codigo(1, 0) = "A";
    b.Codigo(2, 4) = "AÑO";
    b.Codigo(15, 4) = "ÚLTIMO";
    const auto bytes = BytesBotones(b);
    ASSERT_EQ(bytes.size(), BotonesCodigos::Tamano);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[8], 0x9F);
    EXPECT_EQ(bytes[11], 0xF0) << "check value at offset 8, little-endian";
    EXPECT_EQ(bytes[16], 'A');
    EXPECT_EQ(bytes[17], ' ');
    // Button 2, bank 4 is entry 9: offset 16 + 9 * 16; "Ñ" is one byte 0xD1.
    EXPECT_EQ(bytes[16 + 9 * 16 + 1], 0xD1);
    EXPECT_EQ(bytes[16 + 9 * 16 + 3], ' ');
    BotonesCodigos leido;
    ASSERT_TRUE(BotonesDeBytes(bytes, leido));
    EXPECT_EQ(leido.Codigo(2, 4), "AÑO" + std::string(13, ' '));
    EXPECT_EQ(leido.Codigo(15, 4), "ÚLTIMO" + std::string(10, ' '));
    EXPECT_EQ(leido.Comprobacion, ComprobacionBotones);
    EXPECT_FALSE(BotonesDeBytes(std::vector<std::uint8_t>(1215), leido));
}

TEST(BotonesCodigos, BloqueCeroFijosYPorDefecto) {
    BotonesCodigos b = BotonesVacios();
    b.Codigo(1, 0) = CodigoBoton("OTRO");
    b.Codigo(6, 0) = CodigoBoton("X");
    PresentaBloque(b);
    EXPECT_EQ(b.Codigo(1, 0), CodigoBoton("OTRO")) << "a set default button keeps its code";
    EXPECT_EQ(b.Codigo(2, 0), CodigoBoton("280"));
    EXPECT_EQ(b.Codigo(6, 0), CodigoBoton("377")) << "fixed codes always win";
    EXPECT_EQ(b.Codigo(15, 0), CodigoBoton("004"));
    EXPECT_EQ(b.Codigo(3, 0), std::string(16, ' '));
    b.Bloque = 7;
    PresentaBloque(b);
    EXPECT_EQ(b.Bloque, 0);
    b.Bloque = 2;
    BotonesCodigos antes = b;
    PresentaBloque(b);
    EXPECT_EQ(b, antes) << "banks 1 to 4 are free";
}

TEST(BotonesCodigos, ArchivoQueFaltaMaloOValido) {
    CarpetaPrueba c;
    const std::string ruta = c / "CODBotones";
    // No file: the default record, written at once.
    BotonesCodigos b = LeerBotonesCodigos(ruta, ruta);
    EXPECT_EQ(b, BotonesPorDefecto());
    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(std::filesystem::file_size(ruta), 1216u);
    EXPECT_EQ(LeerBotonesCodigos(ruta, ruta), BotonesPorDefecto());
    // Saved with its bank and check value; reserved words zeroed.
    b.Bloque = 2;
    b.Codigo(3, 2) = CodigoBoton("VIA");
    b.Reserva2 = 99;
    ASSERT_TRUE(GuardarBotonesCodigos(ruta, b));
    const BotonesCodigos leido = LeerBotonesCodigos(ruta, ruta);
    EXPECT_EQ(leido.Bloque, 2);
    EXPECT_EQ(leido.Codigo(3, 2), CodigoBoton("VIA"));
    EXPECT_EQ(leido.Reserva2, 0);
    // A wrong check value or a short file: the blank record.
    std::vector<std::uint8_t> bytes = BytesBotones(leido);
    bytes[8] = 0;
    ASSERT_TRUE(archivos().EscribeSeguro(ruta, bytes.data(), bytes.size()));
    EXPECT_EQ(LeerBotonesCodigos(ruta, ruta), BotonesVacios());
    ASSERT_TRUE(archivos().EscribeSeguro(ruta, bytes.data(), 100));
    EXPECT_EQ(LeerBotonesCodigos(ruta, ruta), BotonesVacios());
    // A folder where the file should be: nothing is written, nothing fails.
    std::filesystem::create_directory(c / "carpeta");
    BotonesCodigos otro = BotonesVacios();
    EXPECT_FALSE(GuardarBotonesCodigos(c / "carpeta", otro));
}
