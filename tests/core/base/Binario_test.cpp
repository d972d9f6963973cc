// Little-endian fields written and read back, and reads past the end.
#include <gtest/gtest.h>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"

#include <initializer_list>
#include <stdexcept>
#include <vector>

TEST(Binario, EnterosYRealesLittleEndian) {
    EscritorBinario w;
    w.I16(-2);
    w.I32(0x01020304);
    w.F64(-999999999999.5);
    w.Texto("Ñ", 3);
    ASSERT_EQ(w.Tamaño(), 2u + 4 + 8 + 3);
    EXPECT_EQ(w.Datos()[2], 0x04);
    EXPECT_EQ(w.Datos()[5], 0x01);
    LectorBinario r(w.Datos());
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), 0x01020304);
    EXPECT_EQ(r.F64(), -999999999999.5);
    EXPECT_EQ(r.Texto(3), "Ñ");
    EXPECT_THROW(r.U8(), ErrorLectura);
    EXPECT_THROW(r.Posiciona(100), ErrorLectura);
}

// The writer keeps room past what it wrote: whatever it hands out holds the
// bytes written and no more, and writes after the vector was handed out,
// reserved, grown or emptied by its user carry on from its end.
TEST(Binario, EscritorEntregaSoloLoEscritoEnCualquierMomento) {
    EscritorBinario w;
    std::vector<std::uint8_t> esperado;
    const auto añade = [&](std::initializer_list<std::uint8_t> b) { esperado.insert(esperado.end(), b); };
    w.U8(7);
    añade({7});
    EXPECT_EQ(w.Tamaño(), 1u);
    EXPECT_EQ(w.Datos(), esperado);
    w.Datos().reserve(5000);  // as a file writer reserves the whole file
    w.I32(-1);
    añade({0xFF, 0xFF, 0xFF, 0xFF});
    w.Ceros(700);
    esperado.insert(esperado.end(), 700, 0);
    EXPECT_EQ(w.Tamaño(), esperado.size());
    // The user appends to the vector itself, then the writer goes on.
    w.Datos().push_back(9);
    añade({9});
    w.U16(0x0102);
    añade({0x02, 0x01});
    w.PonI32En(1, 0x0A0B0C0D);
    esperado[1] = 0x0D, esperado[2] = 0x0C, esperado[3] = 0x0B, esperado[4] = 0x0A;
    // Past the reserved room the vector grows; a written value stays.
    for (int i = 0; i < 3000; ++i) {
        w.I16(static_cast<std::int16_t>(i));
        añade({static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>((i >> 8) & 0xFF)});
    }
    w.Bytes("");
    EXPECT_EQ(w.Tamaño(), esperado.size());
    EXPECT_EQ(w.Datos(), esperado);
    EXPECT_THROW(w.PonI32En(esperado.size() - 3, 1), std::out_of_range);
    // Taken away whole, the writer starts again from nothing.
    const std::vector<std::uint8_t> llevado = std::move(w.Datos());
    EXPECT_EQ(llevado, esperado);
    w.Datos().clear();
    w.F32(1.0f);
    EXPECT_EQ(w.Datos(), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3F}));
}
