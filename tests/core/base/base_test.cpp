/*
 * Checks the base helpers. ConProcedimiento adds procedure names to an error's description as it
 * passes out of each call. The tests also cover text conversion between UTF-8 and two single-byte
 * code pages, counting and cutting by characters rather than bytes, fixed-width fields, and the
 * little-endian binary writer and its reader.
 */
#include <gtest/gtest.h>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"

TEST(ErrorSistema, NumeroYProcedimientos) {
    EXPECT_EQ(BaseError, -2147221504);
    try {
        ConProcedimiento("clDat.Inicio", [] {
            ConProcedimiento("clDat.LeerArchivo", [] { LanzaError(51503, "Archivo no válido"); });
        });
        // Reached only if LanzaError failed to throw.
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51503);
        // The innermost procedure's name comes first and each outer one follows, so names are
        // appended as the error passes out through each ConProcedimiento.
        EXPECT_EQ(e.Descripcion(), "Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
        EXPECT_EQ(TextoErrorVentana(e), "Error GRAF-503: Archivo no válido (clDat.LeerArchivo) (clDat.Inicio)");
    }
    EXPECT_EQ(TextoErrorVentana(BaseError + 57001, "x"), "Error -2147164503: x");
    EXPECT_EQ(TextoErrorVentana(53, "No se encontró el archivo"), "Error 53: No se encontró el archivo");
}

TEST(PaginaCodigos, AnsiYOemIdaYVuelta) {
    const std::string t = "Año Ñandú €çÇ";
    EXPECT_EQ(AnsiAUtf8(Utf8AAnsi(t)), t);
    EXPECT_EQ(OemAUtf8(Utf8AOem("AÑO ñ Ü")), "AÑO ñ Ü");
    EXPECT_EQ(Utf8AAnsi("ñ"), "\xF1");
    EXPECT_EQ(Utf8AOem("ñ"), "\xA4");
    EXPECT_EQ(Utf8AAnsi("€"), "\x80");
    // Characters without a code in the page become "_".
    EXPECT_EQ(Utf8AAnsi("a→b"), "a_b");
    EXPECT_EQ(Utf8AOem("€"), "_");
    // Invalid UTF-8 never fails.
    EXPECT_EQ(Utf8AAnsi(std::string("a\xFF\xC3") + "b"), "a__b");
}

TEST(PaginaCodigos, CuentaCaracteres) {
    EXPECT_EQ(LongitudCaracteres("Peñón"), 5u);
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 2, 2), "ñó");
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 4), "n");
    EXPECT_EQ(SubcadenaCaracteres("Peñón", 9), "");
    // An incomplete UTF-8 sequence still counts as one character.
    EXPECT_EQ(LongitudCaracteres("\xC3"), 1u);
}

TEST(PaginaCodigos, CamposFijos) {
    const std::string b = EscribeCampoFijo("Peñas", 8);
    // The field is written in the single-byte page and padded with spaces to 8 bytes, so the
    // 5-character name takes 5 bytes plus 3 blanks; LeeCampoFijo drops the padding and converts
    // back.
    EXPECT_EQ(b, "Pe\xF1" "as   ");
    EXPECT_EQ(LeeCampoFijo(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), "Peñas");
    EXPECT_EQ(EscribeCampoFijo("abcdef", 3), "abc");
}

TEST(Binario, EnterosYRealesLittleEndian) {
    EscritorBinario w;
    w.I16(-2);
    w.I32(0x01020304);
    w.F64(-999999999999.5);
    w.Texto("Ñ", 3);
    ASSERT_EQ(w.Tamaño(), 2u + 4 + 8 + 3);
    // Byte 2 is the first byte of the I32 after the two of I16 and holds its lowest byte, while
    // byte 5 holds its highest: little-endian order.
    EXPECT_EQ(w.Datos()[2], 0x04);
    EXPECT_EQ(w.Datos()[5], 0x01);
    LectorBinario r(w.Datos());
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), 0x01020304);
    EXPECT_EQ(r.F64(), -999999999999.5);
    EXPECT_EQ(r.Texto(3), "Ñ");
    // All 17 bytes are consumed, so one more read and a seek past the end both throw ErrorLectura.
    EXPECT_THROW(r.U8(), ErrorLectura);
    EXPECT_THROW(r.Posiciona(100), ErrorLectura);
}
