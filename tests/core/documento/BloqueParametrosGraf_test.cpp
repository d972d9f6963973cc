// The plot settings record: its 320 bytes, field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/BloqueParametrosGraf.h"

namespace {

// Serializes the record with EscribeRegistro and returns its bytes, so both tests can compare
// offsets and whole round trips byte for byte.
std::vector<std::uint8_t> Bytes(const BloqueParametrosGraf& b) {
    EscritorBinario e;
    EscribeRegistro(e, b);
    return e.Datos();
}

}  // namespace

TEST(BloqueParametrosGraf, TamañoYCamposEnSuPosicion) {
    BloqueParametrosGraf b;
    b.Banderas = 0x0C;
    b.EsTrapezoide = -1;
    b.TraEscala = 2500;
    b.TraYid = 4000000.5;
    b.TraLadoInferior = -1;
    b.RecEscala = 1000;
    b.RecAncho = 20;
    b.ModoColor = 2;
    b.Seleccion = 8192;
    b.CoefGrosor = 1.5f;
    b.Fondo = -1;
    b.Orientacion = 2;
    b.YOrigen = 12.5f;
    b.DistDiv = 100;
    b.Marco = -1;
    b.ConTitulo = -1;
    b.PosYEsc = 7.25f;
    b.TextoTitulo = "Hoja ñ";
    b.MinutaStd = 1;
    b.XPie = 150.5;
    b.Reservado6[7] = 0xAB;
    const auto v = Bytes(b);
    ASSERT_EQ(v.size(), BloqueParametrosGraf::Tamaño);
    LectorBinario l(v);
    struct Caso {
        std::size_t pos;
        double esperado;
        char tipo;  // 'i' 16-bit, 'l' 32-bit, 'f' single, 'd' double
    };
    // Each case is an offset, the value expected there and the width to read; for example,
    // Banderas 0x0C reads as the 32-bit value 12 at offset 0, and EsTrapezoide -1 as 16 bits at
    // offset 4.
    const Caso casos[] = {{0, 12, 'l'},     {4, -1, 'i'},    {6, 2500, 'd'},  {70, 4000000.5, 'd'},
                          {80, -1, 'i'},    {82, 1000, 'd'}, {106, 20, 'f'},  {114, 2, 'i'},
                          {116, 8192, 'i'}, {130, 1.5, 'f'}, {134, -1, 'i'},  {136, 2, 'i'},
                          {142, 12.5, 'f'}, {156, 100, 'f'}, {164, -1, 'i'},  {170, -1, 'i'},
                          {194, 7.25, 'f'}, {262, 1, 'i'},   {296, 150.5, 'd'}};
    for (const Caso& c : casos) {
        // Seeking before every read keeps each case independent of the order of the list and of
        // the width read before it.
        l.Posiciona(c.pos);
        // Every width is widened to double, so one exact comparison covers all of them; 7.25, 12.5
        // and 1.5 are exact in single precision.
        const double leido = c.tipo == 'i'   ? l.I16()
                             : c.tipo == 'l' ? l.I32()
                             : c.tipo == 'f' ? l.F32()
                                             : l.F64();
        EXPECT_EQ(leido, c.esperado) << "posición " << c.pos;
    }
    // The title in the ANSI code page, padded with blanks.
    EXPECT_EQ(v[198], 'H');
    // "Hoja ñ" spans offsets 198 to 203 with ñ as the single byte 0xF1, and blanks follow up to
    // offset 261.
    EXPECT_EQ(v[203], 0xF1);
    EXPECT_EQ(v[204], ' ');
    EXPECT_EQ(v[261], ' ');
    // Reservado6[7] lands on the last byte, 319, so reserved bytes are written as they are held.
    EXPECT_EQ(v[319], 0xAB);

    BloqueParametrosGraf leido;
    LectorBinario lector(v);
    LeeRegistro(lector, leido);
    EXPECT_EQ(leido, b);
    EXPECT_EQ(leido.TextoTitulo, "Hoja ñ");
    EXPECT_EQ(Bytes(leido), v);
}

TEST(BloqueParametrosGraf, BytesLeidosSeConservanYLoCortoFalla) {
    // A title padded with NULs and unused bytes set come back as they were.
    std::vector<std::uint8_t> v(320, 0);
    // Bytes 160 to 163 and byte 270 are set, and no field is checked for them, so the equality of
    // Bytes(b) with v shows that they are carried through unchanged.
    for (std::size_t i = 160; i < 164; ++i) v[i] = 0x11;
    v[198] = 'A';
    v[270] = 0x7F;
    BloqueParametrosGraf b;
    LectorBinario l(v);
    LeeRegistro(l, b);
    // NUL padding ends the title after "A".
    EXPECT_EQ(b.TextoTitulo, "A");
    EXPECT_EQ(Bytes(b), v);
    // A new title is written in place of the bytes read.
    b.TextoTitulo = "B";
    EXPECT_EQ(Bytes(b)[198], 'B');
    // The read title was padded with NULs, yet the new one is written padded with blanks.
    EXPECT_EQ(Bytes(b)[199], ' ');

    // 319 bytes, one short of the record, must throw ErrorLectura.
    std::vector<std::uint8_t> corto(319, 0);
    LectorBinario lc(corto);
    EXPECT_THROW(LeeRegistro(lc, b), ErrorLectura);
}
