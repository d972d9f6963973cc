// Sizes and field offsets of the graphic file's records.
#include <gtest/gtest.h>

#include "core/base/Binario.h"
#include "core/documento/RegistrosGraf.h"

namespace {

// Bytes writes a record with the same writer that files use, so the vector's size is the record's
// size on disk.
template <class R>
std::vector<std::uint8_t> Bytes(const R& r) {
    EscritorBinario e;
    EscribeRegistro(e, r);
    return e.Datos();
}

// Each of these helpers reads one field at a byte offset with a fresh reader, which pins the file
// layout whatever the struct's layout in memory.
std::int32_t I32En(const std::vector<std::uint8_t>& b, std::size_t pos) {
    LectorBinario l(b);
    l.Posiciona(pos);
    return l.I32();
}

std::int16_t I16En(const std::vector<std::uint8_t>& b, std::size_t pos) {
    LectorBinario l(b);
    l.Posiciona(pos);
    return l.I16();
}

double F64En(const std::vector<std::uint8_t>& b, std::size_t pos) {
    LectorBinario l(b);
    l.Posiciona(pos);
    return l.F64();
}

float F32En(const std::vector<std::uint8_t>& b, std::size_t pos) {
    LectorBinario l(b);
    l.Posiciona(pos);
    return l.F32();
}

// Relee also requires that reading used up every byte, so a record reads exactly as many bytes as
// writing produced.
template <class R>
R Relee(const std::vector<std::uint8_t>& b) {
    LectorBinario l(b);
    R r;
    LeeRegistro(l, r);
    EXPECT_EQ(l.Restante(), 0u);
    return r;
}

}  // namespace

TEST(RegistrosGraf, CabeceraTamañoYCampos) {
    CabeceraGraf c;
    c.Version = 3;
    c.EstiloInicial = 11;
    c.Indicadores = 0x8040;
    c.DirSuperior = 31;
    c.NumArchivoRef = NingunoLargo;
    c.PasoCuadricula = 2.5f;
    c.ParametroGeo1 = 1.25f;
    c.DatosAjuste[5][1] = 7.5f;
    c.PuntoAjusteA[6][1] = 9.5f;
    c.PuntoAjusteB[0][0] = -3.0f;
    c.ValorAjuste2[1] = 44.0;
    c.PuntoAjusteX[1][0] = 300123.5;
    c.PuntoAjusteY[6][1] = 4000000.25;
    c.AnguloGiro[0] = 0.5;
    c.EscalaRef[2] = 500;
    c.LimitesTrazado[3][2] = 77.0;
    c.ZMax = 12.0;
    c.FactorEscala = 1.0;
    c.FechaModificacion = 46000.5;
    c.Firma = "Selvatro prueba";
    c.ImagenReferencia = "ref.bmp";
    c.ArchivoGrafRef = "otro.slv";
    c.BloqueParametros.Banderas = 0x1C;
    c.BloqueParametros.Reservado6[7] = 0xAB;
    c.Reservado1728[15] = 0x42;
    c.FechaSuperficies = 73051.0;
    c.ListaImagenesIDRef = "lista";
    c.IdCarpetaCroquis = "A";
    c.TipoCarpetaCroquis = 240;
    c.DelegacionCroquis = 41;
    c.Reservado1894[25] = 0x7F;
    c.CarpetaFotos = "Fotos ñ";

    const auto b = Bytes(c);
    // The header is 2048 bytes, and the checks below give each field its offset within it.
    ASSERT_EQ(b.size(), 2048u);
    EXPECT_EQ(I16En(b, 0), 3);
    EXPECT_EQ(I16En(b, 18), 11);
    EXPECT_EQ(I32En(b, 20), 0x8040);
    EXPECT_EQ(I32En(b, 56), 31);
    EXPECT_EQ(I32En(b, 76), NingunoLargo);
    EXPECT_EQ(F32En(b, 84), 2.5f);
    EXPECT_EQ(F32En(b, 88), 1.25f);
    // DatosAjuste rows hold two floats each, 8 bytes per row, so [5][1] sits at 96 + 40 + 4 = 140.
    EXPECT_EQ(F32En(b, 96 + 8 * 5 + 4), 7.5f);
    EXPECT_EQ(F32En(b, 144 + 8 * 6 + 4), 9.5f);
    EXPECT_EQ(F32En(b, 200), -3.0f);
    EXPECT_EQ(F64En(b, 272 + 8), 44.0);
    EXPECT_EQ(F64En(b, 288 + 16), 300123.5);
    // Each PuntoAjusteY row holds two doubles, 16 bytes per row, so [6][1] sits at 400 + 96 + 8 =
    // 504.
    EXPECT_EQ(F64En(b, 400 + 16 * 6 + 8), 4000000.25);
    EXPECT_EQ(F64En(b, 512), 0.5);
    EXPECT_EQ(F64En(b, 536 + 16), 500.0);
    EXPECT_EQ(F64En(b, 632 + 16), 77.0);
    EXPECT_EQ(F64En(b, 696), 12.0);
    EXPECT_EQ(F64En(b, 712), 1.0);
    EXPECT_EQ(F64En(b, 728), 46000.5);
    // Text fields have a fixed width and are padded with spaces, not ended with a zero: the 15
    // characters of Firma are followed by 17 spaces to fill 32 bytes.
    EXPECT_EQ(std::string(b.begin() + 736, b.begin() + 768), "Selvatro prueba                 ");
    EXPECT_EQ(b[896], 'r');
    EXPECT_EQ(b[1280], 'o');
    EXPECT_EQ(b[1408], 0x1C);
    // Reserved byte blocks are written as they are, so a value placed at Reservado6[7] comes out
    // at offset 1727.
    EXPECT_EQ(b[1727], 0xAB);
    EXPECT_EQ(b[1743], 0x42);
    EXPECT_EQ(F64En(b, 1744), 73051.0);
    EXPECT_EQ(b[1752], 'l');
    EXPECT_EQ(b[1884], 'A');
    EXPECT_EQ(I16En(b, 1888), 240);
    EXPECT_EQ(I16En(b, 1892), 41);
    EXPECT_EQ(b[1919], 0x7F);
    // Text is stored one byte per character, so the "ñ" of "Fotos ñ" is a single byte at offset
    // 1926.
    EXPECT_EQ(b[1920 + 6], 0xF1);  // "ñ" in the ANSI code page
    // CarpetaFotos runs to the end of the header, so its padding fills every byte up to 2047.
    EXPECT_EQ(b[2047], ' ');

    // Reading the bytes back gives a header equal to the one written, so every field round-trips.
    EXPECT_EQ(Relee<CabeceraGraf>(b), c);
}

