// Little-endian fields written and read back, and reads past the end.
#include <gtest/gtest.h>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"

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
