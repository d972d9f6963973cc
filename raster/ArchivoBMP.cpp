/*
 * Builds a bitmap file in memory: it fills the 14-byte file header itself, then appends the
 * image's own 40-byte information header and copies its pixel rows unchanged.
 */
#include "raster/ArchivoBMP.h"

#include <algorithm>

#include "raster/cImage.h"

namespace {
// Writes the low n bytes of v at position en, least significant first; for example, v=0x36 with
// n=4 gives 36 00 00 00.
void Pon(std::vector<std::uint8_t>& b, std::size_t en, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[en + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> ArchivoBMP(const cImage& imagen) {
    if (!imagen.DIBitsPtr() || imagen.BitCount() != 24) return {};
    const std::size_t filas = static_cast<std::size_t>(imagen.BytesPerScanLine()) * static_cast<std::size_t>(imagen.Height());
    constexpr std::size_t Cabeceras = 14 + 40;
    // The file size field holds only 32 bits, so a total that would not fit returns empty instead
    // of wrapping.
    if (filas > 0xFFFFFFFFu - Cabeceras) return {};
    std::vector<std::uint8_t> b(Cabeceras + filas);
    b[0] = 'B', b[1] = 'M';
    Pon(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    Pon(b, 10, static_cast<std::uint32_t>(Cabeceras), 4);
    const auto info = imagen.Cabecera();
    std::copy(info.begin(), info.end(), b.begin() + 14);
    // Offset 34 is the image-size field, 20 bytes into the information header; it is set to the
    // row bytes computed here.
    Pon(b, 14 + 20, static_cast<std::uint32_t>(filas), 4);
    std::copy(imagen.DIBitsPtr(), imagen.DIBitsPtr() + filas, b.begin() + Cabeceras);
    return b;
}