TEST(RegistrosGraf, RegistrosTamañoYCampos) {
    // A directory entry is 32 bytes, and its seventh value, 5120, is at offset 24.
    EntradaDirectorio d{11, 5, 62, 0, 63, 80, 5120, 0};
    auto b = Bytes(d);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(I32En(b, 24), 5120);
    EXPECT_EQ(Relee<EntradaDirectorio>(b), d);

    RegCodigo c;
    c.Tipo = 303;
    c.Estilo = 1140;
    c.Reservado = {1, 2, 3, 4, 5, 6};
    c.ColorI = 0x00FF00;
    c.Nombre = "PARCELA";
    c.Nombre2 = "P";
    c.Descripcion = "Descripción";
    b = Bytes(c);
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(I16En(b, 16), 1140);
    // The six bytes of Reservado lie at offsets 18 to 23, so the last one, 6, is at 23.
    EXPECT_EQ(b[23], 6);
    EXPECT_EQ(I32En(b, 28), 0x00FF00);
    EXPECT_EQ(b[32], 'P');
    EXPECT_EQ(b[48], 'P');
    // Nombre2 "P" is padded with spaces, the same as the header's text fields.
    EXPECT_EQ(b[49], ' ');
    EXPECT_EQ(b[64 + 9], 0xF3);  // "ó"
    EXPECT_EQ(Relee<RegCodigo>(b), c);

    RegCodigoUsado u{201, 7, "LINDE"};
    b = Bytes(u);
    ASSERT_EQ(b.size(), 22u);
    // RegCodigoUsado is 22 bytes: the 2-byte type comes first, the 4-byte count is at offset 2,
    // and the name starts at offset 6.
    EXPECT_EQ(I32En(b, 2), 7);
    EXPECT_EQ(b[6], 'L');
    EXPECT_EQ(Relee<RegCodigoUsado>(b), u);

    RegElemento e;
    e.CodigoUsado = 2;
    e.Estado = 0;
    e.Entero4 = 5;
    e.Indice = 40;
    e.IndSuperficie = NingunoLargo;
    e.Id = 99;
    e.Largo4 = -12;
    e.Simple3 = 1.5f;
    e.X0 = 300000.25;
    e.Y0 = 4000000.75;
    b = Bytes(e);
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(I16En(b, 10), 5);
    EXPECT_EQ(I32En(b, 12), 40);
    // NingunoLargo is stored as written, so it also works as a "none" marker inside files.
    EXPECT_EQ(I32En(b, 28), NingunoLargo);
    EXPECT_EQ(I32En(b, 32), 99);
    EXPECT_EQ(I32En(b, 48), -12);
    EXPECT_EQ(F32En(b, 60), 1.5f);
    EXPECT_EQ(F64En(b, 72), 4000000.75);
    EXPECT_EQ(Relee<RegElemento>(b), e);

    RegPunto2D p2{1.5f, 2.5f};
    b = Bytes(p2);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(F32En(b, 4), 2.5f);
    EXPECT_EQ(Relee<RegPunto2D>(b), p2);

    RegPunto3D p3{1.5f, 2.5f, 100.25f};
    b = Bytes(p3);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(F32En(b, 8), 100.25f);
    EXPECT_EQ(Relee<RegPunto3D>(b), p3);

    RegNivelSuperficie n;
    n.Estado = 3;
    n.NumLinderos = 4;
    n.IndCentroide = 17;
    n.PrimerLindero = 30;
    n.Caja = {0, 0, 10.5f, 20.5f};
    n.X = 1.0;
    n.Superficie = 2500.0;
    n.Perimetro = 200.0;
    b = Bytes(n);
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(I16En(b, 6), 4);
    EXPECT_EQ(I32En(b, 16), 17);
    EXPECT_EQ(I32En(b, 24), 30);
    EXPECT_EQ(F32En(b, 52), 20.5f);
    EXPECT_EQ(F64En(b, 56), 1.0);
    EXPECT_EQ(F64En(b, 80), 2500.0);
    EXPECT_EQ(F64En(b, 88), 200.0);
    EXPECT_EQ(Relee<RegNivelSuperficie>(b), n);

    RegErrorSuperficie s{5, 2, 10.0, 20.0};
    b = Bytes(s);
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(F64En(b, 12), 20.0);
    EXPECT_EQ(Relee<RegErrorSuperficie>(b), s);

    TPAccion a{1, 3, 77, 5};
    b = Bytes(a);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(I32En(b, 8), 5);
    EXPECT_EQ(Relee<TPAccion>(b), a);
}

TEST(RegistrosGraf, LecturaCortaFalla) {
    // An element needs 80 bytes, and with 79 the read must throw ErrorLectura rather than return a
    // record that is only partly filled.
    std::vector<std::uint8_t> b(79, 0);
    LectorBinario l(b);
    RegElemento e;
    EXPECT_THROW(LeeRegistro(l, e), ErrorLectura);
}

namespace {

// Bytes of any kind, NaN payloads and negative zeros included.
std::vector<std::uint8_t> BytesAlAzar(std::size_t n, unsigned semilla) {
    std::vector<std::uint8_t> b(n);
    // The seed is spread by a multiplicative constant, and the +1 keeps the state nonzero, because
    // this xorshift step would stay at zero forever from a zero state.
    std::uint32_t x = semilla * 2654435761u + 1;
    for (auto& v : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<std::uint8_t>(x);
    }
    // A quiet NaN with a payload and a negative zero where a double can be.
    if (n >= 16) {
        const std::uint8_t nan[8] = {0x01, 0x02, 0, 0, 0, 0, 0xF8, 0x7F};
        const std::uint8_t cero[8] = {0, 0, 0, 0, 0, 0, 0, 0x80};
        std::copy(nan, nan + 8, b.begin());
        std::copy(cero, cero + 8, b.begin() + 8);
    }
    return b;
}

// A whole table read and written as one block gives, bit for bit, what the
// field-by-field form gives: the same records from the same bytes and the
// same bytes back.
template <class T>
void CompruebaTablaEnBloque(std::size_t tamaño) {
    SCOPED_TRACE(tamaño);
    constexpr std::size_t n = 7;
    // Each record size gets its own seed, so the tables are not all filled from the same byte
    // sequence.
    const std::vector<std::uint8_t> bytes = BytesAlAzar(n * tamaño, static_cast<unsigned>(tamaño));

    std::vector<T> enBloque(n), campoACampo(n);
    LectorBinario l1(bytes), l2(bytes);
    LeeRegistros(l1, enBloque.data(), n);
    for (auto& r : campoACampo) LeeRegistro(l2, r);
    // Both forms must consume every byte of the seven records, no more and no fewer.
    EXPECT_EQ(l1.Posicion(), bytes.size());
    EXPECT_EQ(l2.Posicion(), bytes.size());

    EscritorBinario e1, e2;
    EscribeRegistros(e1, enBloque.data(), n);
    for (const auto& r : campoACampo) EscribeRegistro(e2, r);
    // Writing back must give the original bytes exactly, including the NaN payload and the
    // negative zero.
    EXPECT_EQ(e1.Datos(), bytes);
    EXPECT_EQ(e2.Datos(), bytes);

    // One record short: the block is refused like the records are.
    LectorBinario corto(bytes.data(), bytes.size() - 1);
    // The input is one byte short of seven records, and reading the whole block must throw
    // ErrorLectura.
    EXPECT_THROW(LeeRegistros(corto, enBloque.data(), n), ErrorLectura);
}

}  // namespace

TEST(RegistrosGraf, TablasEnBloqueComoCampoACampo) {
    // This is a compile-time check that the types used in whole-table reads satisfy
    // FormaDeArchivo.
    static_assert(FormaDeArchivo<RegElemento> && FormaDeArchivo<RegPunto2D> && FormaDeArchivo<double>);
    CompruebaTablaEnBloque<EntradaDirectorio>(EntradaDirectorio::Tamaño);
    CompruebaTablaEnBloque<RegElemento>(RegElemento::Tamaño);
    CompruebaTablaEnBloque<RegPunto2D>(RegPunto2D::Tamaño);
    CompruebaTablaEnBloque<RegPunto3D>(RegPunto3D::Tamaño);
    CompruebaTablaEnBloque<RegNivelSuperficie>(RegNivelSuperficie::Tamaño);
    // Plain doubles and 32-bit integers go through the same block calls as records.
    CompruebaTablaEnBloque<double>(8);
    CompruebaTablaEnBloque<std::int32_t>(4);
    // Records read field by field go through the same calls.
    CompruebaTablaEnBloque<RegErrorSuperficie>(RegErrorSuperficie::Tamaño);
}
